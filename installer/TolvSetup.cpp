/*
 * Runs the setup program as one modal dialog, registers it under its image name with its entry
 * point and resources, and exposes the embedded setup information file.
 */
#include "installer/TolvSetup.h"

#include "installer/TolvSetupDlg.h"
#include "installer/resources/TolvSetupResources.h"

BEGIN_MESSAGE_MAP(CTolvSetupApp, CWinApp)
ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

BOOL CTolvSetupApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControlsStatic();
    CTolvSetupDlg dialog;
    // Set before DoModal, so that the application knows its main window while the dialog runs.
    m_pMainWnd = &dialog;
    dialog.DoModal();
    // The program ends when its dialog closes.
    return FALSE;
}

#include <cstddef>
#include <cstdint>

extern const std::uint8_t kTolvFtpInf[]; // generated from TolvFTP.inf
extern const std::size_t kTolvFtpInf_size;

namespace tolvsetup {

// The view points into the static array without copying; use its size, as no terminator is
// promised.
std::string_view SetupInformationFile() {
    return {reinterpret_cast<const char*>(kTolvFtpInf), kTolvFtpInf_size};
}

void RegisterTolvSetupProgram() {
    hh::RegisterProgram({kImageName, HH_PROGRAM_ENTRY(CTolvSetupApp), TolvSetupResources()});
}

} // namespace tolvsetup
