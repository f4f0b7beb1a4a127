#include "chart/app/SheetData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::u16string Table(int rows, int columns) {
    std::u16string text;
    for (int r = 0; r < rows; ++r) {
        if (r)
            text += u"\r\n";
        for (int c = 0; c < columns; ++c) {
            if (c)
                text += u"\t";
            for (char ch : std::to_string(r * 100 + c))
                text.push_back(static_cast<char16_t>(ch));
        }
    }
    return text;
}

struct Case {
    const char* what;
    std::u16string text;
    int seriesInRows;
    int withSeriesLabels;
    int withCategLabels;
    SheetDataResult result;
    int series;
    int categories;
    std::vector<double> values; // series by series; empty: not checked
    std::vector<std::u16string> categoryLabels;
    std::vector<std::u16string> seriesLabels;
    double max;
    double min;
};

TEST(SheetDataTest, ReadsPastedCellsIntoTheModel) {
    const Case cases[] = {
        {"series in rows, no labels",
         u"1,5\t2\r\n3\t4",
         1,
         0,
         0,
         SheetDataResult::Loaded,
         2,
         2,
         {1.5, 2, 3, 4},
         {u"Categ. 1", u"Categ. 2"},
         {u"Series1", u"Series2"},
         4,
         0},
        {"series in columns, no labels",
         u"1,5\t2\r\n3\t4",
         0,
         0,
         0,
         SheetDataResult::Loaded,
         2,
         2,
         {1.5, 3, 2, 4},
         {u"Categ. 1", u"Categ. 2"},
         {u"Series1", u"Series2"},
         4,
         0},
        {"category labels from the first row",
         u"North\tSales, north\r\n1\t2\r\n3\t4",
         1,
         0,
         1,
         SheetDataResult::Loaded,
         2,
         2,
         {1, 2, 3, 4},
         {u"North", u"Sales, north"},
         {u"Series1", u"Series2"},
         4,
         0},
        {"both labels, series in rows",
         u"\tNorth\tSales, south\r\nQ1\t1\t2\r\nQ2\t3\t4",
         1,
         1,
         1,
         SheetDataResult::Loaded,
         2,
         2,
         {1, 2, 3, 4},
         {u"North", u"Sales, south"},
         {u"Q1", u"Q2"},
         4,
         0},
        {"both labels, series in columns",
         u"\tS1\tS2\r\nC1\t1\t2\r\nC2\t3\t4",
         0,
         1,
         1,
         SheetDataResult::Loaded,
         2,
         2,
         {1, 3, 2, 4},
         {u"C1", u"C2"},
         {u"S1", u"S2"},
         4,
         0},
        {"all values negative",
         u"-1\t-2\r\n-3\t-0,5",
         1,
         0,
         0,
         SheetDataResult::Loaded,
         2,
         2,
         {-1, -2, -3, -0.5},
         {},
         {},
         0,
         -3},
        {"empty paste",
         u"",
         1,
         0,
         0,
         SheetDataResult::Loaded,
         1,
         1,
         {0},
         {u"Categ. 1"},
         {u"Series1"},
         0,
         0},
        {"a row longer than the last",
         u"1\t2\t3\r\n4\t5",
         1,
         0,
         0,
         SheetDataResult::Loaded,
         2,
         2,
         {1, 2, 4, 5},
         {},
         {},
         5,
         0},
        {"text reads as 0, a leading number as itself",
         u"abc\t12 kg\r\n2.5e1\t-,5",
         1,
         0,
         0,
         SheetDataResult::Loaded,
         2,
         2,
         {0, 12, 25, -0.5},
         {},
         {},
         25,
         -0.5},
        {"numbers beyond a double or too large to chart read as 0",
         u"1e400\t-1e400\r\n1,7e308\t-1.7e308\r\n1e300\t-2",
         1,
         0,
         0,
         SheetDataResult::Loaded,
         3,
         2,
         {0, 0, 0, 0, 1e300, -2},
         {},
         {},
         1e300,
         -2},
        {"999 cells are read",
         Table(37, 27),
         1,
         0,
         0,
         SheetDataResult::Loaded,
         37,
         27,
         {},
         {},
         {},
         3626,
         0},
        {"1,000 cells are refused",
         Table(40, 25),
         1,
         0,
         0,
         SheetDataResult::TooManyCells,
         0,
         0,
         {},
         {},
         {},
         100,
         -9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto model = std::make_unique<ChartModel>();
        model->m_bSeriesInRows = c.seriesInRows;
        model->m_bSeriesLabels = c.withSeriesLabels;
        model->m_bCategLabels = c.withCategLabels;
        model->m_nPieSeries = 2;
        SheetDataResult result =
            ReadSheetData(CString(std::u16string_view{c.text}), *model, u"Series", u"Categ. ");
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(model->m_nSeries, c.series);
        EXPECT_EQ(model->m_nCategories, c.categories);
        EXPECT_EQ(model->m_nPieSeries, 0);
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_DOUBLE_EQ(model->GetValue(static_cast<int>(i) / c.categories,
                                             static_cast<int>(i) % c.categories),
                             c.values[i])
                << "value " << i;
        for (size_t i = 0; i < c.categoryLabels.size(); ++i)
            EXPECT_EQ(model->GetLabel(kCategoryLabel, static_cast<int>(i)).Text(),
                      c.categoryLabels[i]);
        for (size_t i = 0; i < c.seriesLabels.size(); ++i)
            EXPECT_EQ(model->GetLabel(kSeriesLabel, static_cast<int>(i)).Text(), c.seriesLabels[i]);
        EXPECT_DOUBLE_EQ(model->m_valueMax, c.max);
        EXPECT_DOUBLE_EQ(model->m_valueMin, c.min);
    }
}

TEST(SheetDataTest, RefusedDataKeepsTheValuesAndLabels) {
    auto model = std::make_unique<ChartModel>();
    model->m_bSeriesInRows = 1;
    ASSERT_EQ(ReadSheetData(CString(u"7\t8\r\n9\t10"), *model, u"Series", u"Categ. "),
              SheetDataResult::Loaded);
    ASSERT_EQ(
        ReadSheetData(CString(std::u16string_view{Table(40, 25)}), *model, u"Series", u"Categ. "),
        SheetDataResult::TooManyCells);
    EXPECT_EQ(model->m_values[3], 10);
    EXPECT_EQ(model->m_labels[0].Text(), u"Categ. 1");
    EXPECT_EQ(model->m_valueMax, 10);
}

TEST(SheetDataTest, LeadingNumberReadsCommaAsDecimalPointOnlyInNumbersAndOnlyChartableNumbers) {
    struct {
        const char16_t* text;
        double value;
    } cases[] = {{u"1,5", 1.5},         {u"1.5", 1.5},      {u"Sales, north", 0},
                 {u" -2", -2},          {u"3e2", 300},      {u"4e", 4},
                 {u",25", 0.25},        {u"", 0},           {u"-", 0},
                 {u"12,5 units", 12.5}, {u"1e400", 0},      {u"-1e400", 0},
                 {u"1e301", 0},         {u"-1e300", -1e300}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(CString(c.text)), c.value);
}

} // namespace
