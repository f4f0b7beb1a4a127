// TolvSetup, the desktop program that shows the FTP client's licence agreement and hands its
// setup information file to the desktop's application manager.
#pragma once

#include "afx/afx.h"

class CTolvSetupApp : public CWinApp {
public:
    BOOL InitInstance() override;

protected:
    DECLARE_MESSAGE_MAP()
};

#include <string_view>

namespace tolvsetup {
inline constexpr const WCHAR* kImageName = u"TolvSetup.exe";
// The files of the installer's folder as the product ships it: the program, the FTP client's
// setup information file (whose text SetupInformationFile gives) and the client's program.
inline constexpr const WCHAR* kSetupInformationName = u"TolvFTP.inf";
inline constexpr const WCHAR* kClientProgramName = u"TolvFTP.exe";
// Registers the program, found by its image's file name on the desktop's drive.
void RegisterTolvSetupProgram();
std::string_view SetupInformationFile();
} // namespace tolvsetup
