// The up-down control: two arrow buttons. A tap on one asks the parent first (UDN_DELTAPOS with
// the position and the step; a nonzero answer keeps the position), then moves the position one
// step towards the range's upper end (the up or right arrow) or its lower end, reports it with
// WM_VSCROLL (WM_HSCROLL for UDS_HORZ) SB_THUMBPOSITION and, with UDS_SETBUDDYINT, writes it
// into the buddy window. The range runs from 100 down to 0 until a program sets it, so the up
// and right arrows step by -1. Lifting the stylus ends the press with SB_ENDSCROLL.
#include "platform/commctrl/CommonControlsInternal.h"

#include <algorithm>
#include <string>

namespace hh::commctrl {
namespace {

using namespace hh::user;

// Names an arrow by its role, not by where it points: with UDS_HORZ, Up is the right half and Down
// the left. user::Arrow is a separate type that holds the drawn direction.
enum class Arrow { None, Up, Down };

// lower and upper are the two ends as the program gave them, so lower may be the larger number, as
// it is by default. Code that needs an ordered pair takes their min and max.
struct UpDownState : ControlState {
    int lower = 100;
    int upper = 0;
    int pos = 0;
    HWND buddy = nullptr;
    bool buddyLooked = false;
    Arrow pressed = Arrow::None;
};

bool IsHorizontal(HWND window) {
    return (StyleOf(window) & UDS_HORZ) != 0;
}

// The up (or right) arrow's half and the down (or left) arrow's half.
RECT ArrowRect(HWND window, Arrow arrow) {
    RECT r = ClientRect(window);
    if (IsHorizontal(window)) {
        int middle = r.right / 2;
        return arrow == Arrow::Up ? RECT{middle, 0, r.right, r.bottom}
                                  : RECT{0, 0, middle, r.bottom};
    }
    int middle = r.bottom / 2;
    return arrow == Arrow::Up ? RECT{0, 0, r.right, middle} : RECT{0, middle, r.right, r.bottom};
}

void Paint(HWND window, const UpDownState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (!dc)
        return;
    bool horizontal = IsHorizontal(window);
    bool enabled = !(StyleOf(window) & WS_DISABLED);
    COLORREF colour = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    for (Arrow arrow : {Arrow::Up, Arrow::Down}) {
        RECT r = ArrowRect(window, arrow);
        DrawButtonFace(dc, r, state.pressed == arrow, false);
        user::Arrow direction = arrow == Arrow::Up
                                    ? (horizontal ? user::Arrow::Right : user::Arrow::Up)
                                    : (horizontal ? user::Arrow::Left : user::Arrow::Down);
        DrawArrow(dc, r, direction, colour);
    }
    EndPaint(window, &paint);
}

// The search for a neighbour runs at most once, on first need, and its result is kept even when it
// is null. A buddy that is already set is never replaced by the search.
HWND Buddy(HWND window, UpDownState& state) {
    if (!state.buddyLooked) {
        state.buddyLooked = true;
        if (!state.buddy && (StyleOf(window) & UDS_AUTOBUDDY))
            state.buddy = GetWindow(window, GW_HWNDPREV);
    }
    return state.buddy;
}

void Tell(HWND window, WORD code, int pos) {
    HWND parent = GetParent(window);
    if (!parent)
        return;
    // The position has only 16 bits in this message, so -1 reaches the parent as 65535 and must be
    // read back as a signed short.
    SendMessageW(parent, IsHorizontal(window) ? WM_HSCROLL : WM_VSCROLL,
                 MAKEWPARAM(code, static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(window));
}

void WriteBuddy(HWND window, UpDownState& state) {
    HWND buddy = Buddy(window, state);
    if (!buddy || !(StyleOf(window) & UDS_SETBUDDYINT))
        return;
    std::u16string text;
    // std::to_string yields only ASCII digits and a minus sign, so widening each char gives
    // correct UTF-16.
    for (char c : std::to_string(state.pos))
        text.push_back(static_cast<char16_t>(c));
    SetWindowTextW(buddy, text.c_str());
}

void Step(HWND window, UpDownState& state, Arrow arrow) {
    int towardsUpper = state.upper >= state.lower ? 1 : -1;
    int delta = arrow == Arrow::Up ? towardsUpper : -towardsUpper;
    NMUPDOWN change{};
    change.iPos = state.pos;
    change.iDelta = delta;
    // Asked before anything changes, so a refusal leaves the position, the buddy and the scroll
    // message untouched.
    if (SendNotify(window, UDN_DELTAPOS, &change.hdr) != 0)
        return;
    int low = std::min(state.lower, state.upper);
    int high = std::max(state.lower, state.upper);
    // The step is read back from the structure, so a parent that rewrote iDelta while handling the
    // notification sets the distance moved.
    int pos = state.pos + change.iDelta;
    // Wrapping lands on the opposite end whatever the overshoot: in the default range, 0 stepped
    // by -1 becomes 100, and 98 moved by 5 becomes 0, not 3. Without UDS_WRAP the clamp below
    // holds the position at the end.
    if (StyleOf(window) & UDS_WRAP) {
        if (pos > high)
            pos = low;
        else if (pos < low)
            pos = high;
    }
    state.pos = std::clamp(pos, low, high);
    WriteBuddy(window, state);
    Tell(window, SB_THUMBPOSITION, state.pos);
}

void Release(HWND window, UpDownState& state) {
    if (state.pressed == Arrow::None)
        return;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back into this function; the
    // check above then returns, so SB_ENDSCROLL goes out once per press.
    state.pressed = Arrow::None;
    if (GetCapture() == window)
        ReleaseCapture();
    InvalidateRect(window, nullptr, FALSE);
    Tell(window, SB_ENDSCROLL, state.pos);
}

} // namespace

LRESULT CALLBACK UpDownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = StateOrCreate<UpDownState>(window);
    LRESULT result = 0;
    if (HandleCommonMessage(window, message, wParam, lParam, &result))
        return result;
    switch (message) {
    case WM_PAINT:
        Paint(window, *state);
        return 0;
    case WM_LBUTTONDOWN:
    // In a window class that receives double clicks, the second of two quick taps arrives as this
    // message, and it must step as well.
    case WM_LBUTTONDBLCLK: {
        POINT p = PointOf(lParam);
        Arrow arrow = Contains(ArrowRect(window, Arrow::Up), p) ? Arrow::Up : Arrow::Down;
        state->pressed = arrow;
        // Capture brings the button-up here even when the stylus lifts outside the control.
        SetCapture(window);
        InvalidateRect(window, nullptr, FALSE);
        Step(window, *state, arrow);
        return 0;
    }
    case WM_LBUTTONUP:
        Release(window, *state);
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != window)
            Release(window, *state);
        return 0;
    case UDM_SETRANGE:
        // The low word is the upper end and the high word the lower, both signed: 0xFFF6 means
        // -10. The position is not adjusted until the next step or UDM_SETPOS clamps it.
        state->upper = static_cast<short>(LOWORD(lParam));
        state->lower = static_cast<short>(HIWORD(lParam));
        return 0;
    case UDM_SETRANGE32:
        state->lower = static_cast<int>(static_cast<INT_PTR>(wParam));
        state->upper = static_cast<int>(lParam);
        return 0;
    case UDM_GETRANGE:
        return MAKELPARAM(static_cast<DWORD>(state->upper) & 0xFFFF,
                          static_cast<DWORD>(state->lower) & 0xFFFF);
    case UDM_GETRANGE32:
        // Either pointer may be null when the caller wants only one end.
        if (wParam)
            *reinterpret_cast<int*>(wParam) = state->lower;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = state->upper;
        return 0;
    case UDM_SETPOS: {
        int previous = state->pos;
        // The ends are sorted first because std::clamp requires low <= high, which the default
        // range of 100 to 0 would break. The parent is not told of a position set this way.
        state->pos = std::clamp<int>(static_cast<short>(LOWORD(lParam)),
                                     std::min(state->lower, state->upper),
                                     std::max(state->lower, state->upper));
        WriteBuddy(window, *state);
        return previous;
    }
    case UDM_GETPOS:
        return static_cast<WORD>(state->pos);
    case UDM_SETBUDDY: {
        // Looking up the old buddy first also marks the search as done, so a null buddy set here
        // stays null even with UDS_AUTOBUDDY.
        HWND previous = Buddy(window, *state);
        state->buddy = reinterpret_cast<HWND>(wParam);
        return reinterpret_cast<LRESULT>(previous);
    }
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(Buddy(window, *state));
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace hh::commctrl
