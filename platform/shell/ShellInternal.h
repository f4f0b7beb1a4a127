// The shell's inside, shared by the shell calls of platform/shell and the device's shell
// windows (the taskbar, the input panel and its button) that show their state.
#pragma once

#include "platform/shell/Shell.h"
#include "platform/user/User.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace hh {

inline constexpr const WCHAR* kTaskbarClass = u"HHTaskBar";
inline constexpr const WCHAR* kInputPanelClass = u"SipWndClass";
inline constexpr const WCHAR* kInputPanelButtonClass = u"MS_SIPBUTTON";
inline constexpr int kTaskbarHeight = 26;
// Sent to the taskbar each time the foreground window changes.
inline constexpr UINT WM_TASKBAR_FOREGROUND = 1027;
inline constexpr int kInputPanelRestingTop = 214;
inline constexpr int kInputPanelHeight = 80;
// How long a lowered preference waits before the panel goes down, so that focus moving from
// one edit box to the next does not drop the panel and raise it again.
inline constexpr UINT kInputPanelDownDelayMs = 200;
// Sent to the input panel's window when a lowering is pending: the window waits on the device
// clock and then calls LowerInputPanelIfDue.
inline constexpr UINT WM_SHELL_LOWER_LATER = WM_USER + 0x300;
// The command the input-panel button understands as "lower the panel".
inline constexpr WORD kInputPanelButtonLower = 70;

namespace shell {

// Puts the panel down with its flags cleared, as at every boot.
void ResetInputPanel();

// Lowers the panel when its pending lowering is due; returns how many milliseconds are left
// when it is not due yet, 0 otherwise.
std::uint64_t LowerInputPanelIfDue();

// The top-level window that holds `window`; null when there is none.
HWND TopLevelWindow(HWND window);

// A value per top-level window, dropped once its window is gone (window handles are never
// reused).
template <typename T> class PerWindow {
public:
    void Set(HWND window, T value) {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_values, [](const auto& entry) { return !IsWindow(entry.first); });
        m_values[window] = value;
    }
    std::optional<T> Get(HWND window) {
        std::lock_guard lock(m_mutex);
        auto it = m_values.find(window);
        if (it == m_values.end())
            return std::nullopt;
        return it->second;
    }

private:
    std::mutex m_mutex;
    std::map<HWND, T> m_values;
};

// Shows or hides the taskbar and the input-panel button as the window now in front asked
// (shown for a window that asked nothing).
void ApplySwitchesFor(HWND foreground);

// Whether the taskbar shows its "ok" button for the window in front.
bool OkButtonShownFor(HWND foreground);

struct NotifyIconView {
    HWND owner = nullptr;
    UINT id = 0;
    UINT callback = 0;
    bool hasCallback = false;
    HICON icon = nullptr;
};
// The icons in the order they were added; icons of windows that are gone are dropped. The icon
// handles remain the shell's: one removed meanwhile no longer draws.
std::vector<NotifyIconView> NotifyIcons();

} // namespace shell
} // namespace hh
