// The handheld's shell as programs see it: the input panel, the taskbar's full-screen switches
// and its "ok" button, and the notification icons at the taskbar's right.
#pragma once

#include "platform/kernel/Types.h"

// Input panel.
enum SIPSTATE {
    SIP_UP = 0,
    SIP_DOWN = 1,
    SIP_FORCEDOWN = 2,
    SIP_UNCHANGED = 3,
};

inline constexpr DWORD SIPF_OFF = 0x00000000;
inline constexpr DWORD SIPF_ON = 0x00000001;
inline constexpr DWORD SIPF_DOCKED = 0x00000002;
inline constexpr DWORD SIPF_LOCKED = 0x00000004;
inline constexpr DWORD SIPF_DISABLECOMPLETION = 0x00000008;

inline constexpr UINT SPI_SETSIPINFO = 224;
inline constexpr UINT SPI_GETSIPINFO = 225;

// cbSize must be sizeof(SIPINFO) of this platform: the pointer at the end makes the record
// larger on a 64-bit host than the 48 bytes of a 32-bit one.
struct SIPINFO {
    DWORD cbSize;
    DWORD fdwFlags;
    RECT rcVisibleDesktop; // the screen's work area that the panel leaves free
    RECT rcSipRect;        // where the panel window stands
    DWORD dwImDataSize;
    void* pvImData;
};
using PSIPINFO = SIPINFO*;

// Sets the input-panel preference for a window: up raises the panel at once, down lowers it
// after a short delay (on the device clock) unless up or unchanged comes first, forced down
// lowers it at once.
BOOL SHSipPreference(HWND window, SIPSTATE state);
// SPI_GETSIPINFO and SPI_SETSIPINFO with a SIPINFO in `param`.
BOOL SHSipInfo(UINT action, UINT uiParam, PVOID param, UINT winIni);
BOOL SipGetInfo(SIPINFO* info);
// SIPF_ON raises the panel, its absence lowers it; SIPF_DISABLECOMPLETION is kept.
BOOL SipSetInfo(SIPINFO* info);

// Full-screen switches, kept per top-level window and applied whenever that window is in front.
inline constexpr DWORD SHFS_SHOWTASKBAR = 0x0001;
inline constexpr DWORD SHFS_HIDETASKBAR = 0x0002;
inline constexpr DWORD SHFS_SHOWSIPBUTTON = 0x0004;
inline constexpr DWORD SHFS_HIDESIPBUTTON = 0x0008;
BOOL SHFullScreen(HWND window, DWORD state);

// The taskbar's "ok" button, shown while the window in front has WS_EX_CAPTIONOKBTN.
inline constexpr DWORD SHDB_SHOW = 0x0001;
inline constexpr DWORD SHDB_HIDE = 0x0002;
BOOL SHDoneButton(HWND window, DWORD state);

// Notification icons, one per (window, id).
inline constexpr DWORD NIM_ADD = 0x00000000;
inline constexpr DWORD NIM_MODIFY = 0x00000001;
inline constexpr DWORD NIM_DELETE = 0x00000002;

inline constexpr UINT NIF_MESSAGE = 0x00000001;
inline constexpr UINT NIF_ICON = 0x00000002;
inline constexpr UINT NIF_TIP = 0x00000004;

// cbSize must be sizeof(NOTIFYICONDATAW) of this platform (152 bytes only on a 32-bit host).
struct NOTIFYICONDATAW {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage; // posted to hWnd with wParam uID and lParam the stylus message
    HICON hIcon;
    WCHAR szTip[64];
};
using NOTIFYICONDATA = NOTIFYICONDATAW;
using PNOTIFYICONDATAW = NOTIFYICONDATAW*;
using PNOTIFYICONDATA = NOTIFYICONDATAW*;

BOOL Shell_NotifyIconW(DWORD message, PNOTIFYICONDATAW data);
inline BOOL Shell_NotifyIcon(DWORD message, PNOTIFYICONDATAW data) {
    return Shell_NotifyIconW(message, data);
}
