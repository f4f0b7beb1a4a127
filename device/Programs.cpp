#include "device/Programs.h"

#include "chart/app/ChartApp.h"
#include "tray/TrayApp.h"

#include "device/dialup/DialUpApp.h"
#include "device/helpviewer/HelpViewer.h"
#include "device/spreadsheet/SpreadsheetApp.h"
#include "device/traystandin/TrayStandIn.h"

namespace hh {
void RegisterDevicePrograms() {
    sheet::RegisterSpreadsheetProgram();
    dialup::RegisterDialUpProgram();
    help::RegisterHelpViewerProgram();
    traystandin::RegisterTrayStandInProgram();
    RegisterChartProgram();
    RegisterTrayProgram();
}

std::vector<std::u16string> DefaultInstalledPrograms() {
    return {sheet::kSpreadsheetPath, dialup::kDialUpPath, help::kHelpViewerPath,
            kChartProgramPath,       kTrayProgramPath,    traystandin::kTrayStandInPath};
}

} // namespace hh
