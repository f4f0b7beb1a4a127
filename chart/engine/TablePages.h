// The table pages shown below the chart: the series or category names with their colours,
// statistics per series or per category, the data sheet and the graphic's information. Each
// page is filled as cell texts, every cell a seven-digit style code followed by its text, that
// PaintTableGrid then draws.
#pragma once

#include "afx/afx.h"
#include "chart/engine/ChartModel.h"

inline constexpr int kTableGridRows = 15;
inline constexpr int kTableGridColumns = 10;
inline constexpr int kTableCellCount = kTableGridRows * kTableGridColumns;
// Length of the style code in front of every cell text.
inline constexpr int kCellStyleLength = 7;

// The menu whose item texts name the chart types and backgrounds on the Graphic Info page.
inline constexpr UINT IDR_CHART_MENU = 300;
inline constexpr UINT ID_BACKGROUND_WHITE = 32885;

// Strings of the table pages.
inline constexpr UINT IDS_INFO_SAVED = 57355;    // "1111050Saved"
inline constexpr UINT IDS_INFO_CURRENT = 57356;  // "1111050Current"
inline constexpr UINT IDS_INFO_CAPTIONS = 57371; // twelve captions, 57371-57382
inline constexpr UINT IDS_INFO_WORDS = 57383;    // " Yes ", " Not ", " Rows ", " Columns "
inline constexpr UINT IDS_STAT_NAMES = 57394;    // "Min" ... "Sum"

// The cells of the page on screen and the widths of its columns.
struct TableState {
    CString& Cell(int row, int column) { return m_tableCells[row * kTableGridColumns + column]; }
    const CString& Cell(int row, int column) const {
        return m_tableCells[row * kTableGridColumns + column];
    }

    CString m_tableCells[kTableCellCount];
    // Column widths in pixels; 0 lets a column follow its text alone.
    int m_tableColumnWidths[kTableGridColumns] = {};
};

// What PaintTableGrid is asked to draw: columns and rows of cells, and the number of cells,
// counted row by row, after which drawing stops.
struct GridRequest {
    int columns = 0;
    int rows = 0;
    int cellLimit = 0;
    bool operator==(const GridRequest&) const = default;
};

// The menu command of a chart type's item in menu 300 (Bars 3D's for an unknown type).
UINT TypeMenuId(ChartType type);

// Fills the cells of the current page (m_nColumnPage, m_nRowPage) of `view` and sets
// m_tableView and m_seriesOffset. The Graphic Info page reads the type and background names
// from menu 300 of `resources`. A page past the end is stepped back by one and nothing is
// filled: false, and the previous page stays as it was.
bool BuildTablePage(ChartModel& model, TableState& table, TableViewKind view, HINSTANCE resources,
                    GridRequest& request);

// A Graphic Info text: the text with a space before and after.
CString InfoText(const CString& text);
// Rows 2 to 10 of m_infoCurrent from the current settings: the title and axis titles as info
// texts, and the six yes/no settings as "0" when on and "1" when off.
void FillInfoSettings(ChartModel& model);

// The label of value series k (0-based, counted after Scatter's X series): a Scatter point
// set carries its own label when the series labels come from the sheet, else the generated
// name of the series before it ("Series1" for the first point set).
CString ValueSeriesLabel(const ChartModel& model, int k);
