// Resource ids, messages and timers of the tray launcher.
#pragma once

#include "chart/app/ChartIds.h"
#include "platform/platform.h"

// Dialogs and their controls.
inline constexpr UINT IDD_TRAY_DIALOG = 102;
inline constexpr UINT IDD_TRAY_ABOUT = 135;
inline constexpr int IDC_TRAY = 1000;
inline constexpr int IDC_TRAY_ABOUT_PICTURE = 1001;

// Icons and bitmaps.
inline constexpr UINT IDI_TRAY_WINDOW = 128;
inline constexpr UINT IDI_TRAY_ICON = 129;
inline constexpr UINT IDB_TRAY_MENU_IMAGES = 133;
inline constexpr UINT IDB_TRAY_ABOUT_PICTURE = 134;

// Strings: the running message, then the popup's texts (57346 to 57350; Help, About and Exit
// are the ones shown).
inline constexpr UINT IDS_TRAY_RUNNING = 57345;
inline constexpr UINT IDS_TRAY_MENU_FIRST = 57346;
inline constexpr int kTrayMenuTextsLoaded = 5;

// The notification icon and its callback; the muted callback is one nothing handles.
inline constexpr UINT ID_TRAYICON = 5000;
inline constexpr UINT WM_TRAY_NOTIFY = 3025;
inline constexpr UINT WM_TRAY_NOTIFY_MUTED = 3029;

// The popup's items; the item data is the index of the menu text.
inline constexpr UINT ID_TRAYMENU_HELP = 7500;
inline constexpr UINT ID_TRAYMENU_ABOUT = 7501;
inline constexpr UINT ID_TRAYMENU_EXIT = 7503;

// The commands exchanged with the chart program (ID_LINK_HELP, ID_LINK_CLOSE,
// ID_TRAY_CHARTDONE, ID_TRAY_ABOUT, ID_BACK_TO_EXCEL) and the help viewer's topic are the chart
// program's own, from ChartIds.h.

// Timers of the launcher's dialog: Exit's wait for the chart dialog to restore the spreadsheet,
// and the look for the coordinator's end after a chart visit.
inline constexpr UINT_PTR IDT_TRAY_EXIT = 8182;
inline constexpr UINT kTrayExitDelayMs = 500;
inline constexpr UINT_PTR IDT_TRAY_CHARTDONE = 8183;
inline constexpr UINT kCoordinatorLookMs = 250;

// The chart program's windows the launcher looks for (all of class "Dialog").
inline constexpr const WCHAR* kChartDialogCaption = u"Pocket Excel   ";
inline constexpr const WCHAR* kCoordinatorCaption = u"Pocket Excel ";
inline constexpr const WCHAR* kChartBoxCaption = u"Plotivanta2";
inline constexpr const WCHAR* kChartProgramFile = u"Plotivanta2.exe";
