#include "device/Programs.h"

#include "device/desktop/Desktop.h"
#include "device/dialup/DialUpApp.h"
#include "device/helpviewer/HelpViewer.h"
#include "device/installer/AppInstaller.h"
#include "device/spreadsheet/SpreadsheetApp.h"

namespace hh {
void RegisterDevicePrograms() {
    sheet::RegisterSpreadsheetProgram();
    dialup::RegisterDialUpProgram();
    help::RegisterHelpViewerProgram();
    installer::RegisterInstallerProgram();
    desktop::RegisterDesktopPrograms();
}

std::vector<std::u16string> DefaultInstalledPrograms() {
    return {sheet::kSpreadsheetPath, dialup::kDialUpPath, help::kHelpViewerPath,
            installer::kInstallerPath};
}

} // namespace hh
