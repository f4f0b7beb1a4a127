// Tap and hold, waited for on a thread timer of the device clock while the thread's other
// messages are handled. The stylus's own messages are only looked at, never taken, so that a
// lift or a move ends the wait and stays for the control.
#include "platform/shell/Gesture.h"

#include "platform/kernel/Errors.h"
#include "platform/user/User.h"

#include <cstdlib>

namespace {

enum class Outcome { Held, Released, Quit };

// Handles one message that is not the stylus's, or waits for one; the held timer ends it.
bool HandleOther(UINT_PTR timer, Outcome& outcome) {
    MSG msg;
    bool got = PeekMessageW(&msg, nullptr, 0, WM_MOUSEFIRST - 1, PM_REMOVE) ||
               PeekMessageW(&msg, nullptr, WM_MOUSELAST + 1, 0xFFFFFFFF, PM_REMOVE);
    if (!got)
        return false;
    if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        outcome = Outcome::Quit;
        return true;
    }
    if (msg.message == WM_TIMER && !msg.hwnd && msg.wParam == timer) {
        outcome = Outcome::Held;
        return true;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return false;
}

// Whether the next stylus message ends the wait: a lift, a press, or a move too far. A small
// move is taken and forgotten.
bool StylusEnds(POINT downScreen) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE)) {
        if (msg.message != WM_MOUSEMOVE)
            return true;
        POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        ClientToScreen(msg.hwnd, &p);
        if (std::abs(p.x - downScreen.x) > kHoldTolerance ||
            std::abs(p.y - downScreen.y) > kHoldTolerance)
            return true;
        PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE);
    }
    return false;
}

} // namespace

DWORD SHRecognizeGesture(PSHRGINFO info) {
    if (!info || info->cbSize != sizeof(SHRGINFO) || !IsWindow(info->hwndClient)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    POINT screen = info->ptDown;
    ClientToScreen(info->hwndClient, &screen);
    UINT delay = (info->dwFlags & SHRG_LONGDELAY) ? kLongHoldDelayMs : kHoldDelayMs;
    UINT_PTR timer = SetTimer(nullptr, 0, delay, nullptr);
    Outcome outcome = Outcome::Released;
    for (;;) {
        if (StylusEnds(screen)) {
            outcome = Outcome::Released;
            break;
        }
        if (HandleOther(timer, outcome))
            break;
        // Nothing else came: wait for the next message unless a stylus message is waiting.
        MSG msg;
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
            WaitMessage();
    }
    KillTimer(nullptr, timer);
    if (outcome != Outcome::Held)
        return 0;
    if (info->dwFlags & SHRG_RETURNCMD)
        return GN_CONTEXTMENU;
    NMRGINFO notify{};
    notify.hdr.hwndFrom = info->hwndClient;
    notify.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(info->hwndClient));
    notify.hdr.code = GN_CONTEXTMENU;
    notify.ptAction = screen;
    HWND target =
        (info->dwFlags & SHRG_NOTIFYPARENT) ? GetParent(info->hwndClient) : info->hwndClient;
    if (target)
        SendMessageW(target, WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
    return GN_CONTEXTMENU;
}
