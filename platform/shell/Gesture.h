// Tap and hold: a control that gets a stylus press asks whether the stylus stays down and
// still long enough to mean "open the context menu".
#pragma once

#include "platform/kernel/Types.h"
#include "platform/user/Dialog.h"

inline constexpr DWORD SHRG_RETURNCMD = 0x00000001;
inline constexpr DWORD SHRG_NOTIFYPARENT = 0x00000002;
inline constexpr DWORD SHRG_LONGDELAY = 0x00000008;
inline constexpr DWORD SHRG_NOANIMATION = 0x00000010;

// The notification of a held tap.
inline constexpr UINT GN_CONTEXTMENU = 1000;

// How long the stylus must stay down, on the device clock, and how far it may wander.
inline constexpr UINT kHoldDelayMs = 500;
inline constexpr UINT kLongHoldDelayMs = 1000;
inline constexpr int kHoldTolerance = 5;

struct SHRGINFO {
    DWORD cbSize;
    HWND hwndClient;
    POINT ptDown; // client coordinates of hwndClient
    DWORD dwFlags;
};
using PSHRGINFO = SHRGINFO*;

struct NMRGINFO {
    NMHDR hdr;
    POINT ptAction; // screen coordinates
    DWORD dwItemSpec;
};
using PNMRGINFO = NMRGINFO*;

// Called in the handling of a stylus press: waits on the device clock, handling the thread's
// other messages meanwhile. When the stylus lifts or moves further than the tolerance first,
// returns 0 and leaves that stylus message queued for the control. When it is held past the
// delay: with SHRG_RETURNCMD returns GN_CONTEXTMENU; otherwise sends WM_NOTIFY GN_CONTEXTMENU
// (an NMRGINFO from hwndClient) to its parent with SHRG_NOTIFYPARENT, else to hwndClient
// itself, and returns GN_CONTEXTMENU.
DWORD SHRecognizeGesture(PSHRGINFO info);
