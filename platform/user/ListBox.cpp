// The list box: a column of rows, one of which may be selected. A tap on a row selects it
// and, with LBS_NOTIFY, sends LBN_SELCHANGE when the stylus lifts; a second tap on the same
// row within the double-tap time sends LBN_DBLCLK. Focus changes are always told. Selecting by
// message (LB_SETCURSEL) notifies nobody. With WS_VSCROLL the list draws its own scroll bar along
// its right edge.
#include "platform/user/ControlsInternal.h"

#include <algorithm>

namespace hh::user {
namespace {

struct ListBoxState : ControlState {
    ItemList list;
    int itemHeight = 0; // 0 until measured
    bool focused = false;
    bool tracking = false;
    bool changed = false; // the selection changed during this press
    bool initialised = false;
    VerticalBarDrag drag;
};

bool IsOwnerDrawn(DWORD style) {
    return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

void Initialise(HWND window, ListBoxState& state) {
    state.initialised = true;
    DWORD style = StyleOf(window);
    state.list.sorted = (style & LBS_SORT) != 0;
    state.list.hasStrings = !IsOwnerDrawn(style) || (style & LBS_HASSTRINGS);
}

int ItemHeight(HWND window, ListBoxState& state) {
    if (state.itemHeight > 0)
        return state.itemHeight;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, ControlFont(window));
    int height = LineHeight(dc) + 1;
    SelectObject(dc, old);
    DeleteDC(dc);
    if (IsOwnerDrawn(StyleOf(window))) {
        MEASUREITEMSTRUCT measure{};
        measure.CtlType = ODT_LISTBOX;
        measure.CtlID = static_cast<UINT>(IdOf(window));
        measure.itemHeight = static_cast<UINT>(height);
        measure.itemWidth = static_cast<UINT>(ClientRect(window).right);
        SendMessageW(GetParent(window), WM_MEASUREITEM, measure.CtlID,
                     reinterpret_cast<LPARAM>(&measure));
        height = static_cast<int>(measure.itemHeight);
    }
    state.itemHeight = std::max(1, height);
    return state.itemHeight;
}

int VisibleRows(HWND window, ListBoxState& state) {
    RECT r = InsideBorder(window);
    return std::max(1, static_cast<int>(r.bottom - r.top) / ItemHeight(window, state));
}

int Count(const ListBoxState& state) {
    return static_cast<int>(state.list.items.size());
}

bool HasScrollBar(HWND window, ListBoxState& state) {
    DWORD style = StyleOf(window);
    if (!(style & WS_VSCROLL))
        return false;
    return (style & LBS_DISABLENOSCROLL) || Count(state) > VisibleRows(window, state);
}

RECT ScrollArea(HWND window) {
    return VerticalBarArea(InsideBorder(window));
}

RECT RowsArea(HWND window, ListBoxState& state) {
    RECT r = InsideBorder(window);
    if (HasScrollBar(window, state))
        r.right -= kScrollBarWidth;
    return r;
}

RECT RowRect(HWND window, ListBoxState& state, int index) {
    RECT area = RowsArea(window, state);
    int height = ItemHeight(window, state);
    int y = area.top + (index - state.list.top) * height;
    return RECT{area.left, y, area.right, y + height};
}

int MaxTop(HWND window, ListBoxState& state) {
    return std::max(0, Count(state) - VisibleRows(window, state));
}

void SetTop(HWND window, ListBoxState& state, int top) {
    top = std::clamp(top, 0, MaxTop(window, state));
    if (top == state.list.top)
        return;
    state.list.top = top;
    InvalidateRect(window, nullptr, FALSE);
}

void ShowIndex(HWND window, ListBoxState& state, int index) {
    if (index < 0)
        return;
    if (index < state.list.top)
        SetTop(window, state, index);
    int visible = VisibleRows(window, state);
    if (index >= state.list.top + visible)
        SetTop(window, state, index - visible + 1);
}

void Select(HWND window, ListBoxState& state, int index) {
    if (state.list.current == index)
        return;
    state.list.current = index;
    ShowIndex(window, state, index);
    InvalidateRect(window, nullptr, FALSE);
}

void Paint(HWND window, ListBoxState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (!dc)
        return;
    RECT client = ClientRect(window);
    DWORD style = StyleOf(window);
    HBRUSH brush = ControlColours(window, dc, WM_CTLCOLORLISTBOX);
    COLORREF text = (style & WS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : GetTextColor(dc);
    COLORREF background = GetBkColor(dc);
    FillRect(dc, &client, brush);
    if (style & WS_BORDER)
        DrawFrame(dc, client, GetSysColor(COLOR_WINDOWFRAME));
    HGDIOBJ oldFont = SelectObject(dc, ControlFont(window));
    RECT rows = RowsArea(window, state);
    int visible = VisibleRows(window, state);
    for (int i = state.list.top; i < Count(state) && i < state.list.top + visible + 1; ++i) {
        RECT row = RowRect(window, state, i);
        if (row.top >= rows.bottom)
            break;
        row.bottom = std::min(row.bottom, rows.bottom);
        bool selected = i == state.list.current;
        const ListItem& item = state.list.items[static_cast<size_t>(i)];
        if (IsOwnerDrawn(style)) {
            DRAWITEMSTRUCT draw{};
            draw.CtlType = ODT_LISTBOX;
            draw.CtlID = static_cast<UINT>(IdOf(window));
            draw.itemID = static_cast<UINT>(i);
            draw.itemAction = ODA_DRAWENTIRE;
            draw.itemState = (selected ? ODS_SELECTED : 0) |
                             (selected && state.focused ? ODS_FOCUS : 0) |
                             ((style & WS_DISABLED) ? ODS_DISABLED : 0);
            draw.hwndItem = window;
            draw.hDC = dc;
            draw.rcItem = row;
            draw.itemData = item.data;
            SendMessageW(GetParent(window), WM_DRAWITEM, draw.CtlID,
                         reinterpret_cast<LPARAM>(&draw));
            continue;
        }
        DrawListRow(dc, row, item.text, selected, text, background);
        if (selected && state.focused)
            DrawFocusFrame(dc, row);
    }
    if (HasScrollBar(window, state))
        PaintVerticalBar(dc, ScrollArea(window), state.list.top, Count(state), visible);
    SelectObject(dc, oldFont);
    EndPaint(window, &paint);
}

int IndexAt(HWND window, ListBoxState& state, POINT p) {
    RECT rows = RowsArea(window, state);
    if (!Contains(rows, p))
        return -1;
    int index = state.list.top + (p.y - rows.top) / ItemHeight(window, state);
    return index < Count(state) ? index : -1;
}

void Notify(HWND window, WORD code) {
    if (StyleOf(window) & LBS_NOTIFY)
        NotifyParent(window, code);
}

LRESULT StringMessage(HWND window, ListBoxState& state, UINT message, WPARAM wParam,
                      LPARAM lParam) {
    auto text = [&]() -> std::u16string {
        if (!state.list.hasStrings)
            return u"";
        auto p = reinterpret_cast<LPCWSTR>(lParam);
        return p ? p : u"";
    };
    int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    LRESULT result = LB_ERR;
    switch (message) {
    case LB_ADDSTRING:
        result = state.list.Add(text());
        break;
    case LB_INSERTSTRING:
        result = state.list.Insert(index, text());
        break;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return state.list.Find(index, text(), message == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
        LRESULT found = state.list.Find(index, text(), false);
        if (found != LB_ERR)
            Select(window, state, static_cast<int>(found));
        return found;
    }
    default:
        return LB_ERR;
    }
    if (result >= 0 && !state.list.hasStrings)
        state.list.items[static_cast<size_t>(result)].data = static_cast<ULONG_PTR>(lParam);
    if (result >= 0)
        InvalidateRect(window, nullptr, FALSE);
    return result;
}

} // namespace

LRESULT CALLBACK ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = StateOrCreate<ListBoxState>(window);
    if (!state->initialised)
        Initialise(window, *state);
    LRESULT result = 0;
    if (HandleCommonMessage(window, message, wParam, lParam, &result)) {
        if (message == WM_SETFONT && !IsOwnerDrawn(StyleOf(window)))
            state->itemHeight = 0;
        return result;
    }
    int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    ItemList& list = state->list;
    switch (message) {
    case WM_PAINT:
        Paint(window, *state);
        return 0;
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING:
        return StringMessage(window, *state, message, wParam, lParam);
    case LB_DELETESTRING: {
        LRESULT count = list.Delete(index);
        if (count != LB_ERR) {
            SetTop(window, *state, list.top);
            InvalidateRect(window, nullptr, FALSE);
        }
        return count;
    }
    case LB_RESETCONTENT:
        list.items.clear();
        list.current = -1;
        list.top = 0;
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case LB_GETCOUNT:
        return Count(*state);
    case LB_SETCURSEL:
        if (!list.Valid(index)) {
            Select(window, *state, -1);
            return LB_ERR;
        }
        Select(window, *state, index);
        return index;
    case LB_GETCURSEL:
        return list.current >= 0 ? list.current : LB_ERR;
    case LB_GETSEL:
        if (!list.Valid(index))
            return LB_ERR;
        return index == list.current ? 1 : 0;
    case LB_SETSEL:
        // A single-selection list: selecting an item makes it the current one.
        if (static_cast<int>(lParam) == -1 && !wParam) {
            Select(window, *state, -1);
            return LB_OKAY;
        }
        if (!list.Valid(static_cast<int>(lParam)))
            return LB_ERR;
        Select(window, *state, wParam ? static_cast<int>(lParam) : -1);
        return LB_OKAY;
    case LB_GETSELCOUNT:
        return list.current >= 0 ? 1 : 0;
    case LB_GETCARETINDEX:
        return list.current >= 0 ? list.current : 0;
    case LB_SETCARETINDEX:
        if (!list.Valid(index))
            return LB_ERR;
        ShowIndex(window, *state, index);
        return LB_OKAY;
    case LB_GETTEXT:
        return list.GetText(index, reinterpret_cast<LPWSTR>(lParam));
    case LB_GETTEXTLEN:
        return list.GetTextLength(index);
    case LB_SETITEMDATA:
        if (!list.Valid(index))
            return LB_ERR;
        list.items[static_cast<size_t>(index)].data = static_cast<ULONG_PTR>(lParam);
        return LB_OKAY;
    case LB_GETITEMDATA:
        if (!list.Valid(index))
            return LB_ERR;
        return static_cast<LRESULT>(list.items[static_cast<size_t>(index)].data);
    case LB_SETTOPINDEX:
        if (index < 0 || (index > 0 && index >= Count(*state)))
            return LB_ERR;
        SetTop(window, *state, index);
        return LB_OKAY;
    case LB_GETTOPINDEX:
        return list.top;
    case LB_GETITEMHEIGHT:
        return ItemHeight(window, *state);
    case LB_SETITEMHEIGHT:
        if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255)
            return LB_ERR;
        state->itemHeight = LOWORD(lParam);
        InvalidateRect(window, nullptr, FALSE);
        return LB_OKAY;
    case LB_GETITEMRECT:
        if (!list.Valid(index) || !lParam)
            return LB_ERR;
        *reinterpret_cast<RECT*>(lParam) = RowRect(window, *state, index);
        return LB_OKAY;
    case LB_ITEMFROMPOINT: {
        int at = IndexAt(window, *state, PointOf(lParam));
        return at >= 0 ? at : MAKELONG(std::max(0, Count(*state) - 1), 1);
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        SetFocus(window);
        POINT p = PointOf(lParam);
        if (HasScrollBar(window, *state) && Contains(ScrollArea(window), p)) {
            SetTop(window, *state,
                   PressVerticalBar(ScrollArea(window), list.top, Count(*state),
                                    VisibleRows(window, *state), p, state->drag));
            if (state->drag.dragging)
                SetCapture(window);
            return 0;
        }
        int at = IndexAt(window, *state, p);
        if (message == WM_LBUTTONDBLCLK && at >= 0 && at == list.current) {
            // The second tap of a double tap on the row the first one selected.
            Notify(window, LBN_DBLCLK);
            return 0;
        }
        SetCapture(window);
        state->tracking = true;
        state->changed = false;
        if (at >= 0 && at != list.current) {
            Select(window, *state, at);
            state->changed = true;
        }
        return 0;
    }
    case WM_MOUSEMOVE: {
        if (state->drag.dragging) {
            SetTop(window, *state,
                   DragVerticalBar(ScrollArea(window), Count(*state), VisibleRows(window, *state),
                                   PointOf(lParam), state->drag));
            return 0;
        }
        if (!state->tracking)
            return 0;
        int at = IndexAt(window, *state, PointOf(lParam));
        if (at >= 0 && at != list.current) {
            Select(window, *state, at);
            state->changed = true;
        }
        return 0;
    }
    case WM_LBUTTONUP:
        if (state->drag.dragging) {
            state->drag.dragging = false;
            if (GetCapture() == window)
                ReleaseCapture();
            return 0;
        }
        if (!state->tracking)
            return 0;
        {
            bool changed = state->changed;
            state->tracking = false;
            state->changed = false;
            if (GetCapture() == window)
                ReleaseCapture();
            if (changed)
                Notify(window, LBN_SELCHANGE);
            return 0;
        }
    case WM_CAPTURECHANGED:
        state->drag.dragging = false;
        if (state->tracking && state->changed)
            Notify(window, LBN_SELCHANGE);
        state->tracking = false;
        state->changed = false;
        return 0;
    case WM_KEYDOWN: {
        int next = list.current;
        int visible = VisibleRows(window, *state);
        switch (wParam) {
        case VK_UP:
            next = std::max(0, next - 1);
            break;
        case VK_DOWN:
            next = std::min(Count(*state) - 1, next + 1);
            break;
        case VK_PRIOR:
            next = std::max(0, next - visible);
            break;
        case VK_NEXT:
            next = std::min(Count(*state) - 1, next + visible);
            break;
        case VK_HOME:
            next = 0;
            break;
        case VK_END:
            next = Count(*state) - 1;
            break;
        default:
            return 0;
        }
        if (next >= 0 && next != list.current) {
            Select(window, *state, next);
            Notify(window, LBN_SELCHANGE);
        }
        return 0;
    }
    case WM_SETFOCUS:
        state->focused = true;
        InvalidateRect(window, nullptr, FALSE);
        NotifyParent(window, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        state->focused = false;
        InvalidateRect(window, nullptr, FALSE);
        NotifyParent(window, LBN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SIZE:
        SetTop(window, *state, list.top);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace hh::user
