// The table pages as cells: the name lists with their pages, the statistics, the data sheet,
// Graphic Info, and the paging mode and page buttons of every view.
#include "tests/chart/engine/TableTestSupport.h"

#include <gtest/gtest.h>

namespace chart::test {
namespace {

using TablePagesTest = TableTest;

// Names run across the rows in three pairs of cells, so 30 names take ten rows below the heading
// and Series30 lands at (10, 5). The code in front of a name ends in the zero-based series index
// and counts on over the pages: 29 closes page 0 and 30 opens page 1. The third figure of the
// request fits two per listed name plus six: 2 * 30 + 6 = 66, and 2 * 1 + 6 = 8.
TEST_F(TablePagesTest, SeriesListPagesThirtyNamesAndKeepsTheLastPage) {
    UseMatrix(31, 2);
    ASSERT_TRUE(Build(TableSeries));
    EXPECT_EQ(m_request, (GridRequest{6, 11, 66}));
    EXPECT_EQ(Cell(0, 5), u"1001050");
    EXPECT_EQ(Cell(1, 0), u"1000000  ");
    EXPECT_EQ(Cell(1, 1), u"2001052 Series1");
    EXPECT_EQ(Cell(10, 4), u"1000029  ");
    EXPECT_EQ(Cell(10, 5), u"2001052 Series30");
    EXPECT_EQ(m_table.m_tableColumnWidths[1], 65);

    m_model.m_nRowPage = 1;
    ASSERT_TRUE(Build(TableSeries));
    EXPECT_EQ(m_request, (GridRequest{2, 2, 8}));
    EXPECT_EQ(Cell(1, 0), u"1000030  ");
    EXPECT_EQ(Cell(1, 1), u"2001052 Series31");

    // 31 names end at page 1. Asking for page 2 makes the build return false and puts the page
    // number back, and the table still shows Series31.
    m_model.m_nRowPage = 2;
    EXPECT_FALSE(Build(TableSeries));
    EXPECT_EQ(m_model.m_nRowPage, 1);
    EXPECT_EQ(Cell(1, 1), u"2001052 Series31");
}

// In a pie the category list carries the codes that end in an index, while the series list shows
// plain numbers in a column 20 wide. Four categories fill one row of three pairs and start a
// second, which puts Categ. 4 in row 2.
TEST_F(TablePagesTest, PieHasSwatchesOnCategoriesAndNumbersOnSeries) {
    UseMatrix(2, 4, Pie);
    ASSERT_TRUE(Build(TableCategories));
    EXPECT_EQ(m_request, (GridRequest{6, 3, 14}));
    EXPECT_EQ(Cell(2, 0), u"1000003  ");
    EXPECT_EQ(Cell(2, 1), u"2001052 Categ. 4");

    ASSERT_TRUE(Build(TableSeries));
    EXPECT_EQ(m_request, (GridRequest{4, 2, 10}));
    EXPECT_EQ(Cell(1, 0), u"10110501");
    EXPECT_EQ(Cell(1, 3), u"2011051 Series2");
    EXPECT_EQ(m_table.m_tableColumnWidths[0], 20);
}

// The deviation divides by the count less one, which is 0 for a single value, so its cell shows NA
// while the other four statistics are simply that value, 2.5.
TEST_F(TablePagesTest, OneCategoryHasNoStandardDeviation) {
    UseMatrix(2, 1);
    m_model.SetValue(1, 0, 2.5);
    ASSERT_TRUE(Build(TableSeriesStatistics));
    EXPECT_EQ(m_request, (GridRequest{3, 6, 18}));
    EXPECT_EQ(Cell(0, 0), u"1011050    ");
    EXPECT_EQ(Cell(0, 2), u"1010001 Series2 ");
    const char16_t* expected[5][2] = {{u"1011051  Min  ", u"3011052 2.5 "},
                                      {u"1011051  Max  ", u"3011052 2.5 "},
                                      {u"1011051  Mean  ", u"3011052 2.5 "},
                                      {u"1011051  StDev  ", u"3011052 NA "},
                                      {u"1011051  Sum  ", u"3011052 2.5 "}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Cell(i + 1, 0), expected[i][0]);
        EXPECT_EQ(Cell(i + 1, 2), expected[i][1]);
    }
}

TEST_F(TablePagesTest, StatisticsOfSeveralValues) {
    UseMatrix(1, 4);
    const double values[4] = {-1, 3, 5, 1};
    for (int c = 0; c < 4; ++c)
        m_model.SetValue(0, c, values[c]);
    ASSERT_TRUE(Build(TableSeriesStatistics));
    EXPECT_EQ(Cell(1, 1), u"3011052 -1 ");
    EXPECT_EQ(Cell(2, 1), u"3011052 5 ");
    EXPECT_EQ(Cell(3, 1), u"3011052 2 ");
    // The mean is 8 / 4 = 2, the squared distances from it are 9, 1, 9 and 1, and the root of 20 /
    // 3 is 2.581989. Dividing by all four values would give 2.236068.
    EXPECT_EQ(Cell(4, 1), u"3011052 2.581989 ");
    EXPECT_EQ(Cell(5, 1), u"3011052 8 ");

    // Categ. Statistics heads its columns with the category labels, two spaces in front.
    ASSERT_TRUE(Build(TableCategStatistics));
    EXPECT_EQ(m_request, (GridRequest{5, 6, 30}));
    EXPECT_EQ(Cell(0, 4), u"1011050  Categ. 4 ");
    EXPECT_EQ(Cell(3, 2), u"3011052 3 ");
}

// The root of a negative variance is NaN, so a rounding error just below zero has to end as 0 in
// the cell.
TEST_F(TablePagesTest, EqualValuesHaveAStandardDeviationOfZero) {
    // 0.7 five times makes the one-pass variance slightly negative.
    UseMatrix(1, 5);
    for (int c = 0; c < 5; ++c)
        m_model.SetValue(0, c, 0.7);
    ASSERT_TRUE(Build(TableSeriesStatistics));
    EXPECT_EQ(Cell(4, 1), u"3011052 0 ");
}

// The X series does not count in the statistics. With no other series each category has an empty
// set of values, and all five rows show NA.
TEST_F(TablePagesTest, CategoryStatisticsOfAScatterWithOnlyItsXSeriesAreNotAvailable) {
    UseMatrix(1, 2, Scatter);
    ASSERT_TRUE(Build(TableCategStatistics));
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 2; ++j)
            EXPECT_EQ(Cell(i, j), u"3011052 NA ") << i << ", " << j;
}

// Series 0 holds the X values, so three series give two names, and the sheet uses the X values as
// row heads in place of category labels. Cell (2, 2) is series 2, category 1: 2 * 100 + 1 = 201.
TEST_F(TablePagesTest, ScatterTablesNamePointSetsByTheirOwnLabels) {
    UseMatrix(3, 2, Scatter);
    m_model.m_bSeriesLabels = 1;
    m_model.SetLabel(kSeriesLabel, 0, u"X");
    m_model.SetLabel(kSeriesLabel, 1, u"A");
    m_model.SetLabel(kSeriesLabel, 2, u"B");
    m_model.SetValue(0, 0, 0.5);
    m_model.SetValue(0, 1, 1500);
    ASSERT_TRUE(Build(TableSeries));
    EXPECT_EQ(m_model.m_seriesOffset, 1);
    EXPECT_EQ(m_request, (GridRequest{4, 2, 10}));
    EXPECT_EQ(Cell(1, 1), u"2001052 A");
    EXPECT_EQ(Cell(1, 3), u"2001052 B");

    ASSERT_TRUE(Build(TableDataSheet));
    EXPECT_EQ(m_request, (GridRequest{3, 3, 9}));
    EXPECT_EQ(Cell(0, 1), u"1010000  A  ");
    EXPECT_EQ(Cell(0, 2), u"1010001  B  ");
    EXPECT_EQ(Cell(1, 0), u"2011051  0.5");
    EXPECT_EQ(Cell(2, 0), u"2011051  1,500");
    EXPECT_EQ(Cell(2, 2), u"3011052201 ");

    // Without labels from the sheet the series carry generated names and the first point set
    // is "Series1".
    UseMatrix(3, 2, Scatter);
    m_model.m_bSeriesLabels = 0;
    ASSERT_TRUE(Build(TableDataSheet));
    EXPECT_EQ(Cell(0, 1), u"1010000  Series1  ");
    EXPECT_EQ(Cell(0, 2), u"1010001  Series2  ");
}

// Page 0 takes series 0 to 6 and categories 0 to 9, which leaves series 7 and 8 and categories 10
// and 11 for page 1. The last cell is 8 * 100 + 11 = 811.
TEST_F(TablePagesTest, DataSheetPagesSevenSeriesAndTenCategories) {
    UseMatrix(9, 12);
    m_model.m_nColumnPage = 1;
    m_model.m_nRowPage = 1;
    ASSERT_TRUE(Build(TableDataSheet));
    EXPECT_EQ(m_request, (GridRequest{3, 3, 9}));
    EXPECT_EQ(Cell(0, 2), u"1010008  Series9  ");
    EXPECT_EQ(Cell(2, 0), u"2011051  Categ. 12");
    EXPECT_EQ(Cell(2, 2), u"3011052811 ");
    EXPECT_EQ(m_table.m_tableColumnWidths[0], 80);

    // A user scale shows the unclamped values.
    m_model.m_savedValues[8 * 12 + 11] = 9999;
    // Only the saved array was changed, at series times category count plus category: 8 * 12 + 11
    // = 107. The cell can show 9,999 only if the sheet reads that array while the flag is set.
    m_model.m_bUserScale = 1;
    ASSERT_TRUE(Build(TableDataSheet));
    EXPECT_EQ(Cell(2, 2), u"30110529,999 ");
}

TEST_F(TablePagesTest, PieDataSheetColoursTheCategories) {
    UseMatrix(2, 2, Pie);
    ASSERT_TRUE(Build(TableDataSheet));
    EXPECT_EQ(Cell(0, 1), u"1011051 Series1 ");
    EXPECT_EQ(Cell(2, 0), u"1010001 Categ. 2 ");
}

TEST_F(TablePagesTest, GraphicInfoShowsSavedBesideCurrentSettings) {
    UseMatrix(2, 2);
    m_model.m_strName = u"Sales";
    m_model.m_strTitle = u"Year";
    // Name and title must be set before this call, because it builds the page once and copies the
    // current texts as the saved ones.
    LoadGraphicInfo();
    ASSERT_TRUE(Build(TableGraphicInfo));
    EXPECT_EQ(m_request, (GridRequest{3, 13, 39}));
    EXPECT_EQ(Cell(0, 0), u"1111050Info");
    EXPECT_EQ(Cell(0, 1), u"1111050Saved");
    EXPECT_EQ(Cell(0, 2), u"1111050Current");
    const char16_t* expected[12][2] = {
        {u"2011051 Graphic Name:", u"3011052 Sales "},
        {u"2011051 Graphic Type:", u"3011052 Bars 3D "},
        {u"2011051 Graphic Title:", u"3011052 Year "},
        {u"2011051 Axis Y Title:", u"3011052 Axis Y Title "},
        {u"2011051 Axis X Title:", u"3011052 Axis X Title "},
        {u"2011051 Series By:", u"3011052 Columns "},
        {u"2011051 Include Series Labels:", u"3011052 Not "},
        {u"2011051 Include Categ. Labels:", u"3011052 Not "},
        {u"2011051 Show Axis Titles:", u"3011052 Yes "},
        {u"2011051 Show Axis Values:", u"3011052 Yes "},
        {u"2011051 Show Grid Lines:", u"3011052 Yes "},
        {u"2011051 BackGround:", u"3011052 White "},
    };
    for (int r = 0; r < 12; ++r) {
        EXPECT_EQ(Cell(r + 1, 0), expected[r][0]) << r;
        EXPECT_EQ(Cell(r + 1, 1), expected[r][1]) << r;
        EXPECT_EQ(Cell(r + 1, 2), expected[r][1]) << r;
    }

    m_model.m_background = BackgroundBlue;
    ASSERT_TRUE(Build(TableGraphicInfo));
    for (int r = 0; r < 11; ++r)
        EXPECT_EQ(Cell(r + 1, 1), Cell(r + 1, 2)) << r;
    EXPECT_EQ(Cell(12, 1), u"3011052 White ");
    EXPECT_EQ(Cell(12, 2), u"3011052 Blue Gradient ");
}

struct PagingCase {
    TableViewKind view;
    int series, categories;
    int columnPage, rowPage;
    PagingMode mode;
    PageButtons enabled; // column back, column forward, row back, row forward
};

TEST_F(TablePagesTest, PagingModeAndEnabledButtonsAtBothEnds) {
    // 61 categories make pages of 30, 30 and 1, so page 1 has neighbours on both sides and both
    // row buttons are on. Eight series with seven categories need no paging in the category
    // statistics, where the categories are the columns.
    const PagingCase cases[] = {
        {TableSeries, 3, 3, 0, 0, PagingNone, {}},
        {TableSeries, 31, 2, 0, 0, PagingRows, {false, false, false, true}},
        {TableSeries, 31, 2, 0, 1, PagingRows, {false, false, true, false}},
        {TableCategories, 2, 61, 0, 1, PagingRows, {false, false, true, true}},
        {TableSeriesStatistics, 8, 2, 0, 0, PagingColumns, {false, true, false, false}},
        {TableSeriesStatistics, 8, 2, 1, 0, PagingColumns, {true, false, false, false}},
        {TableCategStatistics, 2, 8, 0, 0, PagingColumns, {false, true, false, false}},
        {TableCategStatistics, 8, 7, 0, 0, PagingNone, {}},
        {TableDataSheet, 8, 11, 0, 0, PagingBoth, {false, true, false, true}},
        {TableDataSheet, 8, 11, 1, 1, PagingBoth, {true, false, true, false}},
        {TableDataSheet, 2, 11, 0, 1, PagingRows, {false, false, true, false}},
        {TableDataSheet, 8, 3, 0, 0, PagingColumns, {false, true, false, false}},
        {TableGraphicInfo, 9, 31, 0, 0, PagingNone, {}},
    };
    for (const PagingCase& c : cases) {
        UseMatrix(c.series, c.categories);
        m_model.m_nColumnPage = c.columnPage;
        m_model.m_nRowPage = c.rowPage;
        // The build has to come before the two queries: they take only the model, and the test
        // hands them the view in no other way.
        ASSERT_TRUE(Build(c.view)) << c.view;
        EXPECT_EQ(TablePagingMode(m_model), c.mode) << c.view << " " << c.series;
        EXPECT_EQ(EnabledPageButtons(m_model), c.enabled) << c.view << " " << c.series;
    }
}

} // namespace
} // namespace chart::test
