// The table grid: column widths that follow the texts, the eight-column limit, the frozen
// header and first column, the page buttons, and reviewed pictures of three pages.
#include "tests/chart/engine/TableTestSupport.h"

#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

namespace chart::test {
namespace {

// Paints table pages into the canvas's grid context and checks the returned layout, single pixels
// or a stored picture. A test either writes cells and m_request by hand, to reach one limit
// exactly, or lets Build fill both from the model. In each case Paint comes last, since it reads
// the table, the request and the model as they stand.
class TableGridTest : public TableTest {
protected:
    GridLayout Paint() { return PaintTableGrid(m_model, m_table, m_canvas, m_request); }
    COLORREF Grid(int x, int y) const { return GetPixel(m_canvas.m_gridDC, x, y); }
    // The grid keeps 8 bits a pixel: white is what the empty right edge shows.
    COLORREF White() const { return Grid(kGridWidth - 1, kGridHeight - 1); }
    void ExpectGolden(const char* name, const GridLayout& layout) {
        // Two pixels beyond the content are compared too, so that drawing past its edge shows up,
        // but never more than the grid holds.
        const int width = std::min(kGridWidth, layout.contentWidth + 2);
        const int height = std::min(kGridHeight, layout.contentHeight + 2);
        hh::test::ExpectMatchesGolden(name, width, height,
                                      PixelsOf(m_canvas.m_gridDC, width, height));
    }
};

TEST_F(TableGridTest, ATwentyCharacterTextWidensItsColumnToOneHundred) {
    m_model.m_tableView = TableDataSheet;
    m_table.Cell(0, 0) = u"1011050    ";
    m_table.Cell(0, 1) = u"3011052abcdefghijklmnopqrst";
    m_table.m_tableColumnWidths[1] = 30;
    // Columns, rows and number of cells: two columns in one row.
    m_request = {2, 1, 2};
    const GridLayout layout = Paint();
    // The 20 letters after the first seven characters take 5 pixels each, which widens the column
    // from 30 to 100.
    EXPECT_EQ(m_table.m_tableColumnWidths[1], 100);
    EXPECT_EQ(layout.contentWidth, 20 + 100);
    EXPECT_EQ(layout.frozenWidth, 21);
}

TEST_F(TableGridTest, ANinthColumnIsNotDrawn) {
    m_model.m_tableView = TableDataSheet;
    for (int column = 0; column < 9; ++column)
        m_table.Cell(1, column) = u"1001050  ";
    m_request = {9, 2, 18};
    const GridLayout layout = Paint();
    EXPECT_EQ(layout.contentWidth, 8 * 10);
    // Columns are 10 wide, so x = 75 is in the eighth and x = 85 would be in the ninth.
    EXPECT_EQ(Grid(75, 20), Grid(5, 20));
    EXPECT_NE(Grid(75, 20), White());
    EXPECT_EQ(Grid(85, 20), White());
}

TEST_F(TableGridTest, TheCellLimitEndsTheDrawing) {
    m_model.m_tableView = TableSeries;
    UseMatrix(4, 2);
    ASSERT_TRUE(Build(TableSeries));
    // 14 cells fill two rows of six and two cells of the third row.
    ASSERT_EQ(m_request, (GridRequest{6, 3, 14}));
    Paint();
    // The second row's first name is drawn; the empty cells after it are not.
    EXPECT_NE(Grid(5, 34), White());
    // Row three covers y 28 to 41; x = 100 lies beyond its two drawn cells.
    EXPECT_EQ(Grid(100, 34), White());
}

TEST_F(TableGridTest, ReviewedDataSheetPage) {
    UseMatrix(9, 12);
    m_model.SetValue(2, 3, -1234.5);
    // The page is chosen before Build, and the table is built again below for the other page.
    m_model.m_nRowPage = 1;
    ASSERT_TRUE(Build(TableDataSheet));
    const GridLayout layout = Paint();
    EXPECT_EQ(layout.paging, PagingBoth);
    // The second page has three rows of 14 pixels, the header included.
    EXPECT_EQ(layout.contentHeight, 3 * 14);
    ExpectGolden("chart/table_data_sheet.png", layout);

    m_model.m_nRowPage = 0;
    ASSERT_TRUE(Build(TableDataSheet));
    ExpectGolden("chart/table_data_sheet_first.png", Paint());
}

TEST_F(TableGridTest, ReviewedStatisticsPage) {
    UseMatrix(3, 5);
    m_model.SetValue(1, 2, 0.25);
    ASSERT_TRUE(Build(TableSeriesStatistics));
    const GridLayout layout = Paint();
    // "  StDev  " widens the caption column from 40 to 45.
    EXPECT_EQ(layout.frozenWidth, 46);
    EXPECT_EQ(layout.paging, PagingNone);
    ExpectGolden("chart/table_series_statistics.png", layout);
}

TEST_F(TableGridTest, ReviewedGraphicInfo) {
    UseMatrix(2, 2);
    m_model.m_strName = u"Sales";
    m_model.m_strTitle = u"Year 2026";
    LoadGraphicInfo();
    m_model.m_chartType = Pie;
    m_model.m_background = BackgroundBlue;
    ASSERT_TRUE(Build(TableGraphicInfo));
    ExpectGolden("chart/table_graphic_info.png", Paint());
}

TEST_F(TableGridTest, ReviewedSeriesList) {
    UseMatrix(32, 2);
    ASSERT_TRUE(Build(TableSeries));
    const GridLayout layout = Paint();
    // The series list has no frozen column, and its 32 series need paging by rows only.
    EXPECT_EQ(layout.frozenWidth, 0);
    EXPECT_EQ(layout.paging, PagingRows);
    ExpectGolden("chart/table_series.png", layout);
}

} // namespace
} // namespace chart::test
