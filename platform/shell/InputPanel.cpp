// The input panel: whether it is up, its completion flag and a pending lowering. The panel's
// window belongs to the device's shell; raising shows it where it stands and lowering hides
// it, so a program that moved it away keeps it there.
#include "platform/kernel/Clock.h"
#include "platform/kernel/Errors.h"
#include "platform/shell/ShellInternal.h"

#include <algorithm>
#include <mutex>
#include <optional>

namespace hh::shell {
namespace {

struct InputPanelState {
    std::mutex mutex;
    bool on = false;
    DWORD flags = 0;                      // the flags kept besides SIPF_ON
    std::optional<std::uint64_t> downDue; // device tick of a pending lowering
};

InputPanelState& ThePanel() {
    static InputPanelState state;
    return state;
}

HWND PanelWindow() {
    return FindWindowW(kInputPanelClass, u"");
}

void ShowPanel(bool on) {
    if (HWND panel = PanelWindow())
        ShowWindow(panel, on ? SW_SHOWNA : SW_HIDE);
}

void SetPanel(bool on) {
    {
        auto& panel = ThePanel();
        std::lock_guard lock(panel.mutex);
        panel.on = on;
        panel.downDue.reset();
    }
    ShowPanel(on);
}

void LowerLater() {
    {
        auto& panel = ThePanel();
        std::lock_guard lock(panel.mutex);
        if (!panel.on) {
            panel.downDue.reset();
            return;
        }
        panel.downDue = DeviceClock::TickMs() + kInputPanelDownDelayMs;
    }
    // Sent, not posted: the wait starts now, not when the shell next looks at its queue.
    if (HWND window = PanelWindow())
        SendMessageW(window, WM_SHELL_LOWER_LATER, 0, 0);
}

void CancelLowering() {
    auto& panel = ThePanel();
    std::lock_guard lock(panel.mutex);
    panel.downDue.reset();
}

bool HasOurSize(const SIPINFO* info) {
    if (info && info->cbSize == sizeof(SIPINFO))
        return true;
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

} // namespace

void ResetInputPanel() {
    auto& panel = ThePanel();
    std::lock_guard lock(panel.mutex);
    panel.on = false;
    panel.flags = 0;
    panel.downDue.reset();
}

std::uint64_t LowerInputPanelIfDue() {
    {
        auto& panel = ThePanel();
        std::lock_guard lock(panel.mutex);
        if (!panel.downDue)
            return 0;
        std::uint64_t now = DeviceClock::TickMs();
        if (now < *panel.downDue)
            return *panel.downDue - now;
        panel.downDue.reset();
        panel.on = false;
    }
    ShowPanel(false);
    return 0;
}

} // namespace hh::shell

using namespace hh;

BOOL SHSipPreference(HWND window, SIPSTATE state) {
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    switch (state) {
    case SIP_UP:
        shell::SetPanel(true);
        return TRUE;
    case SIP_DOWN:
        shell::LowerLater();
        return TRUE;
    case SIP_FORCEDOWN:
        shell::SetPanel(false);
        return TRUE;
    case SIP_UNCHANGED:
        shell::CancelLowering();
        return TRUE;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

BOOL SipGetInfo(SIPINFO* info) {
    if (!shell::HasOurSize(info))
        return FALSE;
    bool on = false;
    DWORD flags = 0;
    {
        auto& panel = shell::ThePanel();
        std::lock_guard lock(panel.mutex);
        on = panel.on;
        flags = panel.flags;
    }
    RECT screen{};
    GetWindowRect(GetDesktopWindow(), &screen);
    RECT sip{};
    if (HWND window = shell::PanelWindow())
        GetWindowRect(window, &sip);
    // The work area lies between the taskbar and the strip of the input-panel button, and
    // above the panel while it is up.
    LONG bottom = screen.bottom - kTaskbarHeight;
    if (on)
        bottom = std::min(bottom, sip.top);
    info->fdwFlags = flags | (on ? SIPF_ON : 0);
    info->rcVisibleDesktop = {screen.left, screen.top + kTaskbarHeight, screen.right, bottom};
    info->rcSipRect = sip;
    info->dwImDataSize = 0;
    return TRUE;
}

BOOL SipSetInfo(SIPINFO* info) {
    if (!shell::HasOurSize(info))
        return FALSE;
    {
        auto& panel = shell::ThePanel();
        std::lock_guard lock(panel.mutex);
        panel.flags = info->fdwFlags & ~SIPF_ON;
    }
    shell::SetPanel((info->fdwFlags & SIPF_ON) != 0);
    return TRUE;
}

BOOL SHSipInfo(UINT action, UINT, PVOID param, UINT) {
    if (action == SPI_GETSIPINFO)
        return SipGetInfo(static_cast<SIPINFO*>(param));
    if (action == SPI_SETSIPINFO)
        return SipSetInfo(static_cast<SIPINFO*>(param));
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}
