/*
 * Turns the chart model into the cell texts of one table page. BuildTablePage records the view and
 * the series offset in the model and then hands over to the builder for that view. A paged builder
 * first checks that its page exists, then clears the cells, sets starting widths, writes style
 * code plus text into the cells and reports in the GridRequest how much to draw. The builders work
 * on the same TableState, so a new page replaces the one before it.
 */
#include "chart/engine/TablePages.h"

#include "chart/engine/Renderer.h"

#include <cmath>

namespace {

constexpr int kNamesPerPage = 30;
constexpr int kNamesPerRow = 3;
constexpr int kColumnsPerPage = 7;
constexpr int kRowsPerPage = 10;
constexpr int kInfoRows = 12;

// Padding the index to four digits completes the seven-digit style: "100" with index 12 becomes
// "1000012", whose last digits name data colour 12.
CString Indexed(LPCWSTR code, int index) {
    CString text;
    text.Format(u"%s%.4d", code, index);
    return text;
}

// While a user scale is active the model's values are clamped to it, so the tables read the saved
// ones and keep showing the unclamped numbers.
double TableValue(const ChartModel& model, int series, int category) {
    return model.m_bUserScale == 1 ? model.GetSavedValue(series, category)
                                   : model.GetValue(series, category);
}

void ClearCells(TableState& table) {
    for (CString& cell : table.m_tableCells)
        cell.Empty();
}

// Columns that are not listed get 0 and then follow their text. The list may have at most
// kTableGridColumns entries, as the index is not checked.
void SetWidths(TableState& table, std::initializer_list<int> widths) {
    int i = 0;
    for (int& width : table.m_tableColumnWidths)
        width = 0;
    for (int width : widths)
        table.m_tableColumnWidths[i++] = width;
}

// Series and Categories: three names a row, each a swatch or number cell and a name cell.
bool BuildNameList(ChartModel& model, TableState& table, bool categories, GridRequest& request) {
    const int total = categories ? model.m_nCategories : model.m_nSeries - model.m_seriesOffset;
    // With 60 names, page 2 would start at name 60, so the page number drops to 1 and the cells
    // stay untouched. Page 0 is accepted even when there are no names.
    if (model.m_nRowPage > 0 && model.m_nRowPage * kNamesPerPage >= total) {
        --model.m_nRowPage;
        return false;
    }
    const bool pie = model.m_chartType == Pie;
    // A pie colours its categories and the other chart types their series. The list whose items
    // have colours shows swatches, the other one shows numbers.
    const bool swatches = categories ? pie : !pie;
    ClearCells(table);
    // Row 0 gets a style without text. PaintTableGrid covers it with the button strip.
    for (int column = 0; column < 6; ++column)
        table.Cell(0, column) = u"1001050";
    if (swatches)
        SetWidths(table, {15, 65, 15, 65, 15, 65});
    else
        SetWidths(table, {20, 51, 20, 51, 20, 51});
    const int first = model.m_nRowPage * kNamesPerPage;
    const int names = std::min(kNamesPerPage, total - first);
    for (int i = 0; i < names; ++i) {
        const int index = first + i;
        // Names run from left to right and then down: i = 7 goes to row 1 + 7 / 3 = 3 and column 2
        // * 1 = 2, with its text in column 3.
        const int row = 1 + i / kNamesPerRow;
        const int column = 2 * (i % kNamesPerRow);
        const CString label =
            categories ? model.GetLabel(kCategoryLabel, index) : ValueSeriesLabel(model, index);
        if (swatches) {
            table.Cell(row, column) = Indexed(u"100", index) + u"  ";
            table.Cell(row, column + 1) = CString(u"2001052 ") + label;
        } else {
            table.Cell(row, column) = CString(u"1011050") + FormatNumber(index + 1);
            table.Cell(row, column + 1) = CString(u"2011051 ") + label;
        }
    }
    // Rounds up, so 7 names take (7 + 2) / 3 = 3 rows.
    const int rowsUsed = (names + kNamesPerRow - 1) / kNamesPerRow;
    // With a single row of names, the unused columns to its right are left out as well.
    request.columns = rowsUsed > 1 ? 6 : 2 * names;
    request.rows = rowsUsed + 1;
    // Two cells a name plus the six of row 0. For 4 names this is 14: six in row 0, six in row 1
    // and two in row 2, where drawing stops.
    request.cellLimit = 2 * (names + 3);
    return true;
}

// Collects a column's statistics in one pass without keeping the values. The extremes start at
// opposite ends of the double range so that the first ordinary value replaces both; with n still 0
// they mean nothing.
struct ColumnStatistics {
    double minimum = 1.7e308;
    double maximum = -1.7e308;
    double sum = 0;
    double sumOfSquares = 0;
    int n = 0;

    void Add(double value) {
        if (value < minimum)
            minimum = value;
        if (value > maximum)
            maximum = value;
        sum += value;
        sumOfSquares += value * value;
        ++n;
    }
};

CString ValueCell(double value) {
    return CString(u"3011052 ") + FormatNumber(value) + u" ";
}

// Series Statistics and Categ. Statistics: seven columns a page, one per series or category.
bool BuildStatistics(ChartModel& model, TableState& table, bool categories, GridRequest& request) {
    const int valueSeries = model.m_nSeries - model.m_seriesOffset;
    const int total = categories ? model.m_nCategories : valueSeries;
    // Same rule as for the name list, applied to columns: a page that starts at or past the end is
    // stepped back before any cell is changed.
    if (model.m_nColumnPage > 0 && model.m_nColumnPage * kColumnsPerPage >= total) {
        --model.m_nColumnPage;
        return false;
    }
    ClearCells(table);
    SetWidths(table, {40});
    const bool pie = model.m_chartType == Pie;
    const bool coloured = categories ? pie : !pie;
    const int first = model.m_nColumnPage * kColumnsPerPage;
    const int columns = std::min(kColumnsPerPage, total - first);
    table.Cell(0, 0) = u"1011050    ";
    for (int i = 1; i <= 5; ++i)
        table.Cell(i, 0) = CString(u"1011051  ") + model.m_statNames[i - 1] + u"  ";
    for (int j = 1; j <= columns; ++j) {
        // Items are counted from 0 over the pages, while table column 0 holds the captions: on
        // page 1, column 1 shows item 7.
        const int item = first + j - 1;
        const CString label =
            categories ? model.GetLabel(kCategoryLabel, item) : ValueSeriesLabel(model, item);
        if (coloured)
            table.Cell(0, j) = Indexed(u"101", item) + u" " + label + u" ";
        else
            table.Cell(0, j) = CString(categories ? u"1011050  " : u"1011050 ") + label + u" ";

        ColumnStatistics stats;
        if (categories) {
            // Starting at the offset keeps Scatter's X values out of a category's statistics.
            for (int s = model.m_seriesOffset; s < model.m_nSeries; ++s)
                stats.Add(TableValue(model, s, item));
        } else {
            for (int c = 0; c < model.m_nCategories; ++c)
                stats.Add(TableValue(model, item + model.m_seriesOffset, c));
        }
        if (stats.n == 0) {
            // A column without values has no statistic at all.
            for (int i = 1; i <= 5; ++i)
                table.Cell(i, j) = u"3011052 NA ";
            continue;
        }
        // A double keeps the products below in floating point, with no integer overflow or
        // division.
        const double n = stats.n;
        table.Cell(1, j) = ValueCell(stats.minimum);
        table.Cell(2, j) = ValueCell(stats.maximum);
        table.Cell(3, j) = ValueCell(stats.sum / n);
        const double denominator = n * (n - 1);
        // A single value has no sample deviation: n * (n - 1) is 0, and dividing by it is avoided.
        if (denominator == 0) {
            table.Cell(4, j) = u"3011052 NA ";
        } else {
            // The one-pass variance can round to slightly below 0.
            const double variance =
                std::max(0.0, (n * stats.sumOfSquares - stats.sum * stats.sum) / denominator);
            table.Cell(4, j) = ValueCell(std::sqrt(variance));
        }
        table.Cell(5, j) = ValueCell(stats.sum);
    }
    // One caption column more than the items, and a heading row above the five statistics.
    request = {columns + 1, 6, 6 * (columns + 1)};
    return true;
}

// Data Sheet: seven series columns and ten category rows a page.
bool BuildDataSheet(ChartModel& model, TableState& table, GridRequest& request) {
    const int valueSeries = model.m_nSeries - model.m_seriesOffset;
    // Columns are tested before rows and the first failure returns, so one call steps back in one
    // direction at most. If both page numbers are too high, further calls are needed.
    if (model.m_nColumnPage > 0 && model.m_nColumnPage * kColumnsPerPage >= valueSeries) {
        --model.m_nColumnPage;
        return false;
    }
    if (model.m_nRowPage > 0 && model.m_nRowPage * kRowsPerPage >= model.m_nCategories) {
        --model.m_nRowPage;
        return false;
    }
    ClearCells(table);
    SetWidths(table, {80});
    const bool pie = model.m_chartType == Pie;
    const int firstSeries = model.m_nColumnPage * kColumnsPerPage;
    const int firstCategory = model.m_nRowPage * kRowsPerPage;
    const int columns = std::min(kColumnsPerPage, valueSeries - firstSeries);
    const int rows = std::min(kRowsPerPage, model.m_nCategories - firstCategory);
    table.Cell(0, 0) = u"1011050    ";
    for (int j = 1; j <= columns; ++j) {
        const int k = firstSeries + j - 1;
        if (pie)
            table.Cell(0, j) = CString(u"1011051 ") + ValueSeriesLabel(model, k) + u" ";
        else
            table.Cell(0, j) = Indexed(u"101", k) + u"  " + ValueSeriesLabel(model, k) + u"  ";
    }
    for (int i = 1; i <= rows; ++i) {
        const int category = firstCategory + i - 1;
        // The row heading depends on what identifies a category: its colour and label for a pie,
        // its X value from series 0 for Scatter, and its label otherwise.
        if (pie)
            table.Cell(i, 0) =
                Indexed(u"101", category) + u" " + model.GetLabel(kCategoryLabel, category) + u" ";
        else if (model.m_chartType == Scatter)
            table.Cell(i, 0) = CString(u"2011051  ") + FormatNumber(TableValue(model, 0, category));
        else
            table.Cell(i, 0) = CString(u"2011051  ") + model.GetLabel(kCategoryLabel, category);
        for (int j = 1; j <= columns; ++j) {
            // The heading above used k without the offset because ValueSeriesLabel expects a value
            // series number. The values need the model's series number.
            const int series = firstSeries + j - 1 + model.m_seriesOffset;
            table.Cell(i, j) =
                CString(u"3011052") + FormatNumber(TableValue(model, series, category)) + u" ";
        }
    }
    request = {columns + 1, rows + 1, (columns + 1) * (rows + 1)};
    return true;
}

// The text of a menu item without its three-character icon suffix, with a space either side.
CString MenuItemName(HMENU menu, UINT id) {
    // The zeroed buffer reads as an empty text when the item is not found, and the name then
    // becomes two spaces.
    WCHAR text[128] = {};
    GetMenuStringW(menu, id, text, 128, MF_BYCOMMAND);
    CString name(text);
    // The lower bound of 0 covers texts shorter than the suffix, for which the length would turn
    // negative.
    return InfoText(name.Left(std::max(0, name.GetLength() - 3)));
}

void UpdateCurrentInfo(ChartModel& model, HINSTANCE resources) {
    CString* current = model.m_infoCurrent;
    current[0] = InfoText(model.m_strName);
    FillInfoSettings(model);
    // Has to be set before the current type name is looked up below.
    model.m_currentTypeMenuId = static_cast<int>(TypeMenuId(model.m_chartType));

    // The menu is loaded just to read names from it. It is attached to no window, so it has to be
    // destroyed here.
    HMENU menu = LoadMenuW(resources, MAKEINTRESOURCEW(IDR_CHART_MENU));
    current[11] = MenuItemName(menu, ID_BACKGROUND_WHITE + model.m_background);
    model.m_infoSaved[11] = MenuItemName(menu, ID_BACKGROUND_WHITE + model.m_savedBackground);
    current[1] = MenuItemName(menu, static_cast<UINT>(model.m_currentTypeMenuId));
    model.m_infoSaved[1] = MenuItemName(menu, static_cast<UINT>(model.m_savedTypeMenuId));
    if (menu)
        DestroyMenu(menu);
}

// Settings are held as "0" or "1" and become words here. Row 5 uses words 2 and 3, rows 6 to 10
// use words 0 and 1. A text that is neither digit is shown unchanged.
CString InfoValue(const ChartModel& model, int row, const CString& text) {
    const int digit = text == u"1" ? 1 : text == u"0" ? 0 : -1;
    if (row == 5 && digit >= 0)
        return model.m_infoWords[2 + digit];
    if (row >= 6 && row <= 10 && digit >= 0)
        return model.m_infoWords[digit];
    return text;
}

void BuildGraphicInfo(ChartModel& model, TableState& table, HINSTANCE resources,
                      GridRequest& request) {
    // Must come first, as the loop below copies m_infoCurrent and the saved names that this call
    // refreshes.
    UpdateCurrentInfo(model, resources);
    ClearCells(table);
    SetWidths(table, {});
    table.Cell(0, 0) = u"1111050Info";
    table.Cell(0, 1).LoadString(resources, IDS_INFO_SAVED);
    table.Cell(0, 2).LoadString(resources, IDS_INFO_CURRENT);
    for (int r = 0; r < kInfoRows; ++r) {
        table.Cell(r + 1, 0) = CString(u"2011051") + model.m_infoCaptions[r];
        table.Cell(r + 1, 1) = CString(u"3011052") + InfoValue(model, r, model.m_infoSaved[r]);
        table.Cell(r + 1, 2) = CString(u"3011052") + InfoValue(model, r, model.m_infoCurrent[r]);
    }
    request = {3, 13, 39};
}

} // namespace

CString InfoText(const CString& text) {
    return CString(u" ") + text + u" ";
}

void FillInfoSettings(ChartModel& model) {
    CString* info = model.m_infoCurrent;
    info[2] = InfoText(model.m_strTitle);
    info[3] = InfoText(model.m_strAxisYTitle);
    info[4] = InfoText(model.m_strAxisXTitle);
    // The order is fixed by the rows: entry i fills row 5 + i, and InfoValue picks the word by
    // that row number.
    const int flags[6] = {model.m_bSeriesInRows,   model.m_bSeriesLabels,   model.m_bCategLabels,
                          model.m_bShowAxisTitles, model.m_bShowAxisValues, model.m_bShowGridLines};
    for (int i = 0; i < 6; ++i)
        info[5 + i] = flags[i] ? u"0" : u"1";
}

UINT TypeMenuId(ChartType type) {
    static constexpr UINT kIds[8] = {32792, 32793, 32794, 32796, 32861, 32877, 32880, 32932};
    // The ids stand in the order of the chart types, beginning with type 1. The range test keeps
    // the index within the eight entries.
    return type >= Bars3D && type <= Scatter ? kIds[type - 1] : kIds[0];
}

// k + 1 skips Scatter's X series, which occupies label 0. Without sheet labels k is used directly,
// so the generated names still begin with the first one.
CString ValueSeriesLabel(const ChartModel& model, int k) {
    if (model.m_chartType == Scatter && model.m_bSeriesLabels)
        return model.GetLabel(kSeriesLabel, k + 1);
    return model.GetLabel(kSeriesLabel, k);
}

bool BuildTablePage(ChartModel& model, TableState& table, TableViewKind view, HINSTANCE resources,
                    GridRequest& request) {
    // The builders and the paging functions subtract this offset, so it must be set before either
    // runs. Both fields are changed even when the builder then returns false.
    model.m_seriesOffset = model.m_chartType == Scatter ? 1 : 0;
    model.m_tableView = view;
    switch (view) {
    case TableSeries:
        return BuildNameList(model, table, false, request);
    case TableCategories:
        return BuildNameList(model, table, true, request);
    case TableSeriesStatistics:
        return BuildStatistics(model, table, false, request);
    case TableCategStatistics:
        return BuildStatistics(model, table, true, request);
    case TableDataSheet:
        return BuildDataSheet(model, table, request);
    case TableGraphicInfo:
        BuildGraphicInfo(model, table, resources, request);
        return true;
    }
    return false;
}
