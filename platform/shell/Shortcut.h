// Shortcuts: small text files that name a program of the device and its arguments. The
// Startup folder's shortcuts start their programs at every boot.
//
// A shortcut is UTF-8 text: the first line is "Shortcut 1", then one record a line,
// "target PATH" (once, the program's device path) and optionally "arguments TEXT" (once, the
// command line, running to the end of the line). Lines end with LF or CR LF. A file with
// anything else in it is no shortcut and starts nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hh {

struct Shortcut {
    std::u16string target;
    std::u16string arguments;
};

// Reads a shortcut's text; false when it is not one.
bool ParseShortcut(std::string_view text, Shortcut& shortcut);

// The text of a shortcut file, as ParseShortcut reads it.
std::string ShortcutText(const Shortcut& shortcut);

// The shortcuts (files ending ".lnk") of the Startup folder, in name order; files that are no
// shortcut are left out. A boot of the device starts their programs.
std::vector<Shortcut> StartupShortcuts();

} // namespace hh
