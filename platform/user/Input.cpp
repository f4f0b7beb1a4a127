// Stylus and key input from the device, routed to the window that gets it: the capture
// window or the deepest visible window under the stylus, and the focus window for keys.
#include "platform/kernel/Clock.h"
#include "platform/user/ThreadQueue.h"
#include "platform/user/WindowRecord.h"

#include <atomic>
#include <cstdlib>

namespace hh {
namespace {

// A second stylus down this soon and this near the first, on a window whose class asks for
// double taps, is a double tap.
constexpr std::uint64_t kDoubleTapMs = 500;
constexpr LONG kDoubleTapDistance = 4;

struct StylusState {
    std::mutex mutex;
    bool down = false;
    HWND lastDownWindow = nullptr;
    std::uint64_t lastDownTick = 0;
    POINT lastDownPoint{};
    bool lastWasDoubleTap = false;
};

StylusState& TheStylusState() {
    static StylusState state;
    return state;
}

bool ChainDisabledLocked(WindowTable& table, HWND window) {
    for (auto w = FindLocked(table, window); w && w->handle != table.desktop;
         w = FindLocked(table, w->parent)) {
        if (w->style & WS_DISABLED)
            return true;
    }
    return false;
}

} // namespace

void InjectStylus(StylusKind kind, POINT screenPoint) {
    HWND target = nullptr;
    POINT client{};
    std::shared_ptr<ThreadQueue> queue;
    bool doubleTaps = false;
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        StoreCursor(table, screenPoint);
        bool captured = table.capture && FindLocked(table, table.capture);
        target = captured ? table.capture : HitTestLocked(table, screenPoint, false);
        if (!target || target == table.desktop)
            return;
        // A disabled window (or one inside a disabled window) swallows the tap.
        if (!captured && ChainDisabledLocked(table, target))
            return;
        auto w = FindLocked(table, target);
        POINT origin = ClientOriginLocked(table, *w);
        client = {screenPoint.x - origin.x, screenPoint.y - origin.y};
        queue = w->queue;
        doubleTaps = (w->windowClass->style & CS_DBLCLKS) != 0;
    }
    if (!queue)
        return;
    UINT message = WM_MOUSEMOVE;
    WPARAM keys = 0;
    std::uint64_t now = DeviceClock::TickMs();
    {
        auto& s = TheStylusState();
        std::lock_guard lock(s.mutex);
        if (kind == StylusKind::Down) {
            bool doubleTap = doubleTaps && !s.lastWasDoubleTap && s.lastDownWindow == target &&
                             now - s.lastDownTick <= kDoubleTapMs &&
                             std::abs(s.lastDownPoint.x - screenPoint.x) <= kDoubleTapDistance &&
                             std::abs(s.lastDownPoint.y - screenPoint.y) <= kDoubleTapDistance;
            message = doubleTap ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
            s.lastWasDoubleTap = doubleTap;
            s.lastDownWindow = target;
            s.lastDownTick = now;
            s.lastDownPoint = screenPoint;
            s.down = true;
            keys = MK_LBUTTON;
        } else if (kind == StylusKind::Up) {
            message = WM_LBUTTONUP;
            s.down = false;
        } else {
            keys = s.down ? MK_LBUTTON : 0;
        }
    }
    PostedMessage posted;
    posted.msg.hwnd = target;
    posted.msg.message = message;
    posted.msg.wParam = keys;
    posted.msg.lParam = MAKELPARAM(static_cast<DWORD>(client.x), static_cast<DWORD>(client.y));
    posted.msg.time = static_cast<DWORD>(now);
    posted.msg.pt = screenPoint;
    posted.activate = kind == StylusKind::Down;
    Post(*queue, posted);
}

bool IsStylusDown() {
    auto& s = TheStylusState();
    std::lock_guard lock(s.mutex);
    return s.down;
}

void InjectKey(UINT virtualKey, WCHAR character) {
    HWND target = nullptr;
    std::shared_ptr<ThreadQueue> queue;
    POINT cursor{};
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        target = table.focus ? table.focus : table.active;
        auto w = FindLocked(table, target);
        if (!w)
            return;
        queue = w->queue;
        cursor = LoadCursor(table);
    }
    if (!queue)
        return;
    DWORD now = static_cast<DWORD>(DeviceClock::TickMs());
    PostedMessage down;
    down.msg = {target, WM_KEYDOWN, virtualKey, 1, now, cursor};
    down.keyChar = character;
    PostedMessage up;
    up.msg = {target, WM_KEYUP, virtualKey, static_cast<LPARAM>(0xC0000001u), now, cursor};
    Post(*queue, down);
    Post(*queue, up);
}

namespace {

// The keys the device holds down while it injects other input (Shift or Ctrl during a tap).
std::atomic<bool> heldKeys[256];

} // namespace

void SetKeyHeld(UINT virtualKey, bool held) {
    if (virtualKey < 256)
        heldKeys[virtualKey].store(held);
}

} // namespace hh

SHORT GetKeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey >= 256)
        return 0;
    return hh::heldKeys[virtualKey].load() ? static_cast<SHORT>(0x8000) : SHORT{0};
}

SHORT GetAsyncKeyState(int virtualKey) {
    return GetKeyState(virtualKey);
}
