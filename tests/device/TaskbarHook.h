// Counts the taskbar's foreground notifications through a subclass, as the tray launcher hooks
// the taskbar.
#pragma once

#include "device/Shell.h"

#include <atomic>

namespace testing_device {

inline std::atomic<int> foregroundNotices{0};
inline std::atomic<WNDPROC> taskbarOriginal{nullptr};

inline LRESULT CALLBACK TaskbarHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == hh::WM_TASKBAR_FOREGROUND)
        ++foregroundNotices;
    return CallWindowProcW(taskbarOriginal, window, message, wParam, lParam);
}

// The hook runs on the shell's thread as soon as it is installed, so the procedure it chains to
// is known before.
inline void HookTaskbar(HWND taskbar) {
    taskbarOriginal = reinterpret_cast<WNDPROC>(GetWindowLongW(taskbar, GWL_WNDPROC));
    SetWindowLongW(taskbar, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(TaskbarHook));
    foregroundNotices = 0;
}

inline void UnhookTaskbar(HWND taskbar) {
    SetWindowLongW(taskbar, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(taskbarOriginal.load()));
}

} // namespace testing_device
