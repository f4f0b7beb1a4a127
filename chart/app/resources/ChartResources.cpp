#include "chart/app/resources/ChartResources.h"

std::shared_ptr<hh::ResourceSet> ChartResources() {
    auto set = std::make_shared<hh::ResourceSet>();
    AddChartBitmaps(*set);
    set->AddString(57401, u"Empty Pie");
    AddChartDialogs(*set);
    AddChartStrings(*set);
    return set;
}
