// The chart window on the simulated device: pan steps at zoom level 3 (compose and copy) and
// paints without a render, per second, beside a memset of the 240 x 320 screen's bytes; and the
// time from a tap on a graphic-list row to the drawn chart, beside opening and closing the
// spreadsheet's names dialog alone. Baselines are measured in the same run.
#include "bench/support/ChartDevice.h"
#include "bench/support/Timing.h"
#include "chart/app/ChartApp.h"
#include "chart/app/ChartDlg.h"
#include "chart/app/ChartIds.h"
#include "chart/app/SheetLookup.h"
#include "chart/app/resources/ChartResources.h"
#include "device/Device.h"
#include "device/Programs.h"
#include "device/spreadsheet/SpreadsheetApp.h"
#include "device/traystandin/TrayStandIn.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <vector>

namespace {

constexpr int kPanSteps = 4000;
constexpr int kPaints = 4000;
constexpr int kMemsets = 20000;
constexpr int kVisits = 30;
constexpr const WCHAR* kChartCaption = u"Pocket Excel   ";

bool Check(bool ok, const char* what) {
    if (!ok)
        std::fprintf(stderr, "bench_chartwindow: %s\n", what);
    return ok;
}

double thePanSeconds = 0;
double thePaintSeconds = 0;
std::promise<void>* theDone = nullptr;

// Pans and paints a chart window of the program's resources on a device program's thread.
class PanningApp : public CWinApp {
public:
    BOOL InitInstance() override {
        {
            CChartDlg dialog;
            dialog.m_model.m_preselectIndex = 0;
            if (dialog.Create(static_cast<UINT>(IDD_CHART))) {
                ChartModel& m = dialog.m_model;
                m.m_nZoom = 3;
                m.ApplyZoomSize();
                dialog.Draw();
                dialog.m_navigator.ShowWindow(SW_SHOW);
                thePanSeconds = bench::SecondsOf([&] {
                    for (int i = 0; i < kPanSteps; ++i) {
                        dialog.m_bPanning = 1;
                        m.m_tapX = 100;
                        m.m_tapY = 100;
                        int d = i % 2 == 0 ? -40 : 40;
                        dialog.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100 + d, 100 + d));
                    }
                });
                thePaintSeconds = bench::SecondsOf([&] {
                    for (int i = 0; i < kPaints; ++i) {
                        dialog.Invalidate(FALSE);
                        dialog.UpdateWindow();
                    }
                });
                dialog.DestroyWindow();
            }
        }
        theDone->set_value();
        return FALSE;
    }
};

} // namespace

int main() {
    hh::RegisterDevicePrograms();
    hh::RegisterProgram({u"chartpan.exe", HH_PROGRAM_ENTRY(PanningApp), ChartResources()});
    hh::DeviceOptions options;
    options.install = hh::DefaultInstalledPrograms();
    options.install.push_back(u"\\Windows\\chartpan.exe");
    hh::Device device(options);
    std::filesystem::create_directories(device.Root() / "My Documents");
    std::ofstream(device.Root() / "My Documents" / "Book.pxl", std::ios::binary)
        << "PocketSheet 1\nselection A1:C3 A1\n"
           "name A1:C3 Sales_QMV1001111a_QMTSales\xC3\x8E"
           "Euros\xC3\x8AQuarter\n"
           "cell A1 Region\ncell B1 North\ncell C1 South\ncell A2 Q1\ncell B2 120\n"
           "cell C2 95\ncell A3 Q2\ncell B3 135\ncell C3 88\n";

    // Pan steps and paints, beside a memset of the screen's bytes (16 bits a pixel).
    std::vector<unsigned char> screen(240 * 320 * 2);
    double memsets = bench::SecondsOf([&] {
        for (int i = 0; i < kMemsets; ++i) {
            std::memset(screen.data(), i & 0xFF, screen.size());
            asm volatile("" : : "r"(screen.data()) : "memory");
        }
    });
    std::promise<void> done;
    theDone = &done;
    if (!Check(device.Start(u"\\Windows\\chartpan.exe") != 0, "the panning program did not start"))
        return 1;
    done.get_future().wait();

    const bench::AttachedChart attached = bench::AttachChartProgram(device);
    HWND main = attached.sheet;
    HWND coordinator = attached.coordinator;
    if (!Check(main && coordinator, "the chart program did not attach"))
        return 1;
    bool ok = true;
    const double namesOnly = bench::NamesDialogSeconds(device, main, kVisits, ok);
    ok = Check(ok, "the names dialog did not open and close");
    // From the tap on the list's first row to the chart drawn with the device idle.
    double taps = 0;
    for (int i = 0; i < kVisits && ok; ++i) {
        PostMessageW(coordinator, WM_COMMAND, ID_LINK_OPENCHART, 0);
        HWND chart = device.WaitForWindow(kDialogClass, kChartCaption);
        ok = Check(chart != nullptr && device.RunUntilIdle(), "no chart dialog");
        taps += bench::SecondsOf([&] {
            device.Tap(40, 26 + 30);
            ok = ok && Check(device.RunUntilIdle(), "the chart was not drawn");
        });
        ok =
            ok && Check(!IsWindowVisible(GetDlgItem(chart, IDC_GRAPHIC_LIST)), "no row was tapped");
        PostMessageW(chart, WM_COMMAND, ID_BACK_TO_EXCEL, 0);
        ok = ok && Check(device.WaitGone(kDialogClass, kChartCaption), "chart stays");
        ok = ok && Check(device.RunUntilIdle(), "the visit did not end");
    }
    if (!ok)
        return 1;
    double memsetRate = kMemsets / memsets;
    std::printf("memset of the 240 x 320 screen:  %10.1f per second (baseline)\n", memsetRate);
    std::printf("pan step at zoom 3:              %10.1f per second, %.2f x the baseline's time\n",
                kPanSteps / thePanSeconds, memsetRate * thePanSeconds / kPanSteps);
    std::printf("paint without a render:          %10.1f per second, %.2f x the baseline's time\n",
                kPaints / thePaintSeconds, memsetRate * thePaintSeconds / kPaints);
    std::printf("names dialog open and close:     %10.2f ms (baseline)\n",
                namesOnly / kVisits * 1e3);
    std::printf("tap on a list row to the chart:  %10.2f ms, %.2f x the baseline's time\n",
                taps / kVisits * 1e3, taps / namesOnly);
    return device.Shutdown() ? 0 : 1;
}
