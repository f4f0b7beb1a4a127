#include "device/Programs.h"

#include "chart/app/ChartApp.h"
#include "ftp/client/TolvFTPApp.h"
#include "tray/TrayApp.h"

#include "device/desktop/Desktop.h"
#include "device/dialup/DialUpApp.h"
#include "device/helpviewer/HelpViewer.h"
#include "device/installer/AppInstaller.h"
#include "device/spreadsheet/SpreadsheetApp.h"
#include "device/traystandin/TrayStandIn.h"

namespace hh {
void RegisterDevicePrograms() {
    sheet::RegisterSpreadsheetProgram();
    dialup::RegisterDialUpProgram();
    help::RegisterHelpViewerProgram();
    installer::RegisterInstallerProgram();
    desktop::RegisterDesktopPrograms();
    traystandin::RegisterTrayStandInProgram();
    RegisterChartProgram();
    RegisterTrayProgram();
    RegisterFtpProgram();
}

std::vector<std::u16string> DefaultInstalledPrograms() {
    return {sheet::kSpreadsheetPath,      dialup::kDialUpPath, help::kHelpViewerPath,
            installer::kInstallerPath,    kChartProgramPath,   kTrayProgramPath,
            traystandin::kTrayStandInPath};
}

} // namespace hh
