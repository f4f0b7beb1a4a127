#include "device/Programs.h"

#include "chart/app/ChartApp.h"

#include "device/dialup/DialUpApp.h"
#include "device/helpviewer/HelpViewer.h"
#include "device/spreadsheet/SpreadsheetApp.h"

namespace hh {
void RegisterDevicePrograms() {
    sheet::RegisterSpreadsheetProgram();
    dialup::RegisterDialUpProgram();
    help::RegisterHelpViewerProgram();
    RegisterChartProgram();
}

std::vector<std::u16string> DefaultInstalledPrograms() {
    return {sheet::kSpreadsheetPath, dialup::kDialUpPath, help::kHelpViewerPath,
            kChartProgramPath};
}

} // namespace hh
