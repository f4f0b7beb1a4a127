// What the shell knows of a file by its name: the type name and the icon of its kind.
#pragma once

#include "platform/kernel/Files.h"
#include "platform/kernel/Types.h"

inline constexpr UINT SHGFI_LARGEICON = 0x000000;
inline constexpr UINT SHGFI_SMALLICON = 0x000001;
inline constexpr UINT SHGFI_USEFILEATTRIBUTES = 0x000010;
inline constexpr UINT SHGFI_ICON = 0x000100;
inline constexpr UINT SHGFI_TYPENAME = 0x000400;
inline constexpr UINT SHGFI_SYSICONINDEX = 0x004000;

struct SHFILEINFOW {
    HICON hIcon;
    int iIcon;
    DWORD dwAttributes;
    WCHAR szDisplayName[MAX_PATH];
    WCHAR szTypeName[80];
};
using SHFILEINFO = SHFILEINFOW;

// Fills what the flags ask for from the device's table of file kinds: SHGFI_TYPENAME the type
// name (empty for a kind the device does not know), SHGFI_SYSICONINDEX the kind's index in the
// system's icons (the generic document's for an unknown kind), SHGFI_ICON a new icon of the
// kind, 32 pixels or with SHGFI_SMALLICON 16, that the caller destroys. With
// SHGFI_USEFILEATTRIBUTES the file need not exist: FILE_ATTRIBUTE_DIRECTORY in attributes says
// it is a folder; otherwise the file must exist. Returns 0 on failure; with
// SHGFI_SYSICONINDEX the system's image list of that size (the shell's, never to be
// destroyed), else 1.
DWORD_PTR SHGetFileInfo(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT infoSize,
                        UINT flags);
inline DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT infoSize,
                                UINT flags) {
    return SHGetFileInfo(path, attributes, info, infoSize, flags);
}
