// The device's shell: the taskbar at the top of the screen and the input panel's windows.
#pragma once

#include "platform/platform.h"
#include "platform/shell/ShellInternal.h"

namespace hh {

// Creates the taskbar and the input-panel windows on the calling (shell) thread; returns the
// taskbar.
HWND CreateShellWindows();
// The shell thread's message loop; returns when the shell is told to quit.
DWORD RunShell();

// The screen's surface, made anew at every boot.
void ResetScreenSurface(int width, int height);

} // namespace hh
