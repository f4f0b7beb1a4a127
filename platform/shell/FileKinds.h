// The device's table of file kinds, behind SHGetFileInfo: each kind's type name and its place
// among the system's icons.
#pragma once

#include <string_view>

namespace hh {

// Places among the system's icons.
enum class SystemIcon : int {
    Document = 0, // any file of a kind the device does not know
    Folder,
    Program,
    Text,
    Workbook,
    WordDocument,
    WebPage,
    Picture,
    Shortcut,
    Count
};

struct FileKind {
    std::u16string_view typeName; // empty for an unknown kind
    SystemIcon icon;
};

// The kind of a file by its name's extension (compared without regard to case), or of a
// folder.
FileKind FileKindOf(std::u16string_view name, bool folder);

} // namespace hh
