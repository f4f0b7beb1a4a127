// The application installer's two small text files: a product's setup information (what to
// install where) and the removal list it keeps of what it installed.
//
// Setup information is UTF-8 text, its first line "Setup 1", then one record a line (LF or
// CR LF):
//   product NAME             the product's name (once): letters, digits, space, . - _
//   folder \PATH             the install folder, a device path (once)
//   file NAME                a file of the package, beside the setup file, copied into the
//                            install folder (a bare file name; any number)
//   shortcut \PATH.lnk > NAME   a shortcut made at PATH to the installed file NAME
//   library NAME             the product's setup library, one of its files (at most once)
//
// A removal list is "Removal 1", then product, folder and library records as above (the library
// naming the installed copy), and one "file \PATH" or "shortcut \PATH" record for every file and
// shortcut that was made.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hh::installer {

struct ShortcutRecord {
    std::u16string link;   // device path of the .lnk file
    std::u16string target; // file name of an installed file
};

struct SetupInfo {
    std::u16string product;
    std::u16string folder;
    std::vector<std::u16string> files;
    std::vector<ShortcutRecord> shortcuts;
    std::u16string library; // empty: none
};

struct RemovalList {
    std::u16string product;
    std::u16string folder;
    std::u16string library; // device path of the installed library; empty: none
    std::vector<std::u16string> files;
    std::vector<std::u16string> shortcuts;
};

// False when the text is not valid setup information: unknown records, a record twice that may
// appear once, a missing product or folder, a file name with a folder in it, a shortcut to a
// file the package does not hold, a library that is not one of its files.
bool ParseSetupInfo(std::string_view text, SetupInfo& info);
bool ParseRemovalList(std::string_view text, RemovalList& list);
std::string RemovalListText(const RemovalList& list);

// A product name that can name its removal list: 1 to 64 letters, digits, spaces, . - _, not
// starting with a dot or a space.
bool IsValidProductName(std::u16string_view name);
// One file name: no separator, not empty, "." or "..".
bool IsBareFileName(std::u16string_view name);

} // namespace hh::installer
