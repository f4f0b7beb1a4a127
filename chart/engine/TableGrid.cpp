/*
 * Draws the cells that BuildTablePage has filled into the grid image and tells the table view how
 * to frame the result. A cell is one string whose leading digits give its alignment, font, frame
 * and brush, and the small helpers at the top decode them. PaintTableGrid clears the image, widens
 * the columns, draws the cells and puts the page buttons on top last. The paging functions read
 * m_tableView, m_seriesOffset and the page numbers from the model, so BuildTablePage has to run
 * before them.
 */
#include "chart/engine/TableGrid.h"

#include <algorithm>

namespace {

constexpr COLORREF kButtonTransparent = 0x00FF00;
// Source x positions in the icon strip. An enabled pair is one 36 pixel wide picture, while the
// four disabled buttons stand singly from 432 on, at 432, 450, 468 and 486.
constexpr int kEnabledColumnButtonsX = 324;
constexpr int kEnabledRowButtonsX = 360;
constexpr int kDisabledButtonsX = 432;

bool IsNameList(TableViewKind view) {
    return view == TableSeries || view == TableCategories;
}

// A position past the end reads as 0, so an empty cell decodes as centred, plain, unframed and
// brush slot 0.
int Digit(const CString& cell, int position) {
    return cell.GetLength() > position ? cell[position] - u'0' : 0;
}

// Digit 3 selects the kind of slot and digits 4 to 6 its number. "1000012" has 0 there and gives
// data colour 12, wrapped round when there are more items than data colours. "2001052" has 1 there
// and gives the fixed slot 52, capped at the last brush.
int CellSlot(const CString& cell) {
    const int slot = Digit(cell, 4) * 100 + Digit(cell, 5) * 10 + Digit(cell, 6);
    return Digit(cell, 3) == 0 ? slot % kDataColorSlots : std::min(slot, kColorSlots - 1);
}

UINT CellAlignment(const CString& cell) {
    switch (Digit(cell, 0)) {
    case 2:
        return DT_LEFT;
    case 3:
        return DT_RIGHT;
    default:
        return DT_CENTER;
    }
}

CString CellText(const CString& cell) {
    return cell.GetLength() > kCellStyleLength ? cell.Mid(kCellStyleLength) : CString();
}

// Calls draw(row, column, cell) for the cells of the request, row by row, until the limit.
template <class Draw>
void ForEachCell(const TableState& table, const GridRequest& request, int columns, Draw draw) {
    int count = 0;
    for (int row = 0; row < request.rows && row < kTableGridRows; ++row)
        for (int column = 0; column < columns; ++column) {
            // Counting before the test lets exactly cellLimit cells through, which is how a last
            // row can end part way.
            if (++count > request.cellLimit)
                return;
            draw(row, column, table.Cell(row, column));
        }
}

void DrawCell(HDC dc, const ChartCanvas& canvas, const CString& cell, int x, int width, int row) {
    const int top = row * kGridRowPitch;
    // The extra pixel makes neighbours share a border line: row 1 covers y 14 to 28 and row 2
    // starts at 28.
    const int bottom = top + kGridRowPitch + 1;
    HBRUSH brush = canvas.m_frontBrush[CellSlot(cell)];
    if (Digit(cell, 2) == 1) {
        HGDIOBJ old = SelectObject(dc, brush);
        // In the top row the frame starts at -1, so its upper line falls outside the image.
        Rectangle(dc, x, row == 0 ? -1 : top, x + width + 1, bottom);
        SelectObject(dc, old);
    } else {
        RECT fill{x, top, x + width + 1, bottom};
        FillRect(dc, &fill, brush);
    }
    HGDIOBJ oldFont =
        SelectObject(dc, Digit(cell, 1) == 1 ? canvas.m_fontLabelBold : canvas.m_fontPlain);
    RECT box{x, top, x + width, top + kGridRowPitch};
    const CString text = CellText(cell);
    DrawTextW(dc, text, text.GetLength(), &box, CellAlignment(cell) | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, oldFont);
}

// Counts the items that are spread over columns, across the whole table and not just this page.
// Scatter's X series is left out through m_seriesOffset.
int ValueColumnsOfView(const ChartModel& model) {
    const int valueSeries = model.m_nSeries - model.m_seriesOffset;
    return model.m_tableView == TableCategStatistics ? model.m_nCategories : valueSeries;
}

int NamesOfView(const ChartModel& model) {
    return model.m_tableView == TableCategories ? model.m_nCategories
                                                : model.m_nSeries - model.m_seriesOffset;
}

void DrawButton(HDC dc, const ChartCanvas& canvas, int x, int sourceX) {
    TransparentImage(dc, x, 0, kPageButtonWidth, kPageButtonHeight, canvas.m_menuIconsDC, sourceX,
                     0, kPageButtonWidth, kPageButtonHeight, kButtonTransparent);
}

// firstDisabled counts buttons within the disabled part of the strip: 0 starts the column pair and
// 2 the row pair, so the latter begins at 432 + 2 * 18 = 468.
void DrawButtonPair(HDC dc, const ChartCanvas& canvas, int x, bool enabled, int enabledSourceX,
                    int firstDisabled) {
    if (enabled) {
        TransparentImage(dc, x, 0, 2 * kPageButtonWidth, kPageButtonHeight, canvas.m_menuIconsDC,
                         enabledSourceX, 0, 2 * kPageButtonWidth, kPageButtonHeight,
                         kButtonTransparent);
        return;
    }
    DrawButton(dc, canvas, x, kDisabledButtonsX + firstDisabled * kPageButtonWidth);
    DrawButton(dc, canvas, x + kPageButtonWidth,
               kDisabledButtonsX + (firstDisabled + 1) * kPageButtonWidth);
}

bool CanPageColumns(TableViewKind view) {
    return view == TableSeriesStatistics || view == TableCategStatistics ||
           view == TableDataSheet || IsNameList(view);
}

bool CanPageRows(TableViewKind view) {
    return view == TableDataSheet || IsNameList(view);
}

void DrawPageButtons(HDC dc, const ChartModel& model, const ChartCanvas& canvas,
                     PagingMode paging) {
    const TableViewKind view = model.m_tableView;
    const bool columnsOn = paging == PagingColumns || paging == PagingBoth;
    const bool rowsOn = paging == PagingRows || paging == PagingBoth;
    // Name lists have no column pages, yet they show the column pair in its disabled form.
    if (CanPageColumns(view))
        DrawButtonPair(dc, canvas, kColumnPrevButtonX, columnsOn && !IsNameList(view),
                       kEnabledColumnButtonsX, 0);
    if (CanPageRows(view))
        DrawButtonPair(dc, canvas, kRowPrevButtonX, rowsOn, kEnabledRowButtonsX, 2);
    // The pairs above are drawn as if both directions were possible. At the first or last page the
    // single disabled button then goes over its half, so this must follow the pairs.
    const PageButtons enabled = EnabledPageButtons(model);
    if (columnsOn && !enabled.columnPrev)
        DrawButton(dc, canvas, kColumnPrevButtonX, kDisabledButtonsX);
    if (columnsOn && !enabled.columnNext)
        DrawButton(dc, canvas, kColumnNextButtonX, kDisabledButtonsX + kPageButtonWidth);
    if (rowsOn && !enabled.rowPrev)
        DrawButton(dc, canvas, kRowPrevButtonX, kDisabledButtonsX + 2 * kPageButtonWidth);
    if (rowsOn && !enabled.rowNext)
        DrawButton(dc, canvas, kRowNextButtonX, kDisabledButtonsX + 3 * kPageButtonWidth);
}

} // namespace

PagingMode TablePagingMode(const ChartModel& model) {
    const int valueSeries = model.m_nSeries - model.m_seriesOffset;
    switch (model.m_tableView) {
    case TableSeries:
        return valueSeries > 30 ? PagingRows : PagingNone;
    case TableCategories:
        return model.m_nCategories > 30 ? PagingRows : PagingNone;
    case TableSeriesStatistics:
        return model.m_nSeries > 7 ? PagingColumns : PagingNone;
    case TableCategStatistics:
        return model.m_nCategories > 7 ? PagingColumns : PagingNone;
    case TableDataSheet: {
        // The modes are bits: 9 series and 12 categories give 1 | 2, which is PagingBoth.
        const int mode =
            (model.m_nSeries > 7 ? PagingColumns : 0) | (model.m_nCategories > 10 ? PagingRows : 0);
        return static_cast<PagingMode>(mode);
    }
    case TableGraphicInfo:
        return PagingNone;
    }
    return PagingNone;
}

// A direction without paging leaves both of its buttons false. With 14 columns, page 0 has a next
// page because 7 < 14, and page 1 has none because 14 < 14 fails.
PageButtons EnabledPageButtons(const ChartModel& model) {
    const PagingMode paging = TablePagingMode(model);
    PageButtons buttons;
    if (paging == PagingColumns || paging == PagingBoth) {
        buttons.columnPrev = model.m_nColumnPage != 0;
        buttons.columnNext = model.m_nColumnPage * 7 + 7 < ValueColumnsOfView(model);
    }
    if (paging == PagingRows || paging == PagingBoth) {
        buttons.rowPrev = model.m_nRowPage != 0;
        // A data sheet page holds 10 categories and a name list page 30 names. These sizes must
        // match the page constants in the table builders.
        buttons.rowNext = model.m_tableView == TableDataSheet
                              ? model.m_nRowPage * 10 + 10 < model.m_nCategories
                              : model.m_nRowPage * 30 + 30 < NamesOfView(model);
    }
    return buttons;
}

GridLayout PaintTableGrid(const ChartModel& model, TableState& table, const ChartCanvas& canvas,
                          const GridRequest& request) {
    HDC dc = canvas.m_gridDC;
    HGDIOBJ oldBrush = SelectObject(dc, canvas.m_frontBrush[kSlotTableWhite]);
    // The rectangle reaches past the image on all four sides so that its outline stays invisible
    // and just the white fill shows.
    Rectangle(dc, -1, -1, kGridWidth + 2, kGridHeight + 2);
    SelectObject(dc, oldBrush);
    const int columns = std::min(request.columns, kGridMaxColumns);
    SetBkMode(dc, TRANSPARENT);

    int* widths = table.m_tableColumnWidths;
    // Widths need a pass of their own, since a long text in the last row also moves the cells of
    // the first. With a starting width of 80, a text of 18 characters widens its column to 90. The
    // result stays in the table until the next page is built.
    ForEachCell(table, request, columns, [&](int, int column, const CString& cell) {
        widths[column] = std::max(widths[column], 5 * CellText(cell).GetLength());
    });
    int x = 0;
    int lastRow = -1;
    ForEachCell(table, request, columns, [&](int row, int column, const CString& cell) {
        // ForEachCell reports no row ends, so a changed row number is the signal to go back to the
        // left edge.
        if (row != lastRow) {
            x = 0;
            lastRow = row;
        }
        DrawCell(dc, canvas, cell, x, widths[column], row);
        x += widths[column];
    });

    GridLayout layout;
    for (int column = 0; column < columns; ++column)
        layout.contentWidth += widths[column];
    layout.contentHeight = request.rows * kGridRowPitch;
    layout.headerHeight = kGridHeaderHeight;
    // A name list has no column headings: a grey strip covers its first row as a background for
    // the buttons, and frozenWidth stays 0 because no column is held in place.
    if (IsNameList(model.m_tableView)) {
        HGDIOBJ old = SelectObject(dc, canvas.m_frontBrush[kSlotTableGray]);
        Rectangle(dc, -1, -1, 350, 15);
        Rectangle(dc, 0, 14, 350, 15);
        SelectObject(dc, old);
    } else {
        // One pixel more than the column keeps its right border inside the frozen part.
        layout.frozenWidth = widths[0] + 1;
    }
    layout.paging = TablePagingMode(model);
    DrawPageButtons(dc, model, canvas, layout.paging);
    SetBkMode(dc, OPAQUE);
    return layout;
}
