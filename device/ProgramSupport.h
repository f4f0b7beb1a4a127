// What the device's own programs share: the one argument of a command line, and the message
// loop of a program with one main window.
#pragma once

#include "platform/platform.h"

#include <string>
#include <string_view>

namespace hh {

// The command line's one argument, without surrounding spaces or double quotes.
std::u16string_view SingleArgument(LPCWSTR commandLine);

// Dispatches the thread's messages until WM_QUIT, then destroys the main window if it still
// exists; returns the quit message's exit code.
int RunMainWindowLoop(HWND mainWindow);

// Reads a whole device file of at most `largest` bytes; false when it is missing, unreadable or
// larger.
bool ReadDeviceFile(const std::u16string& path, std::string& bytes, DWORD largest);
// Writes a device file anew with the bytes.
bool WriteDeviceFile(const std::u16string& path, std::string_view bytes);

} // namespace hh
