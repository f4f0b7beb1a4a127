// The FTP client's use of the dial-up service: the phone-book entries for the option sheet,
// dialling the chosen entry at start-up through the device's dial-up program, and hanging it up
// at exit. Every failure of the service reads as no entries, not connected or nothing to hang up.
#pragma once

#include "afx/afx.h"
#include "platform/ras/Ras.h"

// The room of the enumerations: with more entries or connections they fail and yield nothing.
inline constexpr int kMaxRasRecords = 32;

// Empties the list, then appends every phone-book entry's name in the service's order.
void ListRasEntries(CStringArray& names);
// The first active connection whose entry name equals the name exactly (case counts), or null.
HRASCONN FindRasConnection(const CString& entryName);
// 1 when that connection exists and reports itself connected.
BOOL IsRasConnected(const CString& entryName);
// Hangs up the connection of the entry; nothing when there is none.
void HangUpRas(const CString& entryName);
// Starts the dial-up program for the entry and returns whether it started; it does not wait for
// the connection. A name holding a double quote is not dialled (it would end the quoted
// argument and add arguments of its own).
BOOL DialRas(HWND owner, const CString& entryName);

// Start-up's dial: the entry that RasConnection names (none when it is negative) is recorded in
// dialledEntry and dialled unless it is already connected. An index past the last entry, or a
// failed start, shows "Failed to open connection!" and gives FALSE.
BOOL DialRasConnection(HWND owner, CString& dialledEntry);
// Exit's hang-up: with RasCloseOnExit "true", hangs up the entry that start-up dialled while it
// is connected; with none dialled, nothing.
void HangUpDialledRas(const CString& dialledEntry);
