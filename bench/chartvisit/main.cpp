// Chart visits on the simulated device, as visits per second: New Graphic (from the command to
// the chart dialog drawn with the device idle) and Open Graphic (to the dialog shown), beside
// opening and closing the spreadsheet's names dialog alone, measured in the same run.
#include "bench/support/ChartDevice.h"
#include "bench/support/Timing.h"
#include "chart/app/ChartApp.h"
#include "chart/app/ChartIds.h"
#include "chart/app/SheetLookup.h"
#include "device/Device.h"
#include "device/Programs.h"
#include "device/spreadsheet/SpreadsheetApp.h"
#include "device/traystandin/TrayStandIn.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>

namespace {

constexpr int kVisits = 40;
constexpr const WCHAR* kChartCaption = u"Pocket Excel   ";

bool Check(bool ok, const char* what) {
    if (!ok)
        std::fprintf(stderr, "bench_chartvisit: %s\n", what);
    return ok;
}

} // namespace

int main() {
    hh::RegisterDevicePrograms();
    hh::DeviceOptions options;
    options.install = hh::DefaultInstalledPrograms();
    hh::Device device(options);
    std::filesystem::create_directories(device.Root() / "My Documents");
    std::ofstream(device.Root() / "My Documents" / "Book.pxl", std::ios::binary)
        << "PocketSheet 1\nselection A1:C3 A1\n"
           "name A1:C3 Sales_QMV1111111a_QMTSales\xC3\x8E"
           "Euros\xC3\x8AQuarter\n"
           "cell A1 Region\ncell B1 North\ncell C1 South\ncell A2 Q1\ncell B2 120\n"
           "cell C2 95\ncell A3 Q2\ncell B3 135\ncell C3 88\n";
    const bench::AttachedChart attached = bench::AttachChartProgram(device);
    HWND main = attached.sheet;
    HWND coordinator = attached.coordinator;
    if (!Check(main && coordinator, "the chart program did not attach"))
        return 1;

    bool ok = true;
    const double namesOnly = bench::NamesDialogSeconds(device, main, kVisits, ok);
    ok = Check(ok, "the names dialog did not open and close");
    auto visits = [&](UINT command, bool drawn) {
        return bench::SecondsOf([&] {
            for (int i = 0; i < kVisits && ok; ++i) {
                PostMessageW(coordinator, WM_COMMAND, command, 0);
                HWND chart = device.WaitForWindow(kDialogClass, kChartCaption);
                ok = Check(chart != nullptr, "no chart dialog");
                if (drawn)
                    ok = ok && Check(device.RunUntilIdle(), "the device did not settle");
                PostMessageW(chart, WM_COMMAND, ID_BACK_TO_EXCEL, 0);
                ok = ok && Check(device.WaitGone(kDialogClass, kChartCaption), "chart stays");
                ok = ok && Check(device.RunUntilIdle(), "the visit did not end");
            }
        });
    };
    double newGraphic = visits(ID_LINK_NEWCHART, true);
    double openGraphic = visits(ID_LINK_OPENCHART, false);
    if (!ok)
        return 1;
    auto rate = [](double seconds) { return kVisits / seconds; };
    std::printf("names dialog open and close: %8.1f per second (baseline)\n", rate(namesOnly));
    std::printf("New Graphic visit:           %8.1f per second, %.2f x the baseline's time\n",
                rate(newGraphic), newGraphic / namesOnly);
    std::printf("Open Graphic visit:          %8.1f per second, %.2f x the baseline's time\n",
                rate(openGraphic), openGraphic / namesOnly);
    return device.Shutdown() ? 0 : 1;
}
