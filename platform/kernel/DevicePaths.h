// The device's file system lives in one host folder, the device root. Device paths
// ("\Windows\foo.exe", "\My Documents\a.txt") name files below it; nothing outside the root is
// reachable through them.
#pragma once

#include "platform/kernel/Types.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace hh {

// Sets the host folder that holds the device's files (created when missing) and makes the
// registry and the attribute store load again from it at their next use. An empty path
// leaves the device without a file system: every file call then fails.
void SetDeviceRoot(const std::filesystem::path& root);
// The device root as set, made absolute and free of symbolic links; empty when none is set.
std::filesystem::path DeviceRoot();

// Maps a device path to the host path below the root, and returns 0 or the error for the
// caller to report.
//
// Both "\" and "/" separate components, and runs of separators count as one. A path without
// a leading separator is taken from the root, since the handheld has no current folder. Each
// component that exists is matched against the folder's entries without regard to case
// (an exact match wins, then the first in name order); a component that does not exist yet
// keeps the given spelling. "." components are dropped and ".." removes the component before
// it; a ".." with nothing before it would leave the root and is refused with
// ERROR_ACCESS_DENIED. A symbolic link on the way is followed only when its target stays
// inside the root, otherwise the path is refused with ERROR_ACCESS_DENIED; the result has
// every link replaced by its target. Drive letters ("C:\...") and network paths
// ("\\host\share") are refused with ERROR_INVALID_NAME, as are names holding control
// characters or any of < > " | * ?. A host path such as "/etc/hosts" is read as a device
// path and so lands inside the root. The device's own bookkeeping files in the root (names
// starting with ".hh-") are refused with ERROR_ACCESS_DENIED.
DWORD ResolveDevicePath(LPCWSTR devicePath, std::filesystem::path& hostPath);

// The desktop side's drive C: is a folder of the device root with a bookkeeping name, so that
// the handheld's programs never reach it. A desktop path is "C:\..." (either case of the
// letter); the rest of it is resolved below that folder by the rules of ResolveDevicePath.
std::filesystem::path DesktopRoot();
DWORD ResolveDesktopPath(LPCWSTR desktopPath, std::filesystem::path& hostPath);
// True for "C:" followed by a separator or nothing, the desktop's one drive.
bool IsDesktopPath(std::u16string_view path);

// The device path ("\dir\name") of a host path below the root; false when the host path is
// outside the root or is not valid UTF-8.
bool DevicePathFromHost(const std::filesystem::path& hostPath, std::u16string& devicePath);

// True for a name in the root that belongs to the device's bookkeeping (the registry, the
// attribute store, their temporary files): never listed and never opened by programs.
bool IsBookkeepingName(std::u16string_view name);
// The host path of the bookkeeping file with the given suffix (".hh-" + suffix in the root);
// empty when no root is set.
std::filesystem::path BookkeepingFile(std::string_view suffix);

// True when hostPath is the root or lies below it, compared by components.
bool IsInsideRoot(const std::filesystem::path& hostPath, const std::filesystem::path& root);

} // namespace hh
