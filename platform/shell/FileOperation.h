// The shell's file operations on lists of device paths: deleting files and whole folders, and
// renaming with a free name chosen on collision.
#pragma once

#include "platform/kernel/Types.h"

inline constexpr UINT FO_MOVE = 0x0001;
inline constexpr UINT FO_COPY = 0x0002;
inline constexpr UINT FO_DELETE = 0x0003;
inline constexpr UINT FO_RENAME = 0x0004;

using FILEOP_FLAGS = WORD;
inline constexpr FILEOP_FLAGS FOF_MULTIDESTFILES = 0x0001;
inline constexpr FILEOP_FLAGS FOF_SILENT = 0x0004;
inline constexpr FILEOP_FLAGS FOF_RENAMEONCOLLISION = 0x0008;
inline constexpr FILEOP_FLAGS FOF_NOCONFIRMATION = 0x0010;
inline constexpr FILEOP_FLAGS FOF_ALLOWUNDO = 0x0040;
inline constexpr FILEOP_FLAGS FOF_FILESONLY = 0x0080;
inline constexpr FILEOP_FLAGS FOF_NOERRORUI = 0x0400;

struct SHFILEOPSTRUCTW {
    HWND hwnd;
    UINT wFunc;
    LPCWSTR pFrom; // paths, each ending with a NUL, the list with a second NUL
    LPCWSTR pTo;   // for FO_RENAME: the new path (or a name in the old one's folder)
    FILEOP_FLAGS fFlags;
    BOOL fAnyOperationsAborted;
    LPVOID hNameMappings;
    LPCWSTR lpszProgressTitle;
};
using SHFILEOPSTRUCT = SHFILEOPSTRUCTW;
using LPSHFILEOPSTRUCTW = SHFILEOPSTRUCTW*;
using LPSHFILEOPSTRUCT = SHFILEOPSTRUCTW*;

// FO_DELETE removes every path of pFrom, a folder with everything in it; without
// FOF_NOCONFIRMATION the user is asked first. FO_RENAME renames the one path of pFrom to pTo;
// when pTo is taken, FOF_RENAMEONCOLLISION picks the first free "name (2).ext", "name (3).ext",
// and without it the rename fails. Every path is checked before anything changes: one of
// MAX_PATH characters or more is refused whole (ERROR_FILENAME_EXCED_RANGE), never cut, and
// the device's root cannot be deleted. Returns 0, or the error that stopped the operation.
int SHFileOperation(LPSHFILEOPSTRUCTW operation);
inline int SHFileOperationW(LPSHFILEOPSTRUCTW operation) {
    return SHFileOperation(operation);
}
