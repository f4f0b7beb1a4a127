// The header control: items with a title, a width and a format, drawn as buttons side by
// side (or by the parent, for owner-drawn items). A tap on a title tells the parent
// HDN_ITEMCLICKW when the stylus lifts on it; a drag of a divider asks the parent
// HDN_ITEMCHANGINGW on every move, with the width from the item's current left edge to the
// stylus (a nonzero answer keeps the old width), and tells HDN_ENDTRACKW when it lifts. Where
// several dividers meet (items of width 0), the last of those items is the one dragged, so
// that a hidden column can be pulled open.
#include "platform/commctrl/Header.h"

#include "platform/commctrl/CommCtrlInternal.h"
#include "platform/user/ControlsInternal.h"

#include <algorithm>

namespace hh::commctrl {
namespace {

using user::ControlState;

// Reach in pixels on both sides of a right edge: with an edge at 100, x from 97 to 103 takes the
// divider.
constexpr int kDividerZone = 3;
constexpr int kTextMargin = 4;

struct HeaderItem {
    std::u16string text;
    int width = 0;
    int format = HDF_LEFT | HDF_STRING;
    LPARAM param = 0;
    int image = 0;
};

enum class Drag { None, Title, Divider };

// One per window. `item` has a meaning only while `drag` is not None; EndDrag resets the three
// drag fields together.
struct HeaderState : ControlState {
    std::vector<HeaderItem> items;
    Drag drag = Drag::None;
    int item = -1;       // the item pressed or whose divider is dragged
    bool inside = false; // the stylus is over the pressed title
};

int Count(const HeaderState& state) {
    return static_cast<int>(state.items.size());
}

// Left edges are not stored but summed from the widths before the item, so a new width moves all
// later items at once. With widths 40 and 60, item 1 spans 40 to 100. The index must be valid.
RECT ItemRect(HWND window, const HeaderState& state, int index) {
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += state.items[static_cast<size_t>(i)].width;
    RECT client = user::ClientRect(window);
    return RECT{left, 0, left + state.items[static_cast<size_t>(index)].width, client.bottom};
}

// The item whose divider lies under x: the last one, where dividers meet.
int DividerAt(HWND window, const HeaderState& state, int x) {
    // With widths 50, 0 and 30 the right edges are 50, 50 and 80. For x = 52 both items 0 and 1
    // match, and since the loop runs on, the hidden item 1 wins.
    int found = -1;
    for (int i = 0; i < Count(state); ++i) {
        if (std::abs(ItemRect(window, state, i).right - x) <= kDividerZone)
            found = i;
    }
    return found;
}

int ItemAt(HWND window, const HeaderState& state, POINT p) {
    for (int i = 0; i < Count(state); ++i) {
        if (user::Contains(ItemRect(window, state, i), p))
            return i;
    }
    return -1;
}

// The send is synchronous, so `notify` and `changed` may live on the stack, and the parent may
// edit *changed before this returns. Without a parent the answer is 0, which callers asking for
// permission take as consent.
LRESULT Notify(HWND window, UINT code, int item, HDITEMW* changed) {
    NMHEADERW notify{};
    notify.hdr.hwndFrom = window;
    notify.hdr.idFrom = static_cast<UINT_PTR>(user::IdOf(window));
    notify.hdr.code = code;
    notify.iItem = item;
    notify.pitem = changed;
    HWND parent = GetParent(window);
    if (!parent)
        return 0;
    return SendMessageW(parent, WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
}

// Only the two justify bits count: HDF_STRING | HDF_RIGHT is 0x4001, which masks to 1 and gives
// DT_RIGHT.
UINT AlignmentOf(int format) {
    switch (format & HDF_JUSTIFYMASK) {
    case HDF_RIGHT:
        return DT_RIGHT;
    case HDF_CENTER:
        return DT_CENTER;
    default:
        return DT_LEFT;
    }
}

void Paint(HWND window, HeaderState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (!dc)
        return;
    RECT client = user::ClientRect(window);
    HGDIOBJ oldFont = SelectObject(dc, user::ControlFont(window));
    // Ends as the right edge of the last item. It is set before items of no width are skipped, and
    // stays 0 without items, so the whole row is then filled as one blank button.
    int right = 0;
    for (int i = 0; i < Count(state); ++i) {
        const HeaderItem& item = state.items[static_cast<size_t>(i)];
        RECT r = ItemRect(window, state, i);
        right = r.right;
        if (r.right <= r.left)
            continue;
        bool pressed = state.drag == Drag::Title && state.item == i && state.inside;
        if (item.format & HDF_OWNERDRAW) {
            DRAWITEMSTRUCT draw{};
            draw.CtlType = ODT_HEADER;
            draw.CtlID = static_cast<UINT>(user::IdOf(window));
            draw.itemID = static_cast<UINT>(i);
            draw.itemAction = ODA_DRAWENTIRE;
            draw.itemState = pressed ? ODS_SELECTED : 0;
            draw.hwndItem = window;
            draw.hDC = dc;
            draw.rcItem = r;
            draw.itemData = static_cast<ULONG_PTR>(item.param);
            // The parent may leave its own font, colours or clipping in the DC; restoring the
            // saved state keeps them away from the next items.
            int saved = SaveDC(dc);
            SendMessageW(GetParent(window), WM_DRAWITEM, draw.CtlID,
                         reinterpret_cast<LPARAM>(&draw));
            RestoreDC(dc, saved);
            continue;
        }
        user::DrawButtonFace(dc, r, pressed, false);
        RECT text{r.left + kTextMargin, r.top, r.right - kTextMargin, r.bottom};
        if (pressed)
            text = RECT{text.left + 1, text.top + 1, text.right + 1, text.bottom + 1};
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        if (text.right > text.left)
            DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text,
                      AlignmentOf(item.format) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX |
                          DT_END_ELLIPSIS);
    }
    if (right < client.right)
        user::DrawButtonFace(dc, RECT{right, 0, client.right, client.bottom}, false, false);
    SelectObject(dc, oldFont);
    EndPaint(window, &paint);
}

void CopyOut(const HeaderItem& item, HDITEMW& out) {
    if (out.mask & HDI_WIDTH)
        out.cxy = item.width;
    if (out.mask & HDI_FORMAT)
        out.fmt = item.format;
    if (out.mask & HDI_LPARAM)
        out.lParam = item.param;
    if (out.mask & HDI_IMAGE)
        out.iImage = item.image;
    if ((out.mask & HDI_TEXT) && out.pszText && out.cchTextMax > 0) {
        // One place is held back for the terminator: with cchTextMax 4, "Width" arrives as "Wid"
        // and a zero.
        size_t n = std::min(item.text.size(), static_cast<size_t>(out.cchTextMax - 1));
        std::copy_n(item.text.begin(), n, out.pszText);
        out.pszText[n] = 0;
    }
}

// Fields outside the mask keep their value, which for a new item is the HeaderItem default. A
// negative width becomes 0, and a null text pointer clears the title.
void CopyIn(const HDITEMW& in, HeaderItem& item) {
    if (in.mask & HDI_WIDTH)
        item.width = std::max(0, in.cxy);
    if (in.mask & HDI_FORMAT)
        item.format = in.fmt;
    if (in.mask & HDI_LPARAM)
        item.param = in.lParam;
    if (in.mask & HDI_IMAGE)
        item.image = in.iImage;
    if (in.mask & HDI_TEXT)
        item.text = in.pszText ? in.pszText : u"";
}

// A change asked for by message: asked and told like a drag's.
LRESULT SetItem(HWND window, HeaderState& state, int index, const HDITEMW* in) {
    if (!in || index < 0 || index >= Count(state))
        return FALSE;
    HDITEMW asked = *in;
    if (Notify(window, HDN_ITEMCHANGINGW, index, &asked))
        return FALSE;
    CopyIn(*in, state.items[static_cast<size_t>(index)]);
    Notify(window, HDN_ITEMCHANGEDW, index, &asked);
    InvalidateRect(window, nullptr, FALSE);
    return TRUE;
}

// Runs on each move while a divider is held. For an item starting at 100, x = 160 asks for a width
// of 60, and x = 90 is held at 0.
void DragDivider(HWND window, HeaderState& state, POINT p) {
    int left = ItemRect(window, state, state.item).left;
    HDITEMW asked{};
    asked.mask = HDI_WIDTH;
    asked.cxy = std::max(0, static_cast<int>(p.x) - left);
    if (Notify(window, HDN_ITEMCHANGINGW, state.item, &asked))
        return;
    // The width is read back from the struct the parent has seen, so a parent can limit it by
    // changing cxy instead of refusing the move.
    state.items[static_cast<size_t>(state.item)].width = asked.cxy;
    Notify(window, HDN_ITEMCHANGEDW, state.item, &asked);
    InvalidateRect(window, nullptr, FALSE);
}

void EndDrag(HWND window, HeaderState& state, bool lifted, POINT p) {
    // The drag is copied and cleared first because ReleaseCapture sends WM_CAPTURECHANGED to this
    // window before it returns. With `drag` already None that nested message does nothing;
    // otherwise the drag would end twice and the parent could be told twice.
    Drag drag = state.drag;
    int item = state.item;
    bool inside = state.inside;
    state.drag = Drag::None;
    state.item = -1;
    state.inside = false;
    if (GetCapture() == window)
        ReleaseCapture();
    InvalidateRect(window, nullptr, FALSE);
    // The item may have been deleted by message during the drag, so its index is checked before
    // its width is read.
    if (drag == Drag::Divider && item < Count(state)) {
        HDITEMW done{};
        done.mask = HDI_WIDTH;
        done.cxy = state.items[static_cast<size_t>(item)].width;
        Notify(window, HDN_ENDTRACKW, item, &done);
        return;
    }
    // A click needs a real lift over the title that was pressed; losing the capture or sliding off
    // ends the press without telling the parent.
    if (drag == Drag::Title && lifted && inside && ItemAt(window, state, p) == item)
        Notify(window, HDN_ITEMCLICKW, item, nullptr);
}

} // namespace

// Measures in a memory DC, so it works outside WM_PAINT, with the control's own font selected for
// LineHeight. A line of 14 pixels gives a header of 20.
int HeaderHeight(HWND header) {
    if (user::StyleOf(header) & HDS_HIDDEN)
        return 0;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, user::ControlFont(header));
    int height = user::LineHeight(dc) + 6;
    SelectObject(dc, old);
    DeleteDC(dc);
    return height;
}

LRESULT CALLBACK HeaderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = user::StateOrCreate<HeaderState>(window);
    LRESULT result = 0;
    if (user::HandleCommonMessage(window, message, wParam, lParam, &result))
        return result;
    // Read as signed, so a caller's -1 is seen as negative and refused. For mouse messages wParam
    // holds key flags, and `index` is not used.
    int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case WM_PAINT:
        Paint(window, *state);
        return 0;
    case HDM_GETITEMCOUNT:
        return Count(*state);
    case HDM_INSERTITEMW: {
        auto* in = reinterpret_cast<const HDITEMW*>(lParam);
        if (!in || index < 0)
            return -1;
        HeaderItem item;
        CopyIn(*in, item);
        // An index past the end appends: with 3 items, asking for 10 inserts at 3 and returns 3.
        index = std::min(index, Count(*state));
        state->items.insert(state->items.begin() + index, std::move(item));
        InvalidateRect(window, nullptr, FALSE);
        return index;
    }
    case HDM_DELETEITEM:
        if (index < 0 || index >= Count(*state))
            return FALSE;
        state->items.erase(state->items.begin() + index);
        InvalidateRect(window, nullptr, FALSE);
        return TRUE;
    case HDM_GETITEMW: {
        auto* out = reinterpret_cast<HDITEMW*>(lParam);
        if (!out || index < 0 || index >= Count(*state))
            return FALSE;
        CopyOut(state->items[static_cast<size_t>(index)], *out);
        return TRUE;
    }
    case HDM_SETITEMW:
        return SetItem(window, *state, index, reinterpret_cast<const HDITEMW*>(lParam));
    case HDM_GETITEMRECT:
        if (index < 0 || index >= Count(*state) || !lParam)
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = ItemRect(window, *state, index);
        return TRUE;
    case HDM_HITTEST: {
        auto* hit = reinterpret_cast<HDHITTESTINFO*>(lParam);
        if (!hit)
            return -1;
        // Dividers are tried before titles, as for a press, so the hit test names the item a press
        // there would take. Only x counts for a divider.
        int divider = DividerAt(window, *state, hit->pt.x);
        hit->iItem = divider >= 0 ? divider : ItemAt(window, *state, hit->pt);
        hit->flags = divider >= 0 ? HHT_ONDIVIDER : hit->iItem >= 0 ? HHT_ONHEADER : HHT_NOWHERE;
        return hit->iItem;
    }
    case HDM_LAYOUT: {
        auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
        if (!layout || !layout->prc || !layout->pwpos)
            return FALSE;
        // The position is taken from the area's old top before that top moves down. With a top of
        // 0 and a height of 20, the header gets y 0 and the list below starts at 20. The window is
        // not moved here; the caller applies *pwpos.
        int height = HeaderHeight(window);
        RECT& area = *layout->prc;
        *layout->pwpos =
            WINDOWPOS{window, nullptr, area.left, area.top, area.right - area.left, height, 0};
        area.top += height;
        return TRUE;
    }
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click in a class with CS_DBLCLKS;
    // handling it as a press keeps fast taps from being lost.
    case WM_LBUTTONDBLCLK: {
        POINT p = user::PointOf(lParam);
        int divider = DividerAt(window, *state, p.x);
        if (divider >= 0) {
            HDITEMW current{};
            current.mask = HDI_WIDTH;
            current.cxy = state->items[static_cast<size_t>(divider)].width;
            // A nonzero answer refuses the drag before any state is set, so the moves and the lift
            // that follow are ignored.
            if (Notify(window, HDN_BEGINTRACKW, divider, &current))
                return 0;
            state->drag = Drag::Divider;
            state->item = divider;
        } else {
            int item = ItemAt(window, *state, p);
            if (item < 0)
                return 0;
            state->drag = Drag::Title;
            state->item = item;
            state->inside = true;
            InvalidateRect(window, nullptr, FALSE);
        }
        // With the capture, moves and the lift still arrive after the stylus leaves this narrow
        // row.
        SetCapture(window);
        return 0;
    }
    case WM_MOUSEMOVE: {
        POINT p = user::PointOf(lParam);
        if (state->drag == Drag::Divider) {
            DragDivider(window, *state, p);
        } else if (state->drag == Drag::Title) {
            bool inside = ItemAt(window, *state, p) == state->item;
            if (inside != state->inside) {
                state->inside = inside;
                InvalidateRect(window, nullptr, FALSE);
            }
        }
        return 0;
    }
    case WM_LBUTTONUP:
        if (state->drag != Drag::None)
            EndDrag(window, *state, true, user::PointOf(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        // Capture lost to another window ends the drag without a click; the point is not looked at
        // because `lifted` is false. A divider drag still reports HDN_ENDTRACKW, with the width
        // reached so far.
        if (state->drag != Drag::None)
            EndDrag(window, *state, false, POINT{-1, -1});
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace hh::commctrl
