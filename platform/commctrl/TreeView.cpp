// The tree view: a column of items, each with its text, an optional state image (the
// TVSIL_STATE image list, picked by the state bits TVIS_STATEIMAGEMASK) and a program value.
// Items at the root are listed in order; an item's children follow it, indented. A tap selects
// an item (TVN_SELCHANGED to the parent) and a double tap on it sends NM_DBLCLK.
#include "platform/commctrl/CommonControlsInternal.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hh::commctrl {
namespace {

using namespace hh::user;

constexpr int kIndent = 16;
constexpr int kStateImageWidth = 16;

struct TreeItem {
    // A number from TreeState::nextHandle, not a pointer. Handles are looked up with IndexOf and
    // must not be dereferenced.
    HTREEITEM handle = nullptr;
    // nullptr for an item at the root; Insert turns TVI_ROOT into nullptr so that siblings at the
    // root compare equal.
    HTREEITEM parent = nullptr;
    std::u16string text;
    UINT state = 0;
    int image = 0;
    int selectedImage = 0;
    LPARAM data = 0;
};

struct TreeState : ControlState {
    // Because of this order an item and everything inside it form one unbroken run. Insert, Delete
    // and Next all depend on that.
    std::vector<TreeItem> items; // in display order: each item's children right after it
    // Goes up by 4 for each insertion, also a refused one, and is not reset when the tree is
    // emptied. A handle kept from a deleted item therefore finds nothing instead of naming a newer
    // item.
    UINT_PTR nextHandle = 0x100;
    HTREEITEM selected = nullptr;
    // Indexed directly by the TVSIL_ value, 0 or 2, which is why there are three slots. The image
    // list messages turn other values away before they index it.
    HIMAGELIST images[3] = {nullptr, nullptr, nullptr}; // TVSIL_NORMAL and TVSIL_STATE
    int top = 0;
    // 0 means not measured yet; ItemHeight fills it in, and a WM_SETFONT sets it back to 0.
    int itemHeight = 0;
    VerticalBarDrag drag;
};

// A linear search that gives -1 for an unknown handle. nullptr is also unknown, as handles start
// at 0x100.
int IndexOf(const TreeState& state, HTREEITEM item) {
    for (size_t i = 0; i < state.items.size(); ++i) {
        if (state.items[i].handle == item)
            return static_cast<int>(i);
    }
    return -1;
}

// Counts the steps up the parent chain, so an item at the root has depth 0 and its child 1. Each
// step searches the whole list again.
int Depth(const TreeState& state, const TreeItem& item) {
    int depth = 0;
    for (HTREEITEM p = item.parent; p && p != TVI_ROOT; ++depth) {
        int at = IndexOf(state, p);
        p = at >= 0 ? state.items[static_cast<size_t>(at)].parent : nullptr;
    }
    return depth;
}

// True for children, grandchildren and so on, but not for the ancestor itself. The walk looks up
// each parent in state.items, so the chain must still be there when this is called.
bool IsInside(const TreeState& state, const TreeItem& item, HTREEITEM ancestor) {
    for (HTREEITEM p = item.parent; p && p != TVI_ROOT;) {
        if (p == ancestor)
            return true;
        int at = IndexOf(state, p);
        p = at >= 0 ? state.items[static_cast<size_t>(at)].parent : nullptr;
    }
    return false;
}

int ItemHeight(HWND window, TreeState& state) {
    if (state.itemHeight > 0)
        return state.itemHeight;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, ControlFont(window));
    state.itemHeight = std::max(LineHeight(dc) + 2, 17);
    // The old font goes back in before the DC is deleted, so that the control's font is not left
    // selected in it.
    SelectObject(dc, old);
    DeleteDC(dc);
    return state.itemHeight;
}

int Count(const TreeState& state) {
    return static_cast<int>(state.items.size());
}

int VisibleRows(HWND window, TreeState& state) {
    RECT r = InsideBorder(window);
    // Counts whole rows only: 100 pixels at a height of 17 give 5. The minimum of 1 keeps the
    // scrolling sums valid in a very low window. The height comes from InsideBorder, not RowsArea,
    // because RowsArea depends on HasBar, which calls this.
    return std::max(1, static_cast<int>(r.bottom - r.top) / ItemHeight(window, state));
}

bool HasBar(HWND window, TreeState& state) {
    return (StyleOf(window) & WS_VSCROLL) && Count(state) > VisibleRows(window, state);
}

RECT RowsArea(HWND window, TreeState& state) {
    RECT r = InsideBorder(window);
    if (HasBar(window, state))
        r.right -= kScrollBarWidth;
    return r;
}

void SetTop(HWND window, TreeState& state, int top) {
    // The last allowed top fills the window with the final rows: 12 items with 5 visible give 7.
    // Callers also pass the current top to bring it back in range after the count or the window
    // size has changed.
    top = std::clamp(top, 0, std::max(0, Count(state) - VisibleRows(window, state)));
    if (top == state.top)
        return;
    state.top = top;
    InvalidateRect(window, nullptr, FALSE);
}

void Paint(HWND window, TreeState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (!dc)
        return;
    RECT client = ClientRect(window);
    DWORD style = StyleOf(window);
    HBRUSH brush = ControlColours(window, dc, WM_CTLCOLOREDIT);
    COLORREF text = GetTextColor(dc);
    COLORREF background = GetBkColor(dc);
    FillRect(dc, &client, brush);
    if (style & WS_BORDER)
        DrawFrame(dc, client, GetSysColor(COLOR_WINDOWFRAME));
    HGDIOBJ oldFont = SelectObject(dc, ControlFont(window));
    RECT rows = RowsArea(window, state);
    int height = ItemHeight(window, state);
    bool focused = GetFocus() == window;
    // Runs on until a row would start below the area, so a last row that fits only in part is
    // still drawn, with its label cut at rows.bottom.
    for (int i = state.top; i < Count(state); ++i) {
        int y = rows.top + (i - state.top) * height;
        if (y >= rows.bottom)
            break;
        const TreeItem& item = state.items[static_cast<size_t>(i)];
        int x = rows.left + 2 + Depth(state, item) * kIndent;
        // The state image number sits in bits 12 to 15: a state of 0x2000 picks image 2. 0 means
        // no image, and the text then starts without the gap.
        UINT stateImage = (item.state & TVIS_STATEIMAGEMASK) >> 12;
        if (state.images[TVSIL_STATE] && stateImage > 0) {
            ImageList_Draw(state.images[TVSIL_STATE], static_cast<int>(stateImage), dc, x,
                           y + (height - 16) / 2, ILD_TRANSPARENT);
            x += kStateImageWidth + 2;
        }
        SIZE size{};
        // Measured with the control's font, which has to be selected in the DC by now. The width
        // keeps the highlight to the text plus 4 pixels instead of the whole row.
        GetTextExtentPoint32W(dc, item.text.c_str(), static_cast<int>(item.text.size()), &size);
        RECT label{x, y, std::min<LONG>(rows.right, x + size.cx + 4),
                   std::min(rows.bottom, y + height)};
        bool selected = item.handle == state.selected && (focused || (style & TVS_SHOWSELALWAYS));
        DrawListRow(dc, label, item.text, selected, text, background);
    }
    if (HasBar(window, state))
        PaintVerticalBar(dc, VerticalBarArea(InsideBorder(window)), state.top, Count(state),
                         VisibleRows(window, state));
    SelectObject(dc, oldFont);
    EndPaint(window, &paint);
}

// Also clears the selection when item is nullptr: nothing is scrolled, and itemNew goes out with a
// null handle. Selecting the current item again does nothing and sends nothing.
void Select(HWND window, TreeState& state, HTREEITEM item, bool notify) {
    if (item == state.selected)
        return;
    HTREEITEM old = state.selected;
    state.selected = item;
    int at = IndexOf(state, item);
    if (at >= 0) {
        if (at < state.top)
            SetTop(window, state, at);
        else if (at >= state.top + VisibleRows(window, state))
            SetTop(window, state, at - VisibleRows(window, state) + 1);
    }
    InvalidateRect(window, nullptr, FALSE);
    if (!notify)
        return;
    NMTREEVIEWW change{};
    change.itemOld.hItem = old;
    change.itemNew.hItem = item;
    if (at >= 0)
        change.itemNew.lParam = state.items[static_cast<size_t>(at)].data;
    // Sent last, when the selection and the scroll position are settled, so a handler that asks
    // for TVGN_CARET gets the new item.
    SendNotify(window, TVN_SELCHANGEDW, &change.hdr);
}

HTREEITEM Insert(HWND window, TreeState& state, const TVINSERTSTRUCTW& in) {
    TreeItem item;
    item.handle = reinterpret_cast<HTREEITEM>(state.nextHandle);
    state.nextHandle += 4;
    item.parent = in.hParent && in.hParent != TVI_ROOT ? in.hParent : nullptr;
    if (item.parent && IndexOf(state, item.parent) < 0)
        return nullptr;
    const TVITEMW& t = in.item;
    if ((t.mask & TVIF_TEXT) && t.pszText)
        item.text = t.pszText;
    if (t.mask & TVIF_STATE)
        item.state = t.state & t.stateMask;
    if (t.mask & TVIF_IMAGE)
        item.image = t.iImage;
    if (t.mask & TVIF_SELECTEDIMAGE)
        item.selectedImage = t.iSelectedImage;
    if (t.mask & TVIF_PARAM)
        item.data = t.lParam;
    // The place: first among the parent's children, or after the last of them (or after a
    // given sibling and everything inside it).
    size_t at = state.items.size();
    int parentAt = item.parent ? IndexOf(state, item.parent) : -1;
    if (in.hInsertAfter == TVI_FIRST) {
        // For the root parentAt is -1, which makes this the front of the list.
        at = static_cast<size_t>(parentAt + 1);
    } else {
        // An hInsertAfter that matches no item is treated like TVI_LAST.
        int after = in.hInsertAfter == TVI_LAST ? -1 : IndexOf(state, in.hInsertAfter);
        HTREEITEM inside = after >= 0 ? in.hInsertAfter : item.parent;
        size_t i = static_cast<size_t>(after >= 0 ? after + 1 : parentAt + 1);
        // Skips the run of items inside the sibling or parent; at the root with no sibling, inside
        // is null and the loop goes to the end. In A, A1, A2, B, both a last child of A and a root
        // item after A land at index 3, before B. The parent handle alone sets them apart.
        while (i < state.items.size() && (inside ? IsInside(state, state.items[i], inside) : true))
            ++i;
        at = i;
    }
    state.items.insert(state.items.begin() + static_cast<long>(at), std::move(item));
    InvalidateRect(window, nullptr, FALSE);
    // Read back from the vector, since item has been moved from.
    return state.items[at].handle;
}

BOOL Delete(HWND window, TreeState& state, HTREEITEM item) {
    // A null handle empties the whole tree, just as TVI_ROOT does.
    if (!item || item == TVI_ROOT) {
        state.items.clear();
        state.selected = nullptr;
        state.top = 0;
        InvalidateRect(window, nullptr, FALSE);
        return TRUE;
    }
    int at = IndexOf(state, item);
    if (at < 0)
        return FALSE;
    auto begin = state.items.begin() + at;
    auto end = begin + 1;
    // Finds the end of the item's run. This and the selection check have to come before the erase,
    // which removes the items both of them read.
    while (end != state.items.end() && IsInside(state, *end, item))
        ++end;
    bool selectedGoes =
        std::any_of(begin, end, [&](const TreeItem& t) { return t.handle == state.selected; });
    state.items.erase(begin, end);
    if (selectedGoes)
        state.selected = nullptr;
    // With fewer items the old top may be too far down: a top of 7 with 5 rows visible drops to 3
    // when 8 items remain. SetTop redraws only if top changes, hence the InvalidateRect after it.
    SetTop(window, state, state.top);
    InvalidateRect(window, nullptr, FALSE);
    return TRUE;
}

HTREEITEM Next(const TreeState& state, UINT relation, HTREEITEM item) {
    switch (relation) {
    case TVGN_ROOT:
        return state.items.empty() ? nullptr : state.items.front().handle;
    case TVGN_CARET:
        return state.selected;
    case TVGN_NEXT: {
        int at = IndexOf(state, item);
        if (at < 0)
            return nullptr;
        const TreeItem& from = state.items[static_cast<size_t>(at)];
        int depth = Depth(state, from);
        for (size_t i = static_cast<size_t>(at) + 1; i < state.items.size(); ++i) {
            // Deeper items in between have another parent and are passed over; a shallower one
            // means the parent's run has ended. In A, A1, A2, B, the next of A is B, while A2 has
            // none because B is shallower.
            if (state.items[i].parent == from.parent)
                return state.items[i].handle;
            if (Depth(state, state.items[i]) < depth)
                return nullptr;
        }
        return nullptr;
    }
    case TVGN_PREVIOUS: {
        int at = IndexOf(state, item);
        if (at < 0)
            return nullptr;
        HTREEITEM parent = state.items[static_cast<size_t>(at)].parent;
        // Needs no depth check: siblings share one run under their parent, so for a first child
        // the search simply reaches the front without a match.
        for (int i = at - 1; i >= 0; --i) {
            if (state.items[static_cast<size_t>(i)].parent == parent)
                return state.items[static_cast<size_t>(i)].handle;
        }
        return nullptr;
    }
    default:
        return nullptr;
    }
}

BOOL GetItem(const TreeState& state, TVITEMW& out) {
    int at = IndexOf(state, out.hItem);
    if (at < 0)
        return FALSE;
    const TreeItem& item = state.items[static_cast<size_t>(at)];
    if ((out.mask & TVIF_TEXT) && out.pszText && out.cchTextMax > 0) {
        // Leaves room for the terminator, so a cchTextMax of 5 turns "Folder" into "Fold".
        size_t n = std::min(item.text.size(), static_cast<size_t>(out.cchTextMax - 1));
        std::copy_n(item.text.begin(), n, out.pszText);
        out.pszText[n] = u'\0';
    }
    if (out.mask & TVIF_STATE)
        out.state = (item.state | (item.handle == state.selected ? TVIS_SELECTED : 0)) &
                    (out.stateMask ? out.stateMask : ~0u);
    if (out.mask & TVIF_IMAGE)
        out.iImage = item.image;
    if (out.mask & TVIF_SELECTEDIMAGE)
        out.iSelectedImage = item.selectedImage;
    if (out.mask & TVIF_PARAM)
        out.lParam = item.data;
    return TRUE;
}

BOOL SetItem(HWND window, TreeState& state, const TVITEMW& in) {
    int at = IndexOf(state, in.hItem);
    if (at < 0)
        return FALSE;
    TreeItem& item = state.items[static_cast<size_t>(at)];
    if ((in.mask & TVIF_TEXT) && in.pszText)
        item.text = in.pszText;
    if (in.mask & TVIF_STATE)
        item.state = (item.state & ~in.stateMask) | (in.state & in.stateMask);
    if (in.mask & TVIF_IMAGE)
        item.image = in.iImage;
    if (in.mask & TVIF_SELECTEDIMAGE)
        item.selectedImage = in.iSelectedImage;
    if (in.mask & TVIF_PARAM)
        item.data = in.lParam;
    InvalidateRect(window, nullptr, FALSE);
    return TRUE;
}

} // namespace

LRESULT CALLBACK TreeViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = StateOrCreate<TreeState>(window);
    VerticalBarDrag& drag = state->drag;
    LRESULT result = 0;
    if (HandleCommonMessage(window, message, wParam, lParam, &result)) {
        if (message == WM_SETFONT)
            state->itemHeight = 0;
        return result;
    }
    switch (message) {
    case WM_PAINT:
        Paint(window, *state);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // Sends WM_SETFOCUS, and with it NM_SETFOCUS to the parent, before the tap is matched to
        // an item. The item is therefore looked up in the list as the parent's handler left it.
        SetFocus(window);
        POINT p = PointOf(lParam);
        if (HasBar(window, *state) && Contains(VerticalBarArea(InsideBorder(window)), p)) {
            int top = PressVerticalBar(VerticalBarArea(InsideBorder(window)), state->top,
                                       Count(*state), VisibleRows(window, *state), p, drag);
            SetTop(window, *state, top);
            if (drag.dragging)
                SetCapture(window);
            return 0;
        }
        RECT rows = RowsArea(window, *state);
        if (!Contains(rows, p))
            return 0;
        // With rows.top at 1 and a height of 17, a tap at y = 40 is (40 - 1) / 17 = 2 rows below
        // top. A tap under the last item leaves the selection alone.
        int at = state->top + (p.y - rows.top) / ItemHeight(window, *state);
        if (at >= Count(*state))
            return 0;
        HTREEITEM item = state->items[static_cast<size_t>(at)].handle;
        // The first tap has normally selected the item. If the second lands on a different one, it
        // counts as a plain tap and selects that.
        if (message == WM_LBUTTONDBLCLK && item == state->selected) {
            SendNotify(window, NM_DBLCLK);
            return 0;
        }
        Select(window, *state, item, true);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (drag.dragging)
            SetTop(window, *state,
                   DragVerticalBar(VerticalBarArea(InsideBorder(window)), Count(*state),
                                   VisibleRows(window, *state), PointOf(lParam), drag));
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (drag.dragging) {
            // Cleared before ReleaseCapture, so the WM_CAPTURECHANGED it causes finds no drag to
            // end.
            drag.dragging = false;
            if (message == WM_LBUTTONUP && GetCapture() == window)
                ReleaseCapture();
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The selected row may be drawn differently with and without the focus, so it has to be
        // repainted.
        InvalidateRect(window, nullptr, FALSE);
        SendNotify(window, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
        return 0;
    case WM_SIZE:
        // A taller window allows a smaller top: with 12 items, going from 5 to 8 visible rows
        // brings a top of 7 down to 4.
        SetTop(window, *state, state->top);
        return 0;
    case TVM_INSERTITEMW:
        if (!lParam)
            return 0;
        return reinterpret_cast<LRESULT>(
            Insert(window, *state, *reinterpret_cast<const TVINSERTSTRUCTW*>(lParam)));
    case TVM_DELETEITEM:
        return Delete(window, *state, reinterpret_cast<HTREEITEM>(lParam));
    case TVM_GETCOUNT:
        return Count(*state);
    case TVM_GETNEXTITEM:
        return reinterpret_cast<LRESULT>(
            Next(*state, static_cast<UINT>(wParam), reinterpret_cast<HTREEITEM>(lParam)));
    case TVM_SELECTITEM:
        if (wParam != TVGN_CARET)
            return FALSE;
        // A null lParam passes and clears the selection; an unknown handle is refused, so selected
        // does not come to name a missing item.
        if (lParam && IndexOf(*state, reinterpret_cast<HTREEITEM>(lParam)) < 0)
            return FALSE;
        Select(window, *state, reinterpret_cast<HTREEITEM>(lParam), true);
        return TRUE;
    case TVM_GETITEMW:
        return lParam ? GetItem(*state, *reinterpret_cast<TVITEMW*>(lParam)) : FALSE;
    case TVM_SETITEMW:
        return lParam ? SetItem(window, *state, *reinterpret_cast<const TVITEMW*>(lParam)) : FALSE;
    case TVM_SETIMAGELIST: {
        if (wParam != TVSIL_NORMAL && wParam != TVSIL_STATE)
            return 0;
        HIMAGELIST previous = state->images[wParam];
        state->images[wParam] = reinterpret_cast<HIMAGELIST>(lParam);
        InvalidateRect(window, nullptr, FALSE);
        // The replaced list goes back to the caller and is not destroyed here.
        return reinterpret_cast<LRESULT>(previous);
    }
    case TVM_GETIMAGELIST:
        if (wParam != TVSIL_NORMAL && wParam != TVSIL_STATE)
            return 0;
        return reinterpret_cast<LRESULT>(state->images[wParam]);
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace hh::commctrl
