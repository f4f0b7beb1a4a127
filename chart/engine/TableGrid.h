// Draws a table page into the table grid image (650 x 220) with its page buttons, and says
// how the table view shows it: the content size, the frozen header row and first column, and
// in which directions the page can be turned.
#pragma once

#include "chart/engine/ChartCanvas.h"
#include "chart/engine/ChartModel.h"
#include "chart/engine/TablePages.h"

inline constexpr int kGridWidth = 650;
inline constexpr int kGridHeight = 220;
inline constexpr int kGridRowPitch = 14;
inline constexpr int kGridMaxColumns = 8;
inline constexpr int kGridHeaderHeight = 15;

// Paging modes of a table view.
enum PagingMode : int {
    PagingNone = 0,
    PagingColumns = 1,
    PagingRows = 2,
    PagingBoth = 3,
};

// Page buttons: 18 x 16 images at the top left of the grid.
inline constexpr int kPageButtonWidth = 18;
inline constexpr int kPageButtonHeight = 16;
inline constexpr int kColumnPrevButtonX = 4;
inline constexpr int kColumnNextButtonX = 22;
inline constexpr int kRowPrevButtonX = 40;
inline constexpr int kRowNextButtonX = 58;

struct GridLayout {
    int contentWidth = 0;  // the sum of the drawn column widths
    int contentHeight = 0; // rows times 14
    int headerHeight = 0;  // the frozen header row
    int frozenWidth = 0;   // the frozen first column, 0 for none
    PagingMode paging = PagingNone;
};

// Which page buttons show enabled after the page was drawn.
struct PageButtons {
    bool columnPrev = false;
    bool columnNext = false;
    bool rowPrev = false;
    bool rowNext = false;
    bool operator==(const PageButtons&) const = default;
};

// The paging mode of the page in model.m_tableView.
PagingMode TablePagingMode(const ChartModel& model);
// The enabled page buttons of the page on screen.
PageButtons EnabledPageButtons(const ChartModel& model);

// Draws the cells of `request` into canvas.m_gridDC: widens the column widths to their texts
// (5 pixels a character), draws at most 8 columns and stops after request.cellLimit cells,
// then the page buttons from the menu icon strip.
GridLayout PaintTableGrid(const ChartModel& model, TableState& table, const ChartCanvas& canvas,
                          const GridRequest& request);
