// The list view's own vertical scroll bar, along its right edge below the header whenever the
// rows do not fit: the arrows move one row, the track a page, and the thumb follows the stylus.
#include "platform/commctrl/ListViewState.h"

#include <algorithm>

namespace hh::commctrl {
namespace {

constexpr int kScrollWidth = 13;
constexpr int kMinThumb = 8;

struct BarParts {
    RECT area{};
    RECT up{};
    RECT down{};
    RECT thumb{};  // empty when the track is too short for one
    int track = 0; // the track's height between the arrows
    int range = 0; // the top indexes the thumb runs over
};

// Works out the bar afresh from the current state, so painting and input agree on where the parts
// are. It doesn't ask whether the bar is shown; callers check HasScrollBar or have a drag going.
BarParts PartsOf(HWND window, ListViewState& state) {
    BarParts parts;
    RECT inner = InnerArea(window);
    parts.area =
        RECT{inner.right - kScrollWidth, RowsTop(window, state), inner.right, inner.bottom};
    int height = parts.area.bottom - parts.area.top;
    // On a short bar the arrows share the height: 20 pixels give two arrows of 10 and no track.
    int arrow = std::min(kScrollWidth, height / 2);
    parts.up = RECT{parts.area.left, parts.area.top, parts.area.right, parts.area.top + arrow};
    parts.down =
        RECT{parts.area.left, parts.area.bottom - arrow, parts.area.right, parts.area.bottom};
    parts.track = height - 2 * arrow;
    int page = RowsPerPage(window, state);
    parts.range = std::max(0, state.Count() - page);
    // Returning here also keeps a zero range out of the division below. A range above zero means
    // there are more rows than a page, so Count() isn't zero either.
    if (parts.track < kMinThumb || parts.range == 0)
        return parts;
    int thumb = std::max(kMinThumb, parts.track * page / state.Count());
    // With a track of 100, 10 of 50 rows on a page and top 20, the thumb is 20 high, the range 40,
    // and it starts 80 * 20 / 40 = 40 below the up arrow. At top 40 it touches the down arrow.
    int y = parts.up.bottom + (parts.track - thumb) * state.top / parts.range;
    parts.thumb = RECT{parts.area.left, y, parts.area.right, y + thumb};
    return parts;
}

// The top index that puts the thumb's top at y.
int TopForThumbAt(const BarParts& parts, int y) {
    int thumb = parts.thumb.bottom - parts.thumb.top;
    int span = std::max(1, parts.track - thumb);
    int offset = std::clamp(y - static_cast<int>(parts.up.bottom), 0, span);
    // Reverses the thumb placement in PartsOf, rounding to the nearest row. With a span of 80 and
    // a range of 40, an offset of 41 gives (1640 + 40) / 80 = 21. The clamp keeps a stylus dragged
    // past either end at the first or last top index.
    return (offset * parts.range + span / 2) / span;
}

} // namespace

bool HasScrollBar(HWND window, ListViewState& state) {
    if (user::StyleOf(window) & LVS_NOSCROLL)
        return false;
    return state.Count() > RowsPerPage(window, state);
}

int ScrollBarWidth(HWND window, ListViewState& state) {
    return HasScrollBar(window, state) ? kScrollWidth : 0;
}

void PaintScrollBar(HWND window, ListViewState& state, HDC dc) {
    if (!HasScrollBar(window, state))
        return;
    BarParts parts = PartsOf(window, state);
    user::FillTrack(dc, parts.area, GetSysColorBrush(COLOR_SCROLLBAR));
    user::DrawButtonFace(dc, parts.up, false, false);
    user::DrawButtonFace(dc, parts.down, false, false);
    user::DrawArrow(dc, parts.up, user::Arrow::Up, GetSysColor(COLOR_BTNTEXT));
    user::DrawArrow(dc, parts.down, user::Arrow::Down, GetSysColor(COLOR_BTNTEXT));
    if (parts.thumb.bottom > parts.thumb.top)
        user::DrawButtonFace(dc, parts.thumb, false, false);
}

// Returns true when the message belonged to the bar and must go no further. A thumbGrip of zero or
// more means a drag is under way.
bool ScrollBarInput(HWND window, ListViewState& state, UINT message, LPARAM lParam) {
    POINT p = user::PointOf(lParam);
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        if (!HasScrollBar(window, state))
            return false;
        BarParts parts = PartsOf(window, state);
        if (!user::Contains(parts.area, p))
            return false;
        int page = RowsPerPage(window, state);
        if (user::Contains(parts.up, p)) {
            SetTop(window, state, state.top - 1);
        } else if (user::Contains(parts.down, p)) {
            SetTop(window, state, state.top + 1);
        } else if (user::Contains(parts.thumb, p)) {
            // Remembers how far down the thumb it was taken hold of, so the thumb doesn't jump to
            // put its top under the stylus. The capture keeps the moves coming when the stylus
            // leaves the list.
            state.thumbGrip = p.y - parts.thumb.top;
            SetCapture(window);
        } else {
            SetTop(window, state, state.top + (p.y < parts.thumb.top ? -page : page));
        }
        return true;
    }
    if (state.thumbGrip < 0)
        return false;
    if (message == WM_MOUSEMOVE) {
        SetTop(window, state, TopForThumbAt(PartsOf(window, state), p.y - state.thumbGrip));
        return true;
    }
    if (message == WM_LBUTTONUP || message == WM_CAPTURECHANGED) {
        // Cleared before ReleaseCapture, whose WM_CAPTURECHANGED then finds no drag left to end.
        // When the capture was lost to another window, there is nothing to release.
        state.thumbGrip = -1;
        if (message == WM_LBUTTONUP && GetCapture() == window)
            ReleaseCapture();
        return true;
    }
    return false;
}

} // namespace hh::commctrl
