// The chart program attached to the spreadsheet on a simulated device, for the benchmarks of
// chart visits and of the chart window, and their common baseline: the spreadsheet's names
// dialog opened and closed alone.
#pragma once

#include "chart/app/ChartApp.h"
#include "chart/app/SheetLookup.h"
#include "device/Device.h"
#include "device/spreadsheet/SpreadsheetApp.h"
#include "device/traystandin/TrayStandIn.h"

#include "bench/support/Timing.h"

namespace bench {

struct AttachedChart {
    HWND sheet = nullptr;       // the spreadsheet's main window
    HWND coordinator = nullptr; // the chart program's coordinator
};

// Starts the launcher's stand-in, the spreadsheet on "\My Documents\Book.pxl" and the chart
// program, and waits until the program has attached; null windows when it did not.
inline AttachedChart AttachChartProgram(hh::Device& device) {
    device.Start(hh::traystandin::kTrayStandInPath);
    device.WaitForWindow(kDialogClass, kTrayCaption);
    device.Start(hh::sheet::kSpreadsheetPath, u"\"\\My Documents\\Book.pxl\"");
    AttachedChart attached;
    attached.sheet = device.WaitForWindow(kBookWindowClass, kSheetCaption);
    device.Start(kChartProgramPath);
    attached.coordinator = device.WaitForWindow(kDialogClass, u"Pocket Excel ");
    if (!device.RunUntilIdle())
        attached.coordinator = nullptr;
    return attached;
}

// Seconds that `times` openings and closings of the names dialog take; ok becomes false (and
// the loop stops) when the dialog does not come or go.
inline double NamesDialogSeconds(hh::Device& device, HWND sheet, int times, bool& ok) {
    return SecondsOf([&] {
        for (int i = 0; i < times && ok; ++i) {
            PostMessageW(sheet, WM_COMMAND, hh::sheet::ID_INSERT_NAME, 0);
            HWND names = device.WaitForWindow(kDialogClass, kSheetCaption);
            ok = names != nullptr;
            if (!ok)
                break;
            PostMessageW(names, WM_COMMAND, IDOK, 0);
            ok = device.WaitGone(kDialogClass, kSheetCaption);
        }
    });
}

} // namespace bench
