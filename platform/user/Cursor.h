// The cursor of a stylus device: none is drawn, except the wait cursor, a busy picture in the
// middle of the screen while a program works.
#pragma once

#include "platform/kernel/Types.h"

#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDC_WAIT MAKEINTRESOURCEW(32514)

// The system's cursors (instance null): IDC_ARROW and IDC_WAIT.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
// Shows the busy picture for IDC_WAIT and takes it away for any other cursor (or none);
// returns the previous cursor. The picture is drawn at once, also while the calling thread
// goes on working without handling messages.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

inline HCURSOR LoadCursor(HINSTANCE instance, LPCWSTR name) {
    return LoadCursorW(instance, name);
}
