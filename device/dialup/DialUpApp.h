// The device's dial-up program "\Windows\rnaapp.exe", started as
//     rnaapp.exe -e"ENTRY" [-m]
// It connects the phone-book entry and shows a small status window until the connection is
// hung up (by RasHangUp, or its Hang Up button); -m leaves the window behind the program in
// front. An unknown entry, or a command line of any other form, is reported in a message box
// and dials nothing.
#pragma once

#include "platform/platform.h"

#include <string>

namespace hh::dialup {

inline constexpr const WCHAR* kDialUpPath = u"\\Windows\\rnaapp.exe";
inline constexpr const WCHAR* kDialUpImage = u"rnaapp.exe";
inline constexpr const WCHAR* kStatusClass = u"RnaStatus";
inline constexpr const WCHAR* kCaption = u"Connection";
inline constexpr int IDC_HANG_UP = 100;

struct DialCommand {
    std::u16string entryName;
    bool behind = false; // -m
};

// Reads the command line exactly: -e, a double quote, a name without quotes, a double quote,
// then nothing or " -m". False for anything else, so no name can add arguments.
bool ParseDialCommand(std::u16string_view commandLine, DialCommand& command);

int DialUpMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show);
void RegisterDialUpProgram();

} // namespace hh::dialup
