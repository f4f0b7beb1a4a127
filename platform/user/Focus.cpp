// Keyboard focus, activation, the foreground window and stylus capture. All three are
// system-wide, as on the handheld: one active (foreground) top-level window, one focus window
// and one capture window for the whole device. The window that loses activation, focus or
// capture is told without waiting (on its own thread when that is another one), so that a
// thread busy elsewhere never holds up the one taking over; the window that gains them is
// sent its message.
#include "platform/kernel/Errors.h"
#include "platform/kernel/Runtime.h"
#include "platform/user/ThreadQueue.h"
#include "platform/user/WindowRecord.h"

#include <utility>

namespace hh {
namespace {

struct ForegroundListener {
    std::mutex mutex;
    std::function<void(HWND)> listener;
};

ForegroundListener& TheForegroundListener() {
    static ForegroundListener listener;
    return listener;
}

void TellForegroundChanged(HWND window) {
    std::function<void(HWND)> listener;
    {
        auto& l = TheForegroundListener();
        std::lock_guard lock(l.mutex);
        listener = l.listener;
    }
    if (listener)
        listener(window);
}

// Moves a top-level window, then the visible windows it owns, to the front of their layers.
bool RaiseWithOwnedLocked(WindowTable& table, Window& top) {
    auto& list = FindLocked(table, table.desktop)->children;
    auto before = list;
    PlaceInZOrderLocked(table, top, HWND_TOP);
    std::vector<HWND> owned;
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
        auto w = FindLocked(table, *it);
        if (w && w->owner == top.handle && (w->style & WS_VISIBLE))
            owned.push_back(*it);
    }
    for (HWND h : owned)
        PlaceInZOrderLocked(table, *FindLocked(table, h), HWND_TOP);
    return before != list;
}

} // namespace

void TellForegroundCaptionChanged(HWND window) {
    TellForegroundChanged(window);
}

void SetForegroundChangeListener(std::function<void(HWND)> listener) {
    auto& l = TheForegroundListener();
    std::lock_guard lock(l.mutex);
    l.listener = std::move(listener);
}

void ActivateTopLevel(HWND window) {
    HWND old = nullptr;
    bool raised = false;
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        HWND top = TopLevelOfLocked(table, window);
        auto w = FindLocked(table, top);
        if (!w || w->destroying)
            return;
        window = top;
        raised = RaiseWithOwnedLocked(table, *w);
        old = table.active;
        if (old != window)
            table.active = window;
    }
    if (raised)
        InvalidateTree(window);
    if (old == window)
        return;
    if (old && IsWindow(old))
        SendNotifyMessageW(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0),
                           reinterpret_cast<LPARAM>(window));
    // The focus does not stay in a window that is no longer active.
    HWND killed = nullptr;
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        if (table.focus && TopLevelOfLocked(table, table.focus) != window) {
            killed = table.focus;
            table.focus = nullptr;
        }
    }
    if (killed)
        SendNotifyMessageW(killed, WM_KILLFOCUS, 0, 0);
    if (GetActiveWindow() == window)
        SendMessageW(window, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
    TellForegroundChanged(window);
}

void ActivateAnotherThan(HWND leaving) {
    HWND next = nullptr;
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        auto usable = [&](HWND h) {
            auto w = FindLocked(table, h);
            return w && h != leaving && !w->destroying && (w->style & WS_VISIBLE) &&
                   !(w->style & WS_DISABLED) && !(w->exStyle & WS_EX_NOACTIVATE) &&
                   w->owner != leaving;
        };
        auto l = FindLocked(table, leaving);
        if (l && l->owner && usable(l->owner)) {
            next = l->owner;
        } else {
            // Ordinary windows first; the topmost layer (taskbar, input panel) only when
            // nothing else is left.
            for (int pass = 0; pass < 2 && !next; ++pass) {
                for (HWND h : FindLocked(table, table.desktop)->children) {
                    auto w = FindLocked(table, h);
                    bool topmost = w && (w->exStyle & WS_EX_TOPMOST);
                    if (usable(h) && topmost == (pass == 1)) {
                        next = h;
                        break;
                    }
                }
            }
        }
        if (!next && table.active == leaving)
            table.active = nullptr;
    }
    if (next) {
        ActivateTopLevel(next);
        return;
    }
    if (IsWindow(leaving))
        SendNotifyMessageW(leaving, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
    TellForegroundChanged(nullptr);
}

} // namespace hh

using namespace hh;

HWND GetFocus() {
    auto& table = TheWindowTable();
    std::lock_guard lock(table.mutex);
    return table.focus;
}

HWND SetFocus(HWND window) {
    HWND previous = GetFocus();
    if (!window) {
        HWND old = nullptr;
        {
            auto& table = TheWindowTable();
            std::lock_guard lock(table.mutex);
            old = std::exchange(table.focus, nullptr);
        }
        if (old)
            SendNotifyMessageW(old, WM_KILLFOCUS, 0, 0);
        return previous;
    }
    auto w = LookupWindow(window);
    if (!w || window == GetDesktopWindow()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    HWND top = nullptr;
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        top = TopLevelOfLocked(table, window);
    }
    // Focus lives in the active window: focusing a window activates its top-level window.
    if (top && GetActiveWindow() != top)
        ActivateTopLevel(top);
    HWND old = nullptr;
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        old = table.focus;
        if (old == window || !FindLocked(table, window))
            return previous;
        table.focus = window;
    }
    if (old && IsWindow(old))
        SendNotifyMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (GetFocus() == window)
        SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return previous;
}

HWND GetActiveWindow() {
    auto& table = TheWindowTable();
    std::lock_guard lock(table.mutex);
    return table.active;
}

HWND SetActiveWindow(HWND window) {
    HWND previous = GetActiveWindow();
    if (!IsWindow(window) || window == GetDesktopWindow()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    ActivateTopLevel(window);
    return previous;
}

BOOL SetForegroundWindow(HWND window) {
    if (!IsWindow(window) || window == GetDesktopWindow()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    ActivateTopLevel(window);
    return TRUE;
}

HWND GetForegroundWindow() {
    return GetActiveWindow();
}

BOOL BringWindowToTop(HWND window) {
    bool topLevel = false;
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        auto w = FindLocked(table, window);
        if (!w || window == table.desktop) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        topLevel = w->parent == table.desktop;
        if (!topLevel)
            PlaceInZOrderLocked(table, *w, HWND_TOP);
    }
    if (topLevel) {
        ActivateTopLevel(window);
        return TRUE;
    }
    InvalidateTree(window);
    return TRUE;
}

HWND GetCapture() {
    auto& table = TheWindowTable();
    std::lock_guard lock(table.mutex);
    return table.capture;
}

HWND SetCapture(HWND window) {
    HWND old = nullptr;
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        if (!FindLocked(table, window)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        old = std::exchange(table.capture, window);
    }
    if (old && old != window && IsWindow(old))
        SendNotifyMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    return old;
}

BOOL ReleaseCapture() {
    HWND old = nullptr;
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        old = std::exchange(table.capture, nullptr);
    }
    if (old && IsWindow(old))
        SendNotifyMessageW(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}
