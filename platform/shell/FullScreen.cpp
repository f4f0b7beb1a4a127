// Full-screen switches: each top-level window says whether the taskbar and the input-panel
// button show while it is in front; the switches apply at once to the window in front and
// again whenever the front window changes. A hidden taskbar is only hidden: it exists, keeps
// any subclass and still hears of every change of the front window.
#include "platform/kernel/Errors.h"
#include "platform/shell/ShellInternal.h"
#include "platform/user/WindowRecord.h"

namespace hh::shell {
namespace {

struct Switches {
    bool taskbarHidden = false;
    bool sipButtonHidden = false;
};

PerWindow<Switches>& TheSwitches() {
    static PerWindow<Switches> switches;
    return switches;
}

void ShowShellWindow(LPCWSTR className, LPCWSTR caption, bool show) {
    if (HWND window = FindWindowW(className, caption))
        ShowWindow(window, show ? SW_SHOWNA : SW_HIDE);
}

} // namespace

HWND TopLevelWindow(HWND window) {
    auto& table = TheWindowTable();
    std::lock_guard lock(table.mutex);
    return TopLevelOfLocked(table, window);
}

void ApplySwitchesFor(HWND foreground) {
    Switches switches = TheSwitches().Get(foreground).value_or(Switches{});
    ShowShellWindow(kTaskbarClass, u"", !switches.taskbarHidden);
    ShowShellWindow(kInputPanelButtonClass, kInputPanelButtonClass, !switches.sipButtonHidden);
}

} // namespace hh::shell

using namespace hh;

BOOL SHFullScreen(HWND window, DWORD state) {
    HWND top = shell::TopLevelWindow(window);
    if (!top) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    auto switches = shell::TheSwitches().Get(top).value_or(shell::Switches{});
    if (state & SHFS_HIDETASKBAR)
        switches.taskbarHidden = true;
    if (state & SHFS_SHOWTASKBAR)
        switches.taskbarHidden = false;
    if (state & SHFS_HIDESIPBUTTON)
        switches.sipButtonHidden = true;
    if (state & SHFS_SHOWSIPBUTTON)
        switches.sipButtonHidden = false;
    shell::TheSwitches().Set(top, switches);
    if (GetForegroundWindow() == top)
        shell::ApplySwitchesFor(top);
    return TRUE;
}
