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

namespace tolvsetup {
inline constexpr const WCHAR* kImageName = u"TolvSetup.exe";
// Registers the program, found by its image's file name on the desktop's drive.
void RegisterTolvSetupProgram();
} // namespace tolvsetup
