// The progress bar: a framed well filled from the left in the highlight colour by the part of
// its range that the position has reached (0 to 100 until a program sets another range).
#include "platform/commctrl/CommonControlsInternal.h"

#include <algorithm>

namespace hh::commctrl {
namespace {

using namespace hh::user;

// At all times low <= high and pos lies between them: the defaults meet this, and only MoveTo and
// SetRange change these three. step has no such limit: with zero PBM_STEPIT stays put, with a
// negative step it moves back.
struct ProgressState : ControlState {
    int low = 0;
    int high = 100;
    int pos = 0;
    int step = 10;
};

void Paint(HWND window, const ProgressState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (!dc)
        return;
    RECT client = ClientRect(window);
    FillSolid(dc, client, GetSysColor(COLOR_BTNFACE));
    DrawFrame(dc, client, GetSysColor(COLOR_BTNSHADOW));
    RECT well = Inflated(client, -1, -1);
    // A range with low equal to high would divide by zero below, so the span is at least 1; done
    // is then 0 and the bar stays empty.
    int span = std::max(1, state.high - state.low);
    int done = std::clamp(state.pos - state.low, 0, span);
    bool vertical = (StyleOf(window) & PBS_VERTICAL) != 0;
    // One edge of the well is moved: the right one, or the top one with PBS_VERTICAL, so that the
    // bar rises from the bottom. The division rounds down: a well 98 wide at 33 of 0 to 100 fills
    // 32 pixels (98 * 33 / 100).
    RECT bar = well;
    if (vertical)
        bar.top = well.bottom - (well.bottom - well.top) * done / span;
    else
        bar.right = well.left + (well.right - well.left) * done / span;
    if (bar.right > bar.left && bar.bottom > bar.top)
        FillSolid(dc, bar, GetSysColor(COLOR_HIGHLIGHT));
    EndPaint(window, &paint);
}

// Moves to pos (kept within the range); the previous position.
LRESULT MoveTo(HWND window, ProgressState& state, int pos) {
    int previous = state.pos;
    state.pos = std::clamp(pos, state.low, state.high);
    if (state.pos != previous)
        InvalidateRect(window, nullptr, FALSE);
    return previous;
}

// Gives back the old range packed into two words, so bounds beyond 16 bits come back cut.
LRESULT SetRange(HWND window, ProgressState& state, int low, int high) {
    LRESULT previous =
        MAKELPARAM(static_cast<DWORD>(state.low) & 0xFFFF, static_cast<DWORD>(state.high) & 0xFFFF);
    state.low = low;
    // A high below low shrinks the range to low alone (10 and 5 become 10 to 10), because
    // std::clamp needs low <= high.
    state.high = std::max(low, high);
    state.pos = std::clamp(state.pos, state.low, state.high);
    InvalidateRect(window, nullptr, FALSE);
    return previous;
}

} // namespace

LRESULT CALLBACK ProgressProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = StateOrCreate<ProgressState>(window);
    LRESULT result = 0;
    if (HandleCommonMessage(window, message, wParam, lParam, &result))
        return result;
    switch (message) {
    case WM_PAINT:
        Paint(window, *state);
        return 0;
    case PBM_SETPOS:
        return MoveTo(window, *state, static_cast<int>(static_cast<INT_PTR>(wParam)));
    case PBM_DELTAPOS:
        return MoveTo(window, *state, state->pos + static_cast<int>(static_cast<INT_PTR>(wParam)));
    case PBM_STEPIT:
        return MoveTo(window, *state, state->pos + state->step);
    case PBM_SETSTEP: {
        int previous = state->step;
        state->step = static_cast<int>(static_cast<INT_PTR>(wParam));
        return previous;
    }
    case PBM_SETRANGE:
        // The words are signed: a low word of 0xFFF6 means -10. PBM_SETRANGE32 carries whole ints.
        return SetRange(window, *state, static_cast<short>(LOWORD(lParam)),
                        static_cast<short>(HIWORD(lParam)));
    case PBM_SETRANGE32:
        return SetRange(window, *state, static_cast<int>(static_cast<INT_PTR>(wParam)),
                        static_cast<int>(lParam));
    case PBM_GETRANGE:
        return wParam ? state->low : state->high;
    case PBM_GETPOS:
        return state->pos;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace hh::commctrl
