// The windows of the chart product that the setup library closes: the launcher (and the older
// version's), and the chart program, all dialogs of the class "Dialog" found by their titles.
#pragma once

#include "platform/platform.h"

namespace qivsetup {

inline constexpr const WCHAR* kDialogClass = u"Dialog";
inline constexpr const WCHAR* kLauncherTitle = u"Plotivanta2Tray";
inline constexpr const WCHAR* kOlderLauncherTitle = u"PlotivantaTray";
inline constexpr const WCHAR* kChartDialogTitle = u"Pocket Excel   ";
inline constexpr const WCHAR* kCoordinatorTitle = u"Pocket Excel ";
inline constexpr const WCHAR* kChartBoxTitle = u"Plotivanta2";
inline constexpr UINT ID_BACK_TO_EXCEL = 32883;

// Posts WM_CLOSE to the older launcher, if it runs.
void CloseOlderLauncher();
// Sends WM_CLOSE to the launcher, if it runs: it has closed when this returns.
void CloseLauncher();
// Closes the chart program as the launcher's Exit does: a box of its own is answered (OK, and
// No for a question), the chart dialog goes back to the spreadsheet, the coordinator is
// closed; waits, bounded, until the coordinator's window is gone.
void CloseChartProgram();

} // namespace qivsetup
