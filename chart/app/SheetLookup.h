// Finding the spreadsheet's windows: whether it shows a workbook, and waiting, with a limit,
// for a window of another program to appear while this program's own messages keep flowing.
#pragma once

#include "afx/afx.h"

#include <functional>

inline constexpr const WCHAR* kDialogClass = u"Dialog";
inline constexpr const WCHAR* kBookWindowClass = u"BOOKWIN";
inline constexpr const WCHAR* kSheetCaption = u"Pocket Excel";
inline constexpr const WCHAR* kTrayCaption = u"Plotivanta2Tray";
inline constexpr const WCHAR* kInputPanelClass = u"SipWndClass";
inline constexpr const WCHAR* kInputPanelButton = u"MS_SIPBUTTON";

// How long, on the device clock, a wait for another program's window lasts before it gives up.
inline constexpr DWORD kSheetWaitLimitMs = 5000;

// EnumWindows callback counting BOOKWIN windows into the int that param points to; it stops
// the enumeration at the second one. (Each caller keeps its own counter: the programs of the
// device share one host process.)
BOOL CALLBACK CountSheetWindowsProc(HWND window, LPARAM param);

// The spreadsheet shows a workbook: its main window exists and at least two BOOKWIN windows do.
bool IsWorkbookShown();

// The tray launcher's window, or null.
HWND FindTrayWindow();

// Looks again each time a message was dispatched or a top-level window came or went, until
// ready() holds (true) or kSheetWaitLimitMs of device clock have passed (false). Between looks
// the thread waits, so the device counts it as idle.
bool WaitForSheetWindow(const std::function<bool()>& ready, DWORD limitMs = kSheetWaitLimitMs);
