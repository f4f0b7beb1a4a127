// The list view's inside: its rows and their states, its geometry and the requests to the
// parent for the rows of an owner-data list. Internal to platform/commctrl.
#pragma once

#include "platform/commctrl/ListView.h"
#include "platform/user/ControlsInternal.h"

#include <string>
#include <vector>

namespace hh::commctrl {

struct ListRow {
    std::vector<std::u16string> texts; // by subitem
    std::vector<bool> textCallback;    // the parent gives this subitem's text
    int image = 0;
    LPARAM param = 0;
    UINT state = 0;
};

struct ListViewState : user::ControlState {
    HWND header = nullptr;
    // Rows of an ordinary list; an owner-data list keeps only a count and the state bits.
    std::vector<ListRow> rows;
    std::vector<UINT> ownerStates;
    bool ownerData = false;
    HIMAGELIST smallImages = nullptr;
    HIMAGELIST normalImages = nullptr;
    HIMAGELIST stateImages = nullptr;
    DWORD exStyle = 0;
    UINT callbackMask = 0;
    COLORREF background = CLR_DEFAULT;
    COLORREF textColour = CLR_DEFAULT;
    COLORREF textBackground = CLR_DEFAULT;
    int top = 0;
    int mark = -1;
    int rowHeight = 0; // 0 until measured
    bool focused = false;
    bool pressed = false; // the stylus went down on the list and has not lifted
    int pressedRow = -1;
    int thumbGrip = -1; // while the scroll bar's thumb is dragged: where it was taken

    int Count() const {
        return ownerData ? static_cast<int>(ownerStates.size()) : static_cast<int>(rows.size());
    }
    bool Valid(int row) const { return row >= 0 && row < Count(); }
    UINT& State(int row) {
        return ownerData ? ownerStates[static_cast<size_t>(row)]
                         : rows[static_cast<size_t>(row)].state;
    }
};

ListViewState* ListStateOf(HWND window);

// Geometry, in client coordinates. Right and bottom edges are exclusive.
RECT InnerArea(HWND window);
// Whether the header shows (its own style: the list itself may not show yet).
bool HeaderShown(const ListViewState& state);
int RowHeight(HWND window, ListViewState& state);
int RowsTop(HWND window, ListViewState& state);
int RowsPerPage(HWND window, ListViewState& state);
int ColumnCount(const ListViewState& state);
RECT ColumnRect(HWND window, const ListViewState& state, int column, int row);
RECT ItemRect(HWND window, ListViewState& state, int row, int code);
RECT SubItemRect(HWND window, ListViewState& state, int row, int column, int code);
int HitTest(HWND window, ListViewState& state, LVHITTESTINFO& hit);
void SetTop(HWND window, ListViewState& state, int top);
void EnsureVisible(HWND window, ListViewState& state, int row);
// Asks the parent for the row height of owner-drawn rows again (a new font).
void Remeasure(HWND window, ListViewState& state);

// Reads the parts of row (or one subitem) that item.mask asks for, from the control or from
// the parent (LVN_GETDISPINFOW, only for rows below the count). Text goes to item.pszText.
bool ReadItem(HWND window, ListViewState& state, LVITEMW& item);
std::u16string ItemText(HWND window, ListViewState& state, int row, int column);

// Changes state bits of one row, or of every row with -1, telling the parent of each change.
// Only one row holds the focus; a single-selection list selects one row at most.
void ChangeState(HWND window, ListViewState& state, int row, UINT bits, UINT mask);
// Selects only `row` (none with -1), gives it the focus and makes it the selection mark.
void SelectOnly(HWND window, ListViewState& state, int row);

LRESULT NotifyParent(HWND window, UINT code, NMHDR& header);
LRESULT NotifyItem(HWND window, UINT code, int row, int column, POINT point);

void PaintList(HWND window, ListViewState& state);

// The vertical scroll bar, shown while the rows do not fit.
bool HasScrollBar(HWND window, ListViewState& state);
int ScrollBarWidth(HWND window, ListViewState& state);
void PaintScrollBar(HWND window, ListViewState& state, HDC dc);
// Takes the stylus messages that belong to the scroll bar; false for the others.
bool ScrollBarInput(HWND window, ListViewState& state, UINT message, LPARAM lParam);
// The stylus and the keys.
bool HandleListInput(HWND window, ListViewState& state, UINT message, WPARAM wParam, LPARAM lParam,
                     LRESULT* result);
int FindItem(HWND window, ListViewState& state, int start, const LVFINDINFOW& find);

} // namespace hh::commctrl
