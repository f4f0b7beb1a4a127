// What the device's own programs share: the one argument of a command line, and the message
// loop of a program with one main window.
#pragma once

#include "platform/platform.h"

#include <string_view>

namespace hh {

// The command line's one argument, without surrounding spaces or double quotes.
std::u16string_view SingleArgument(LPCWSTR commandLine);

// Dispatches the thread's messages until WM_QUIT, then destroys the main window if it still
// exists; returns the quit message's exit code.
int RunMainWindowLoop(HWND mainWindow);

} // namespace hh
