// A chart canvas and model for the table pages, with the chart program's resources (the
// strings of the pages and menu 300).
#pragma once

#include "chart/engine/TableGrid.h"
#include "chart/engine/TablePages.h"
#include "tests/chart/engine/RenderTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace chart::test {

class TableTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        LoadTexts(m_model.m_statNames, IDS_STAT_NAMES, 5);
        LoadTexts(m_model.m_infoCaptions, IDS_INFO_CAPTIONS, 12);
        LoadTexts(m_model.m_infoWords, IDS_INFO_WORDS, 4);
    }
    void LoadTexts(CString* texts, UINT first, int count) {
        for (int i = 0; i < count; ++i)
            texts[i].LoadString(Resources(), first + i);
    }
    HINSTANCE Resources() const { return m_resources.Handle(); }

    // A model of `series` x `categories` values s * 100 + c, with generated labels.
    void UseMatrix(int series, int categories, ChartType type = Bars3D) {
        m_model.m_chartType = type;
        m_model.m_nSeries = series;
        m_model.m_nCategories = categories;
        for (int s = 0; s < series; ++s)
            for (int c = 0; c < categories; ++c)
                m_model.SetValue(s, c, s * 100 + c);
        for (int c = 0; c < categories; ++c)
            m_model.SetLabel(kCategoryLabel, c, Numbered(u"Categ. ", c + 1));
        for (int s = 0; s < series; ++s)
            m_model.SetLabel(kSeriesLabel, s, Numbered(u"Series", s + 1));
    }
    static CString Numbered(LPCWSTR word, int n) {
        CString text;
        text.Format(u"%s%d", word, n);
        return text;
    }
    bool Build(TableViewKind view) {
        m_request = {};
        return BuildTablePage(m_model, m_table, view, Resources(), m_request);
    }
    // Graphic Info as a graphic load leaves it: the current settings become the saved ones.
    void LoadGraphicInfo() {
        ASSERT_TRUE(Build(TableGraphicInfo));
        for (int r = 0; r < 12; ++r)
            m_model.m_infoSaved[r] = m_model.m_infoCurrent[r];
        m_model.m_savedBackground = m_model.m_background;
        m_model.m_savedTypeMenuId = m_model.m_currentTypeMenuId;
    }
    std::u16string Cell(int row, int column) const { return m_table.Cell(row, column).GetString(); }

    TableState m_table;
    GridRequest m_request;
};

} // namespace chart::test
