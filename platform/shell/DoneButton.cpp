// The taskbar's "ok" button: shown while the window in front carries WS_EX_CAPTIONOKBTN (read
// each time, so a window that drops the style loses the button), unless that window hid it.
#include "platform/kernel/Errors.h"
#include "platform/shell/ShellInternal.h"
#include "platform/user/Painting.h"

namespace hh::shell {
namespace {

PerWindow<bool>& TheHiddenButtons() {
    static PerWindow<bool> hidden;
    return hidden;
}

} // namespace

bool OkButtonShownFor(HWND foreground) {
    if (!foreground || !(GetWindowLongW(foreground, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN))
        return false;
    return !TheHiddenButtons().Get(foreground).value_or(false);
}

} // namespace hh::shell

using namespace hh;

BOOL SHDoneButton(HWND window, DWORD state) {
    HWND top = shell::TopLevelWindow(window);
    if (!top || (state != SHDB_SHOW && state != SHDB_HIDE)) {
        SetLastError(top ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    shell::TheHiddenButtons().Set(top, state == SHDB_HIDE);
    if (HWND taskbar = FindWindowW(kTaskbarClass, u""))
        InvalidateRect(taskbar, nullptr, TRUE);
    return TRUE;
}
