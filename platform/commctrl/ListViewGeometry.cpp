// Where the list view's rows and cells lie: the header along the top, rows of one height
// below it from the top index on, cells under the header's items, the small icon at the start
// of column 0 and the label after it.
#include "platform/commctrl/CommCtrlInternal.h"
#include "platform/commctrl/ListViewState.h"

#include <algorithm>

namespace hh::commctrl {
namespace {

constexpr int kIconMargin = 4;

// Gives 0 by 0 both without an image list and when its size can't be read, so callers treat "no
// icon" as a width or height of zero rather than as a failure.
SIZE SmallIconSize(const ListViewState& state) {
    int cx = 0, cy = 0;
    if (!state.smallImages || !ImageList_GetIconSize(state.smallImages, &cx, &cy))
        return SIZE{0, 0};
    return SIZE{cx, cy};
}

// Measures on a memory DC, so it works outside painting. The old font goes back in before
// DeleteDC, since the control's font must not stay selected in a DC that is being deleted.
int TextHeight(HWND window) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, user::ControlFont(window));
    int height = user::LineHeight(dc);
    SelectObject(dc, old);
    DeleteDC(dc);
    return height;
}

// Owner-drawn rows are drawn whole, so the whole row is the item.
bool FullRow(HWND window, const ListViewState& state) {
    return (state.exStyle & LVS_EX_FULLROWSELECT) || (user::StyleOf(window) & LVS_OWNERDRAWFIXED);
}

} // namespace

bool HeaderShown(const ListViewState& state) {
    return state.header && (user::StyleOf(state.header) & WS_VISIBLE);
}

RECT InnerArea(HWND window) {
    RECT r = user::ClientRect(window);
    if (user::StyleOf(window) & WS_BORDER)
        r = user::Inflated(r, -1, -1);
    return r;
}

// Takes the taller of text plus 2 and icon plus 1: text of 14 and an icon of 16 give max(16, 17) =
// 17. For owner-drawn rows that height is only the proposal put into WM_MEASUREITEM; whatever the
// parent leaves in itemHeight is used, and without a parent the proposal stands.
void Remeasure(HWND window, ListViewState& state) {
    int height = std::max(TextHeight(window) + 2, static_cast<int>(SmallIconSize(state).cy) + 1);
    if (user::StyleOf(window) & LVS_OWNERDRAWFIXED) {
        MEASUREITEMSTRUCT measure{};
        measure.CtlType = ODT_LISTVIEW;
        measure.CtlID = static_cast<UINT>(user::IdOf(window));
        measure.itemHeight = static_cast<UINT>(height);
        measure.itemWidth = static_cast<UINT>(user::ClientRect(window).right);
        if (HWND parent = GetParent(window))
            SendMessageW(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
        height = static_cast<int>(measure.itemHeight);
    }
    // At least 1, because RowsPerPage and HitTest divide by the row height and RowHeight takes
    // zero or less to mean "not measured yet".
    state.rowHeight = std::max(1, height);
}

// Measures on first use and keeps the result in state.rowHeight. The first call for an owner-drawn
// list can therefore send a message to the parent.
int RowHeight(HWND window, ListViewState& state) {
    if (state.rowHeight <= 0)
        Remeasure(window, state);
    return state.rowHeight;
}

int RowsTop(HWND window, ListViewState& state) {
    RECT inner = InnerArea(window);
    if (!HeaderShown(state))
        return inner.top;
    return inner.top + HeaderHeight(state.header);
}

// Counts whole rows only: 100 pixels of space with rows of 18 give 5, and the partly visible sixth
// is not counted. The result is at least 1 even when the header leaves no space, so paging always
// moves and callers may divide by it.
int RowsPerPage(HWND window, ListViewState& state) {
    RECT inner = InnerArea(window);
    int space = static_cast<int>(inner.bottom) - RowsTop(window, state);
    return std::max(1, space / RowHeight(window, state));
}

int ColumnCount(const ListViewState& state) {
    if (!state.header)
        return 0;
    return static_cast<int>(SendMessageW(state.header, HDM_GETITEMCOUNT, 0, 0));
}

// The header gives the horizontal extent, moved right by the inner area's left edge; the row gives
// the vertical one. A row above the top index gets a y above the rows' area, so the result need
// not be visible. Without a header, or when the header refuses the column, the rectangle is all
// zeros.
RECT ColumnRect(HWND window, const ListViewState& state, int column, int row) {
    RECT cell{};
    if (!state.header || !SendMessageW(state.header, HDM_GETITEMRECT, static_cast<WPARAM>(column),
                                       reinterpret_cast<LPARAM>(&cell)))
        return RECT{0, 0, 0, 0};
    // RowHeight may have to store a first measurement in the state, which is why the const is cast
    // away here.
    auto& mutableState = const_cast<ListViewState&>(state);
    int height = RowHeight(window, mutableState);
    int y = RowsTop(window, mutableState) + (row - state.top) * height;
    int x = InnerArea(window).left;
    return RECT{cell.left + x, y, cell.right + x, y + height};
}

RECT ItemRect(HWND window, ListViewState& state, int row, int code) {
    int height = RowHeight(window, state);
    int y = RowsTop(window, state) + (row - state.top) * height;
    int left = InnerArea(window).left;
    int columns = ColumnCount(state);
    // With no columns, the bounds shrink to zero width at the left edge but keep the row's height.
    RECT last = columns > 0 ? ColumnRect(window, state, columns - 1, row) : RECT{left, y, left, y};
    RECT bounds{left, y, last.right, y + height};
    RECT first = columns > 0 ? ColumnRect(window, state, 0, row) : bounds;
    SIZE icon = SmallIconSize(state);
    RECT iconRect{first.left, y, first.left, y + height};
    if (icon.cx > 0)
        iconRect =
            RECT{first.left + kIconMargin, y, first.left + kIconMargin + icon.cx, y + height};
    // A narrow column 0 cuts the icon first, and the label starts where the icon ends. With a 16
    // wide icon, a column from 0 to 100 gives icon 4 to 20 and label 20 to 100; a column from 0 to
    // 10 gives icon 4 to 10 and an empty label.
    iconRect.right = std::min(iconRect.right, first.right);
    RECT label{iconRect.right, y, std::max(iconRect.right, first.right), y + height};
    switch (code) {
    case LVIR_ICON:
        return iconRect;
    case LVIR_LABEL:
        return label;
    case LVIR_SELECTBOUNDS:
        if (FullRow(window, state))
            return bounds;
        return RECT{iconRect.left, y, label.right, y + height};
    default:
        return bounds;
    }
}

// For column 0, LVIR_BOUNDS would mean the whole row, so the icon and label bounds are asked for
// instead; a full-row list still gets the whole row. For the other columns the code makes no
// difference: they have just the cell.
RECT SubItemRect(HWND window, ListViewState& state, int row, int column, int code) {
    if (column == 0)
        return ItemRect(window, state, row, code == LVIR_BOUNDS ? LVIR_SELECTBOUNDS : code);
    return ColumnRect(window, state, column, row);
}

int HitTest(HWND window, ListViewState& state, LVHITTESTINFO& hit) {
    hit.iItem = -1;
    hit.iSubItem = 0;
    RECT inner = InnerArea(window);
    int rowsTop = RowsTop(window, state);
    POINT p = hit.pt;
    if (p.y < rowsTop) {
        // Returning at once matters: LVHT_ABOVE has the same value as LVHT_ONITEMSTATEICON, so the
        // LVHT_ONITEM test at the end would take it for a hit.
        hit.flags = LVHT_ABOVE;
        return -1;
    }
    if (p.y >= inner.bottom) {
        hit.flags = LVHT_BELOW;
        return -1;
    }
    // The point is known to be at or below rowsTop here, so the division can't round a negative
    // distance to row 0. With rowsTop 20, height 18, top 5 and y 60, it gives 5 + 40 / 18 = 7.
    int row = state.top + (static_cast<int>(p.y) - rowsTop) / RowHeight(window, state);
    if (!state.Valid(row)) {
        hit.flags = LVHT_NOWHERE;
        return -1;
    }
    // iSubItem is filled in from x alone, so it may name a column even when the point turns out to
    // miss the item and -1 is returned.
    for (int c = 0; c < ColumnCount(state); ++c) {
        RECT cell = ColumnRect(window, state, c, row);
        if (p.x >= cell.left && p.x < cell.right)
            hit.iSubItem = c;
    }
    RECT icon = ItemRect(window, state, row, LVIR_ICON);
    RECT label = ItemRect(window, state, row, LVIR_LABEL);
    RECT bounds = ItemRect(window, state, row, LVIR_BOUNDS);
    if (user::Contains(icon, p))
        hit.flags = LVHT_ONITEMICON;
    else if (user::Contains(label, p) || (FullRow(window, state) && user::Contains(bounds, p)))
        hit.flags = LVHT_ONITEMLABEL;
    else
        hit.flags = p.x >= bounds.right ? LVHT_TORIGHT : LVHT_NOWHERE;
    if (!(hit.flags & LVHT_ONITEM))
        return -1;
    hit.iItem = row;
    return row;
}

// Scrolling in the shown code goes through here, so callers may pass any index. The last top index
// is the one that fills the final page: 100 rows at 10 a page stop at 90. Nothing is repainted
// when the top stays put, and the repaint skips erasing because PaintList fills the background
// itself.
void SetTop(HWND window, ListViewState& state, int top) {
    int limit = std::max(0, state.Count() - RowsPerPage(window, state));
    top = std::clamp(top, 0, limit);
    if (top == state.top)
        return;
    state.top = top;
    InvalidateRect(window, nullptr, FALSE);
}

void EnsureVisible(HWND window, ListViewState& state, int row) {
    if (!state.Valid(row))
        return;
    if (row < state.top) {
        SetTop(window, state, row);
        return;
    }
    int page = RowsPerPage(window, state);
    // Scrolls just far enough to make the row the last whole one: with top 0 and 10 rows a page,
    // row 12 gives top 3, showing rows 3 to 12.
    if (row >= state.top + page)
        SetTop(window, state, row - page + 1);
}

} // namespace hh::commctrl
