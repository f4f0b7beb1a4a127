#include "tray/TrayIcon.h"

#include "tray/TrayIds.h"

namespace {

NOTIFYICONDATA IconRecord(HWND window, UINT id, UINT flags, UINT callback, HICON icon) {
    NOTIFYICONDATA data{};
    data.cbSize = sizeof(data);
    data.hWnd = window;
    data.uID = id;
    data.uFlags = flags;
    data.uCallbackMessage = callback;
    data.hIcon = icon;
    return data;
}

} // namespace

BOOL NotifyTrayIcon(DWORD action, HWND window, UINT id, HICON icon) {
    NOTIFYICONDATA data = IconRecord(window, id, NIF_MESSAGE | NIF_ICON, WM_TRAY_NOTIFY, icon);
    return ::Shell_NotifyIcon(action, &data);
}

BOOL SuspendTrayCallback(HWND window, UINT id) {
    NOTIFYICONDATA data = IconRecord(window, id, NIF_MESSAGE, WM_TRAY_NOTIFY_MUTED, nullptr);
    return ::Shell_NotifyIcon(NIM_MODIFY, &data);
}

BOOL RestoreTrayCallback(HWND window, UINT id) {
    NOTIFYICONDATA data = IconRecord(window, id, NIF_MESSAGE, WM_TRAY_NOTIFY, nullptr);
    return ::Shell_NotifyIcon(NIM_MODIFY, &data);
}
