// The launcher's notification icon in the taskbar.
#pragma once

#include "platform/platform.h"

// Shell_NotifyIcon with the launcher's record (callback WM_TRAY_NOTIFY, the given icon, no
// tip) for NIM_ADD, NIM_MODIFY or NIM_DELETE.
BOOL NotifyTrayIcon(DWORD action, HWND window, UINT id, HICON icon);
// While the popup is open the icon's callback is one nothing handles, so that taps on the icon
// do not open a second popup; then it is WM_TRAY_NOTIFY again.
BOOL SuspendTrayCallback(HWND window, UINT id);
BOOL RestoreTrayCallback(HWND window, UINT id);
