// The records behind window handles and class names, and the one window table that holds
// every window of every thread. Internal to platform/user.
#pragma once

#include "platform/user/WindowManager.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace hh {

class ThreadQueue;

struct WindowClass {
    std::u16string name;
    DWORD processId = 0;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int classExtraBytes = 0;
    int windowExtraBytes = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    // Windows of the class are left out of the lookups by other programs (FindWindowW,
    // EnumWindows) until ListWindow is called for them: a dialog joins them once it is built.
    bool listedWhenBuilt = false;
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> windowClass;
    DWORD threadId = 0;
    DWORD processId = 0;
    std::shared_ptr<ThreadQueue> queue; // the creating thread's queue; null for the desktop
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;      // the desktop for a top-level window
    HWND owner = nullptr;       // top-level windows only
    std::vector<HWND> children; // z-order, front first
    RECT rect{};                // in the parent's client coordinates
    std::u16string text;
    UINT_PTR id = 0;
    LONG_PTR userData = 0;
    HINSTANCE instance = nullptr;
    // Extra window bytes: each offset holds one pointer-wide value, so that a pointer stored
    // at an offset survives on a 64-bit host.
    std::map<int, LONG_PTR> extra;
    bool destroying = false;
    bool listed = true; // found by FindWindowW and EnumWindows; guarded by the table's mutex
    bool needsPaint = false;
    bool erase = false;
    RECT update{};
    std::shared_ptr<void> slots[3];
};

// Every window of every thread, the class registry and the system-wide input state. Window
// procedures are never called while `mutex` is held.
struct WindowTable {
    // Readers that only look (lookups, calls of a window procedure, posting) share it.
    std::shared_mutex mutex;
    std::unordered_map<HWND, std::shared_ptr<Window>> windows;
    std::vector<std::shared_ptr<WindowClass>> classes;
    UINT_PTR nextHandle = 0x10000;
    ATOM nextAtom = 0xC000;
    HWND desktop = nullptr;
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    // Where the stylus last was, read by every posted message without the lock.
    std::atomic<std::uint64_t> cursor{0};
    // Counts removed windows, so that a thread may remember where it last posted until some
    // window goes.
    std::atomic<std::uint64_t> removals{0};
    // Counts changes of a window's procedure, so that a thread may remember the procedure it
    // last called the same way.
    std::atomic<std::uint64_t> procChanges{0};
    // Counts top-level windows created and destroyed, for the threads that wait for one.
    std::atomic<std::uint64_t> topLevelChanges{0};
    int screenWidth = 240;
    int screenHeight = 320;
    // The part of the screen that windows placed by default cover: the screen less what the
    // shell keeps for itself (its taskbar at the top).
    RECT workArea{0, 0, 240, 320};
};

WindowTable& TheWindowTable();

inline void StoreCursor(WindowTable& table, POINT p) {
    table.cursor.store((static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.x)) << 32) |
                       static_cast<std::uint32_t>(p.y));
}
inline POINT LoadCursor(WindowTable& table) {
    std::uint64_t v = table.cursor.load(std::memory_order_relaxed);
    return {static_cast<LONG>(static_cast<std::uint32_t>(v >> 32)),
            static_cast<LONG>(static_cast<std::uint32_t>(v))};
}

// Helpers for a caller that holds the table's mutex.
std::shared_ptr<Window> FindLocked(WindowTable& table, HWND window);
// The same without taking a share of the record, for the hot paths.
Window* FindRawLocked(WindowTable& table, HWND window);
POINT ClientOriginLocked(WindowTable& table, const Window& window); // in screen coordinates
bool IsVisibleLocked(WindowTable& table, const Window& window);
HWND TopLevelOfLocked(WindowTable& table, HWND window);
bool IsDescendantLocked(WindowTable& table, HWND ancestor, HWND window);
// Places window among its parent's children: insertAfter is HWND_TOP, HWND_BOTTOM or a sibling.
// Top-level windows keep the topmost layer in front.
void PlaceInZOrderLocked(WindowTable& table, Window& window, HWND insertAfter);
void UnlinkLocked(WindowTable& table, Window& window);
// The deepest visible window under a screen point, children looked at in z-order; with
// stopAtDisabled a disabled child is not entered (its parent is the answer).
HWND HitTestLocked(WindowTable& table, POINT screen, bool stopAtDisabled);

std::shared_ptr<Window> LookupWindow(HWND window);
// Lets FindWindowW and EnumWindows find a window of a class whose windows wait to be listed.
void ListWindow(HWND window);
bool SameClassName(const std::u16string& a, LPCWSTR b);
bool ClassMatches(const WindowClass& c, LPCWSTR name);
std::shared_ptr<WindowClass> FindClassLocked(WindowTable& table, LPCWSTR name, DWORD processId);

// Calls the window's current procedure, outside every lock; 0 for a window that is gone.
LRESULT CallCurrentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Sets up the layer once: the thread-exit hook and the clock listener.
void EnsureUserInitialized();

// Destroys a window on its own thread (it must be the caller's).
void DestroyOnOwnThread(HWND window);

// Activation helpers shared by Focus.cpp, WindowTable.cpp and the queues.
void ActivateTopLevel(HWND window);
void ActivateAnotherThan(HWND leaving);
void InvalidateTree(HWND window);
// Tells the foreground listener again, when the foreground window's caption changed.
void TellForegroundCaptionChanged(HWND window);

} // namespace hh
