// The desktop side of the device: the computer the handheld is connected to. Its programs run
// as desktop processes (drive C:, a current folder each, the desktop's registry); its
// synchronisation software provides the application manager "CEAppMgr.exe", registered under
// the App Paths key, which brings setup packages to the handheld and runs the handheld's
// application installer on them.
#pragma once

#include "platform/platform.h"

#include <string>

namespace hh::desktop {

inline constexpr const WCHAR* kManagerPath = u"C:\\Program Files\\Desktop Sync\\CEAppMgr.exe";
inline constexpr const WCHAR* kManagerImage = u"CEAppMgr.exe";
inline constexpr const WCHAR* kManagerCaption = u"Application Manager";
// Below the desktop's HKEY_LOCAL_MACHINE; its default value is the manager's path.
inline constexpr const WCHAR* kManagerKey =
    u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAppMgr.exe";

// Installs the synchronisation software on the desktop: the manager's program file and its
// App Paths key. Done again on every boot, so that a device root that lost either gets it back.
void InstallDesktopSync();

// The manager's one argument: a path in double quotes (it may hold spaces), or one without
// quotes and spaces; false for anything else.
bool ParseManagerArgument(std::u16string_view commandLine, std::u16string& path);

int ManagerMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show);
void RegisterDesktopPrograms();

} // namespace hh::desktop
