// The window manager's inside, for the other layers of the platform and for the device: input
// injection, idle detection, shutdown, the painting layer's hooks and per-window storage.
// Programs use the calls of User.h instead.
#pragma once

#include "platform/user/User.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace hh {

// Input from the device. A stylus event goes to the capture window, else to the deepest
// visible window under the point; a tap on a disabled window (or inside one) is swallowed.
// A stylus down also activates the top-level window it lands in; the activation happens on
// that window's thread when it takes the message from its queue, so the device never waits.
enum class StylusKind { Down, Move, Up };
void InjectStylus(StylusKind kind, POINT screenPoint);
// A key press posts WM_KEYDOWN and WM_KEYUP to the focus window; TranslateMessage of that
// WM_KEYDOWN produces WM_CHAR with `character` (none when it is 0).
void InjectKey(UINT virtualKey, WCHAR character);
// Whether the stylus is on the screen: the last stylus event injected was not a lift.
bool IsStylusDown();
// Holds a key down (Shift, Ctrl) for GetKeyState until it is let go, without messages.
void SetKeyHeld(UINT virtualKey, bool held);

// Called on the thread that changed the foreground window, after every change; the shell's
// taskbar hangs its notification on it.
void SetForegroundChangeListener(std::function<void(HWND)> listener);

// The screen the desktop window covers (240 x 320 unless the device says otherwise).
void SetScreenSize(int width, int height);

// Idle detection. A thread with a message queue is idle while it waits in GetMessageW,
// WaitMessage or for the reply of a sent message, with no sent or posted message, no due
// timer and no pending paint. The calling thread is not looked at.
bool IsDeviceIdle();
// Waits (real time) until IsDeviceIdle holds; false when timeoutMs passed first.
bool WaitUntilDeviceIdle(DWORD timeoutMs);
// Moves the manual device clock forward by totalMs in steps of stepMs, waiting for the device
// to become idle after each step, so that every timer period yields its WM_TIMER.
bool StepClock(std::uint64_t totalMs, std::uint64_t stepMs, DWORD idleTimeoutMs = 5000);

// Teardown. DestroyThreadWindows runs on the ending thread (a thread-exit hook does it for
// every device thread). DestroyAllWindows destroys every window at device shutdown.
void DestroyThreadWindows();
void DestroyAllWindows();
size_t WindowCount();
size_t ThreadWindowCount(DWORD threadId);

namespace user {

// The painting layer's hooks. A window whose update region is not empty gets WM_PAINT when
// its thread's queue is otherwise empty. Rectangles are client coordinates; null means the
// whole client area.
void SetNeedsPaint(HWND window, const RECT* rect, bool erase);
// Reports the pending update rectangle; false when nothing is pending.
bool GetUpdateState(HWND window, RECT* rect, bool* erase);
void ClearNeedsPaint(HWND window);
void ClearErase(HWND window);

// DefWindowProcW asks a handler registered for a message before its own default behaviour
// (the painting layer registers WM_PAINT and WM_ERASEBKGND, controls their WM_CTLCOLOR...).
using DefaultHandler = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
// Returns the handler it replaces (null when there was none).
DefaultHandler SetDefaultHandler(UINT message, DefaultHandler handler);

// Called on the creating thread for every window, once it exists and before its WM_CREATE,
// so that the framework can take over the windows it makes, controls included.
using CreationHook = void (*)(HWND window);
void SetCreationHook(CreationHook hook);

// The class background brush, kept for the painting layer.
HBRUSH ClassBackground(HWND window);

// Storage of other layers, released when the window is destroyed.
enum class Slot { Framework, Control, Paint };
std::shared_ptr<void> GetWindowSlot(HWND window, Slot slot);
void SetWindowSlot(HWND window, Slot slot, std::shared_ptr<void> value);

} // namespace user
} // namespace hh
