#include "chart/app/resources/ChartResources.h"

namespace {

// The texts of the table pages: the Graphic Info headers, captions and words, and the names of
// the statistics.
void AddTableStrings(hh::ResourceSet& set) {
    set.AddString(57355, u"1111050Saved");
    set.AddString(57356, u"1111050Current");
    const char16_t* captions[12] = {
        u" Graphic Name:",          u" Graphic Type:",          u" Graphic Title:",
        u" Axis Y Title:",          u" Axis X Title:",          u" Series By:",
        u" Include Series Labels:", u" Include Categ. Labels:", u" Show Axis Titles:",
        u" Show Axis Values:",      u" Show Grid Lines:",       u" BackGround:"};
    for (UINT i = 0; i < 12; ++i)
        set.AddString(57371 + i, captions[i]);
    const char16_t* words[4] = {u" Yes ", u" Not ", u" Rows ", u" Columns "};
    for (UINT i = 0; i < 4; ++i)
        set.AddString(57383 + i, words[i]);
    const char16_t* stats[5] = {u"Min", u"Max", u"Mean", u"StDev", u"Sum"};
    for (UINT i = 0; i < 5; ++i)
        set.AddString(57394 + i, stats[i]);
}

} // namespace

std::shared_ptr<hh::ResourceSet> ChartResources() {
    auto set = std::make_shared<hh::ResourceSet>();
    AddChartBitmaps(*set);
    AddTableStrings(*set);
    AddChartDialogs(*set);
    AddChartStrings(*set);
    AddChartMenus(*set);
    AddChartWindowStrings(*set);
    AddChartIcons(*set);
    return set;
}
