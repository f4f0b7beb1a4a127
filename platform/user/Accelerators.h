// Accelerator tables: keys (with Ctrl, Shift or Alt held) that a program's message loop turns
// into commands before the focus window sees them.
#pragma once

#include "platform/kernel/Types.h"
#include "platform/user/User.h"

#include <vector>

HH_DECLARE_HANDLE(HACCEL);

inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FNOINVERT = 0x02;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt;
    WORD key; // a virtual key with FVIRTKEY, else a character
    WORD cmd;
};
using LPACCEL = ACCEL*;

namespace hh {

// An accelerator table as a program keeps it in its resources (type RT_ACCELERATOR).
struct AcceleratorTemplate {
    std::vector<ACCEL> entries;
};

} // namespace hh

HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name);
HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// A WM_KEYDOWN (or WM_SYSKEYDOWN) of a virtual key of the table, or a WM_CHAR of a character
// of it, with exactly the table's Ctrl, Shift and Alt held, becomes WM_COMMAND (the entry's
// command, code 1) sent to window; TRUE then, and the message is not to be dispatched.
int TranslateAcceleratorW(HWND window, HACCEL table, LPMSG msg);

inline HACCEL LoadAccelerators(HINSTANCE instance, LPCWSTR name) {
    return LoadAcceleratorsW(instance, name);
}
inline int TranslateAccelerator(HWND window, HACCEL table, LPMSG msg) {
    return TranslateAcceleratorW(window, table, msg);
}
