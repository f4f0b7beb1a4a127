// The notification-icon record that the tests hand the shell: the tray launcher's and the FTP
// client's id and callback.
#pragma once

#include "platform/platform.h"

namespace hh::test {

inline constexpr UINT kTrayIcon = 5000;
inline constexpr UINT kTrayNotify = 3025;
inline constexpr UINT kTrayNotifyMuted = 3029;

inline NOTIFYICONDATAW NotifyIconRecord(HWND owner, UINT flags, UINT callback,
                                        HICON icon = nullptr) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = owner;
    data.uID = kTrayIcon;
    data.uFlags = flags;
    data.uCallbackMessage = callback;
    data.hIcon = icon;
    return data;
}

} // namespace hh::test
