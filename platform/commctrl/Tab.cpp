// The tab control: a row of tabs along its top over a framed page. A tap on a tab other than
// the current one asks the parent (TCN_SELCHANGING; nonzero keeps the current tab), selects it
// and tells the parent (TCN_SELCHANGE). Selecting by message (TCM_SETCURSEL) tells nobody.
#include "platform/commctrl/CommonControlsInternal.h"

#include <algorithm>
#include <string>
#include <vector>

namespace hh::commctrl {
namespace {

using namespace hh::user;

// Goes once into the height of a tab and twice, left and right, into its width.
constexpr int kTabPadding = 6;

// image and data are only kept for the program to read back; Paint draws the text alone.
struct TabItem {
    std::u16string text;
    int image = -1;
    LPARAM data = 0;
};

// current is an index into items, or -1 exactly while there are no tabs.
struct TabState : ControlState {
    std::vector<TabItem> items;
    int current = -1;
};

int Count(const TabState& state) {
    return static_cast<int>(state.items.size());
}

// The y at which the page begins, which is also the bottom of the tabs: TabRects must compute the
// same height. A memory DC is enough for measuring, so this works outside WM_PAINT too. A line
// height of 16 gives 22.
int TabHeight(HWND window) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, ControlFont(window));
    int height = LineHeight(dc) + kTabPadding;
    SelectObject(dc, old);
    DeleteDC(dc);
    return height;
}

// The rectangles of the tabs, left to right.
std::vector<RECT> TabRects(HWND window, const TabState& state) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, ControlFont(window));
    int height = LineHeight(dc) + kTabPadding;
    // One rectangle per item, at the item's own index; Paint, Tap and TCM_GETITEMRECT rely on
    // that. Texts 30 and 20 wide give tabs from 2 to 44 and from 44 to 76. The 2 pixels left free
    // at the left and the top are where the current tab grows.
    std::vector<RECT> rects;
    int x = 2;
    for (const auto& item : state.items) {
        SIZE size{};
        GetTextExtentPoint32W(dc, item.text.c_str(), static_cast<int>(item.text.size()), &size);
        int width = size.cx + 2 * kTabPadding;
        rects.push_back(RECT{x, 2, x + width, height});
        x += width;
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return rects;
}

void Paint(HWND window, const TabState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (!dc)
        return;
    RECT client = ClientRect(window);
    HBRUSH brush = ControlColours(window, dc, WM_CTLCOLORSTATIC);
    FillRect(dc, &client, brush);
    int height = TabHeight(window);
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    // The page: a raised frame below the tabs.
    RECT page{0, height, client.right, client.bottom};
    if (page.bottom > page.top) {
        DrawFrame(dc, page, frame);
        FillSolid(dc, RECT{1, height + 1, client.right - 1, height + 2}, light);
    }
    HGDIOBJ oldFont = SelectObject(dc, ControlFont(window));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    std::vector<RECT> rects = TabRects(window, state);
    for (int i = 0; i < Count(state); ++i) {
        RECT r = rects[static_cast<size_t>(i)];
        bool current = i == state.current;
        // The current tab stands out by 2 pixels at the sides and the top. Its bottom goes one row
        // further down, over the top line of the page's frame, so that the tab and the page look
        // joined. The page must therefore be drawn before the tabs.
        if (current)
            r = RECT{r.left - 2, r.top - 2, r.right + 2, r.bottom + 1};
        FillSolid(dc, RECT{r.left, r.top, r.right, r.bottom}, GetSysColor(COLOR_BTNFACE));
        FillSolid(dc, RECT{r.left, r.top, r.right, r.top + 1}, frame);
        FillSolid(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, frame);
        FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, frame);
        FillSolid(dc, RECT{r.left + 1, r.top + 1, r.right - 1, r.top + 2}, light);
        FillSolid(dc, RECT{r.right - 2, r.top + 1, r.right - 1, r.bottom}, dark);
        const std::u16string& text = state.items[static_cast<size_t>(i)].text;
        RECT label = r;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &label,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, oldFont);
    EndPaint(window, &paint);
}

// Takes over only the fields named in the mask and leaves the others, so it serves both a new item
// and a change to an existing one. The text is copied; a null text pointer keeps the old text.
void FillItem(TabItem& item, const TCITEMW& in) {
    if ((in.mask & TCIF_TEXT) && in.pszText)
        item.text = in.pszText;
    if (in.mask & TCIF_IMAGE)
        item.image = in.iImage;
    if (in.mask & TCIF_PARAM)
        item.data = in.lParam;
}

BOOL CopyItem(const TabItem& item, TCITEMW& out) {
    if ((out.mask & TCIF_TEXT) && out.pszText && out.cchTextMax > 0) {
        // cchTextMax counts the terminator: with room for 5, a text of 10 characters comes back as
        // its first 4 and a zero.
        size_t n = std::min(item.text.size(), static_cast<size_t>(out.cchTextMax - 1));
        std::copy_n(item.text.begin(), n, out.pszText);
        out.pszText[n] = u'\0';
    }
    if (out.mask & TCIF_IMAGE)
        out.iImage = item.image;
    if (out.mask & TCIF_PARAM)
        out.lParam = item.data;
    return TRUE;
}

void Tap(HWND window, TabState& state, POINT p) {
    std::vector<RECT> rects = TabRects(window, state);
    for (int i = 0; i < Count(state); ++i) {
        if (!Contains(rects[static_cast<size_t>(i)], p))
            continue;
        // A tap on the current tab sends no notification at all.
        if (i == state.current)
            return;
        // Asked while current still holds the old tab, so the parent can read and store the page
        // it is leaving.
        if (SendNotify(window, TCN_SELCHANGING) != 0)
            return;
        // Set before TCN_SELCHANGE goes out: a parent that asks TCM_GETCURSEL while handling it
        // gets the new tab.
        state.current = i;
        InvalidateRect(window, nullptr, FALSE);
        SendNotify(window, TCN_SELCHANGE);
        return;
    }
}

} // namespace

LRESULT CALLBACK TabProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = StateOrCreate<TabState>(window);
    LRESULT result = 0;
    if (HandleCommonMessage(window, message, wParam, lParam, &result))
        return result;
    // Worked out for every message, but wParam is a tab index only in the TCM_ cases that use
    // these two.
    int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    bool valid = index >= 0 && index < Count(*state);
    switch (message) {
    case WM_PAINT:
        Paint(window, *state);
        return 0;
    case WM_LBUTTONDOWN:
        Tap(window, *state, PointOf(lParam));
        return 0;
    case TCM_GETITEMCOUNT:
        return Count(*state);
    case TCM_INSERTITEMW: {
        auto* in = reinterpret_cast<const TCITEMW*>(lParam);
        if (!in || index < 0)
            return -1;
        // An index past the end appends: 99 with three tabs becomes 3.
        index = std::min(index, Count(*state));
        TabItem item;
        FillItem(item, *in);
        state->items.insert(state->items.begin() + index, std::move(item));
        // Keeps the same tab selected when it moves right: with tab 1 current, an insertion at 0
        // makes it tab 2.
        if (state->current >= index)
            ++state->current;
        // The first tab put into an empty control becomes the current one, with no notification.
        if (state->current < 0)
            state->current = 0;
        InvalidateRect(window, nullptr, FALSE);
        return index;
    }
    case TCM_SETITEMW:
        if (!valid || !lParam)
            return FALSE;
        FillItem(state->items[static_cast<size_t>(index)], *reinterpret_cast<TCITEMW*>(lParam));
        InvalidateRect(window, nullptr, FALSE);
        return TRUE;
    case TCM_GETITEMW:
        if (!valid || !lParam)
            return FALSE;
        return CopyItem(state->items[static_cast<size_t>(index)],
                        *reinterpret_cast<TCITEMW*>(lParam));
    case TCM_DELETEITEM:
        if (!valid)
            return FALSE;
        state->items.erase(state->items.begin() + index);
        // Removing the last tab while it is current selects the new last one; when no tab is left
        // this gives -1.
        if (state->current >= Count(*state))
            state->current = Count(*state) - 1;
        InvalidateRect(window, nullptr, FALSE);
        return TRUE;
    case TCM_DELETEALLITEMS:
        state->items.clear();
        state->current = -1;
        InvalidateRect(window, nullptr, FALSE);
        return TRUE;
    case TCM_GETCURSEL:
        return state->current;
    case TCM_SETCURSEL: {
        // A bad index changes nothing, so -1 cannot be used to clear the selection.
        if (!valid)
            return -1;
        int previous = state->current;
        state->current = index;
        InvalidateRect(window, nullptr, FALSE);
        return previous;
    }
    case TCM_GETITEMRECT: {
        std::vector<RECT> rects = TabRects(window, *state);
        if (!valid || !lParam)
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = rects[static_cast<size_t>(index)];
        return TRUE;
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace hh::commctrl
