// The trackbar: a thumb on a channel. A tap on the thumb drags it (TB_THUMBTRACK as it moves,
// TB_THUMBPOSITION where it is let go); a tap beside it moves it a page towards the tap. Every
// press ends with TB_ENDTRACK (SB_ENDSCROLL) when the stylus lifts, also when the stylus was
// already lifted before the trackbar saw the press (a tap-and-hold check ran first). The
// reports go to the parent as WM_VSCROLL for a vertical trackbar, WM_HSCROLL otherwise.
#include "platform/commctrl/CommonControlsInternal.h"
#include "platform/user/WindowManager.h"

#include <algorithm>

namespace hh::commctrl {
namespace {

using namespace hh::user;

constexpr int kThumbLength = 10;
constexpr int kChannelWidth = 4;

// low <= high holds from the defaults on, because SetRange is the one place that changes either,
// and the std::clamp calls on pos rely on it. dragging is set only together with pressed, and
// EndPress clears both.
struct TrackbarState : ControlState {
    int low = 0;
    int high = 100;
    int pos = 0;
    int page = 20;
    int line = 1;
    bool dragging = false;
    bool pressed = false;
    int grabOffset = 0;
};

bool IsVertical(HWND window) {
    return (StyleOf(window) & TBS_VERT) != 0;
}

int Length(HWND window) {
    RECT r = ClientRect(window);
    return IsVertical(window) ? r.bottom : r.right;
}

int Thickness(HWND window) {
    RECT r = ClientRect(window);
    return IsVertical(window) ? r.right : r.bottom;
}

// Where along the bar the thumb starts for a position.
int ThumbStart(HWND window, const TrackbarState& state, int pos) {
    int room = std::max(0, Length(window) - kThumbLength);
    int span = state.high - state.low;
    if (span <= 0)
        return 0;
    // Scales the part of the range below pos to the room the thumb can travel. A bar 60 long
    // leaves 50, so in a range of 0 to 10 position 3 starts at 15.
    return room * (pos - state.low) / span;
}

// The inverse of ThumbStart, rounded to the nearest position by adding room / 2. With 50 of room
// and a range of 0 to 10, a start of 12 gives 145 / 50 = 2 and a start of 13 gives 155 / 50 = 3.
// The clamp stops a drag past either end at low or high.
int PosAt(HWND window, const TrackbarState& state, int thumbStart) {
    int room = Length(window) - kThumbLength;
    int span = state.high - state.low;
    if (room <= 0 || span <= 0)
        return state.low;
    int offset = std::clamp(thumbStart, 0, room);
    return state.low + (offset * span + room / 2) / room;
}

RECT Along(HWND window, int from, int to, int acrossFrom, int acrossTo) {
    if (IsVertical(window))
        return RECT{acrossFrom, from, acrossTo, to};
    return RECT{from, acrossFrom, to, acrossTo};
}

void Paint(HWND window, const TrackbarState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (!dc)
        return;
    RECT client = ClientRect(window);
    HBRUSH brush = ControlColours(window, dc, WM_CTLCOLORSTATIC);
    FillRect(dc, &client, brush);
    int thickness = Thickness(window);
    int middle = thickness / 2;
    // Inset by half a thumb at both ends, so the channel covers exactly the travel of the thumb's
    // middle.
    RECT channel = Along(window, kThumbLength / 2, Length(window) - kThumbLength / 2,
                         middle - kChannelWidth / 2, middle + kChannelWidth / 2);
    FillSolid(dc, channel, GetSysColor(COLOR_WINDOW));
    DrawFrame(dc, channel, GetSysColor(COLOR_BTNSHADOW));
    int start = ThumbStart(window, state, state.pos);
    RECT thumb = Along(window, start, start + kThumbLength, 2, thickness - 2);
    DrawButtonFace(dc, thumb, state.dragging, false);
    EndPaint(window, &paint);
}

// The position shares wParam with the code and is cut to 16 bits; TBM_GETPOS returns the full
// value. SendMessageW comes back after the parent's handler has run, so callers update the state
// before they call this.
void Tell(HWND window, WORD code, int pos) {
    HWND parent = GetParent(window);
    if (!parent)
        return;
    SendMessageW(parent, IsVertical(window) ? WM_VSCROLL : WM_HSCROLL,
                 MAKEWPARAM(code, static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(window));
}

void MoveTo(HWND window, TrackbarState& state, int pos) {
    pos = std::clamp(pos, state.low, state.high);
    if (pos == state.pos)
        return;
    state.pos = pos;
    InvalidateRect(window, nullptr, FALSE);
}

void EndPress(HWND window, TrackbarState& state, bool lifted) {
    if (!state.pressed)
        return;
    bool dragged = state.dragging;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back into TrackbarProc. The
    // nested EndPress then stops at the pressed check; otherwise the parent would hear the end of
    // the press twice.
    state.pressed = false;
    state.dragging = false;
    if (GetCapture() == window)
        ReleaseCapture();
    InvalidateRect(window, nullptr, FALSE);
    // A drag cut short by losing the capture sends no TB_THUMBPOSITION, though pos stays where the
    // last move put it.
    if (dragged && lifted)
        Tell(window, TB_THUMBPOSITION, state.pos);
    Tell(window, TB_ENDTRACK, 0);
}

void Press(HWND window, TrackbarState& state, POINT p) {
    // An empty range leaves nowhere to move, so the press is ignored and nothing is reported.
    if (state.high <= state.low)
        return;
    int at = IsVertical(window) ? p.y : p.x;
    int start = ThumbStart(window, state, state.pos);
    state.pressed = true;
    SetCapture(window);
    if (at >= start && at < start + kThumbLength) {
        state.dragging = true;
        // Keeps the gripped point under the stylus. Gripped at 46 with the thumb starting at 40, a
        // move to 56 asks for a start of 50; without the offset the thumb would jump by 6.
        state.grabOffset = at - start;
        InvalidateRect(window, nullptr, FALSE);
    } else if (at < start) {
        // MoveTo clamps, so from 10 with a page of 20 and a low of 0 the thumb lands on 0. The
        // report goes out even when pos could not move.
        MoveTo(window, state, state.pos - state.page);
        Tell(window, TB_PAGEUP, 0);
    } else {
        MoveTo(window, state, state.pos + state.page);
        Tell(window, TB_PAGEDOWN, 0);
    }
    // A tap-and-hold check in the press may have seen the stylus lift already.
    if (!hh::IsStylusDown())
        EndPress(window, state, true);
}

void Drag(HWND window, TrackbarState& state, POINT p) {
    if (!state.dragging)
        return;
    int at = IsVertical(window) ? p.y : p.x;
    int pos = PosAt(window, state, at - state.grabOffset);
    if (pos == state.pos)
        return;
    MoveTo(window, state, pos);
    Tell(window, TB_THUMBTRACK, state.pos);
}

void SetRange(HWND window, TrackbarState& state, int low, int high, bool redraw) {
    state.low = low;
    state.high = std::max(low, high);
    state.pos = std::clamp(state.pos, state.low, state.high);
    // A range change resets the page to a fifth of the span, so a TBM_SETPAGESIZE has to follow it
    // to last. 0 to 50 gives 10; 0 to 3 gives 0, raised to 1.
    state.page = std::max(1, (state.high - state.low) / 5);
    if (redraw)
        InvalidateRect(window, nullptr, FALSE);
}

} // namespace

LRESULT CALLBACK TrackbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = StateOrCreate<TrackbarState>(window);
    LRESULT result = 0;
    if (HandleCommonMessage(window, message, wParam, lParam, &result))
        return result;
    switch (message) {
    case WM_PAINT:
        Paint(window, *state);
        return 0;
    case WM_LBUTTONDOWN:
    // The second of two quick taps arrives as a double click and must page or drag like the first.
    case WM_LBUTTONDBLCLK:
        Press(window, *state, PointOf(lParam));
        return 0;
    case WM_MOUSEMOVE:
        Drag(window, *state, PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        EndPress(window, *state, true);
        return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window gaining the capture, so the press ends only when that is not this
        // trackbar.
        if (reinterpret_cast<HWND>(lParam) != window)
            EndPress(window, *state, false);
        return 0;
    case TBM_GETPOS:
        return state->pos;
    case TBM_GETRANGEMIN:
        return state->low;
    case TBM_GETRANGEMAX:
        return state->high;
    case TBM_SETPOS: {
        int pos = std::clamp(static_cast<int>(lParam), state->low, state->high);
        state->pos = pos;
        if (wParam)
            InvalidateRect(window, nullptr, FALSE);
        return 0;
    }
    case TBM_SETRANGE:
        // The casts to short keep the sign of a packed limit: 0xFFF6 becomes -10, not 65526.
        SetRange(window, *state, static_cast<short>(LOWORD(lParam)),
                 static_cast<short>(HIWORD(lParam)), wParam != 0);
        return 0;
    case TBM_SETRANGEMIN:
        SetRange(window, *state, static_cast<int>(lParam), state->high, wParam != 0);
        return 0;
    case TBM_SETRANGEMAX:
        SetRange(window, *state, state->low, static_cast<int>(lParam), wParam != 0);
        return 0;
    case TBM_SETPAGESIZE: {
        int previous = state->page;
        state->page = std::max(1, static_cast<int>(lParam));
        return previous;
    }
    case TBM_GETPAGESIZE:
        return state->page;
    case TBM_SETLINESIZE: {
        int previous = state->line;
        state->line = std::max(1, static_cast<int>(lParam));
        return previous;
    }
    case TBM_GETLINESIZE:
        return state->line;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace hh::commctrl
