// The launcher's application object: it runs once per device, shows its running message and
// runs its hidden dialog modally; the program ends with the dialog.
#pragma once

#include "afx/afx.h"

inline constexpr const WCHAR* kTrayProgramImage = u"Plotivanta2Tray.exe";
inline constexpr const WCHAR* kTrayProgramPath = u"\\Windows\\Plotivanta2Tray.exe";

class CTrayApp : public CWinApp {
public:
    CTrayApp() = default;
    ~CTrayApp() override = default;
    BOOL InitInstance() override;
    // The single-instance test: a second start brings an open chart dialog to the front, or
    // shows the running message, and ends.
    BOOL InitApplication() override;

protected:
    DECLARE_MESSAGE_MAP()
};

// Registers the launcher with the device, under its file name wherever it is installed.
void RegisterTrayProgram();
