// The handheld's application installer "\Windows\AppInstaller.exe".
//
// Started with the device path of a setup file (optionally in double quotes) it installs the
// product the file describes: it asks the user, loads the product's own setup library from the
// package, calls Install_Init (anything but 0 installs nothing), makes the install folder,
// copies the files, makes the shortcuts, keeps a removal list, and calls Install_Exit with the
// counts of what failed. Started with `-u "PRODUCT"` it removes an installed product: it asks,
// calls Uninstall_Init (anything but 0 removes nothing), removes what the removal list names,
// and calls Uninstall_Exit.
#pragma once

#include "platform/platform.h"

#include <functional>
#include <string>

namespace hh::installer {

inline constexpr const WCHAR* kInstallerPath = u"\\Windows\\AppInstaller.exe";
inline constexpr const WCHAR* kInstallerImage = u"AppInstaller.exe";
inline constexpr const WCHAR* kInstallerClass = u"AppInstaller";
inline constexpr const WCHAR* kInstallerCaption = u"Application Installer";
// Where the removal lists are kept ("PRODUCT.removal"), and where the desktop's application
// manager puts the packages it brings ("PRODUCT\" with the setup file and the files).
inline constexpr const WCHAR* kInstallerFolder = u"\\Windows\\AppMgr";

enum class Outcome {
    Installed,  // every file and shortcut made
    Incomplete, // installed, with failures
    Declined,   // the user said no
    Refused,    // the setup library's Init said no, or could not be loaded
    Invalid,    // no readable setup file or removal list
    Removed,
};

struct InstallEvent {
    bool removal = false;
    std::u16string product;
    std::u16string folder;
    Outcome outcome = Outcome::Installed;
    int failures = 0;
};

// Called when an installation or removal has ended, however it ended.
void SetInstallListener(std::function<void(const InstallEvent&)> listener);
// The line the `handheld` command prints for an event ("install: NAME to FOLDER").
std::string InstallEventLine(const InstallEvent& event);

// The device path of a product's removal list.
std::u16string RemovalListPath(const std::u16string& product);

int InstallerMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show);
void RegisterInstallerProgram();

} // namespace hh::installer
