#include "device/Programs.h"

#include "device/dialup/DialUpApp.h"
#include "device/helpviewer/HelpViewer.h"
#include "device/spreadsheet/SpreadsheetApp.h"

namespace hh {
void RegisterDevicePrograms() {
    sheet::RegisterSpreadsheetProgram();
    dialup::RegisterDialUpProgram();
    help::RegisterHelpViewerProgram();
}

std::vector<std::u16string> DefaultInstalledPrograms() {
    return {sheet::kSpreadsheetPath, dialup::kDialUpPath, help::kHelpViewerPath};
}

} // namespace hh
