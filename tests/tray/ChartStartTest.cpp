// The launcher's start of the chart program and its end after a chart visit, with a stand-in
// chart program: a "Pocket Excel " coordinator window whose process outlives the window until
// the test lets it end.
#include "chart/app/SheetLookup.h"
#include "device/Device.h"
#include "device/Programs.h"
#include "device/spreadsheet/SpreadsheetApp.h"
#include "platform/kernel/Module.h"
#include "tray/TaskbarHook.h"
#include "tray/TrayApp.h"
#include "tray/TrayIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <barrier>
#include <chrono>
#include <thread>

namespace {

constexpr const WCHAR* kStandInPath = u"\\Windows\\coordinator.exe";

HANDLE theRelease = nullptr;

INT_PTR CALLBACK CoordinatorProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_CLOSE) {
        DestroyWindow(dialog);
        return TRUE;
    }
    return FALSE;
}

int CoordinatorMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    hh::DialogTemplate parked;
    parked.caption = kCoordinatorCaption;
    parked.style = WS_POPUP | DS_ABSALIGN;
    parked.y = 400;
    parked.cx = 20;
    parked.cy = 20;
    HWND dialog = CreateDialogIndirectParamW(instance, &parked, nullptr, CoordinatorProc, 0);
    MSG msg;
    while (IsWindow(dialog) && GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    // Waiting for messages as well, the process counts as idle while it outlives its window.
    while (MsgWaitForMultipleObjects(1, &theRelease, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    return 0;
}

size_t StandInStarts() {
    auto starts = hh::ProcessStarts();
    return static_cast<size_t>(std::count_if(starts.begin(), starts.end(), [](const auto& s) {
        return s.succeeded && s.imagePath == kStandInPath;
    }));
}

// Waits, with a deadline, until the flag reads clear.
bool FlagClears() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (TheChartStart().IsStarted()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

class ChartStartTest : public ::testing::Test {
protected:
    ChartStartTest() : device(Options()) {
        theRelease = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        TheChartStart().Reset(kStandInPath);
    }
    ~ChartStartTest() override {
        SetEvent(theRelease);
        device.Shutdown();
        CloseHandle(theRelease);
        hh::SetProcessStartFilter(nullptr);
        hh::user::SetMessageBoxAnswerer(nullptr);
    }
    static hh::DeviceOptions Options() {
        hh::RegisterDevicePrograms();
        hh::RegisterProgram({u"coordinator.exe", CoordinatorMain, nullptr});
        hh::DeviceOptions options;
        options.manualClock = true;
        options.install = {kTrayProgramPath, kStandInPath};
        return options;
    }
    hh::Device device;
};

// Two starts at once (two taskbar messages racing) start one chart program; a chart program
// that ended without telling the launcher counts as not running; a failed start leaves the
// flag clear.
TEST_F(ChartStartTest, OneStartAtATimeAndAnEndedProgramCountsAsNotRunning) {
    std::barrier together(2);
    bool started[2] = {};
    auto start = [&](int i) {
        together.arrive_and_wait();
        started[i] = TheChartStart().StartOnce();
    };
    std::thread a(start, 0), b(start, 1);
    a.join();
    b.join();
    EXPECT_NE(started[0], started[1]);
    EXPECT_EQ(StandInStarts(), 1u);
    ASSERT_NE(device.WaitForWindow(kDialogClass, kCoordinatorCaption), nullptr);
    EXPECT_TRUE(TheChartStart().IsStarted());
    EXPECT_FALSE(TheChartStart().StartOnce());

    // Ended by a plain WM_CLOSE: no word to the launcher, yet the next start goes ahead.
    PostMessageW(FindWindowW(kDialogClass, kCoordinatorCaption), WM_CLOSE, 0, 0);
    SetEvent(theRelease);
    ASSERT_TRUE(FlagClears());
    ResetEvent(theRelease);
    EXPECT_TRUE(TheChartStart().StartOnce());
    EXPECT_EQ(StandInStarts(), 2u);

    TheChartStart().Clear();
    hh::SetProcessStartFilter([](const std::u16string& path) { return path != kStandInPath; });
    EXPECT_FALSE(TheChartStart().StartOnce());
    EXPECT_FALSE(TheChartStart().IsStarted());
}

// After a chart visit the launcher waits for the coordinator's end without a loop of its own:
// the device goes idle, the launcher keeps answering, and once the coordinator's window is
// gone (its process still running) the next look clears the flag.
TEST_F(ChartStartTest, AVisitEndWaitsForTheCoordinatorOnATimer) {
    hh::user::SetMessageBoxAnswerer([](const hh::user::MessageBoxRecord&) { return IDOK; });
    ASSERT_NE(device.Start(kTrayProgramPath), 0u);
    ASSERT_TRUE(device.RunUntilIdle());
    HWND tray = FindTrayWindow();
    ASSERT_NE(tray, nullptr);
    TheChartStart().Reset(kStandInPath);
    ASSERT_TRUE(TheChartStart().StartOnce());
    HWND coordinator = device.WaitForWindow(kDialogClass, kCoordinatorCaption);
    ASSERT_NE(coordinator, nullptr);

    for (int visit = 0; visit < 3; ++visit)
        PostMessageW(tray, WM_COMMAND, ID_TRAY_CHARTDONE, 0);
    EXPECT_TRUE(device.RunUntilIdle());
    device.Advance(4 * kCoordinatorLookMs);
    EXPECT_TRUE(TheChartStart().IsStarted());
    PostMessageW(tray, WM_COMMAND, ID_TRAY_ABOUT, 0);
    HWND about = device.WaitForWindow(kDialogClass, u"Plotivanta V2");
    ASSERT_NE(about, nullptr);
    PostMessageW(about, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(device.WaitGone(kDialogClass, u"Plotivanta V2"));

    PostMessageW(coordinator, WM_CLOSE, 0, 0);
    ASSERT_TRUE(device.WaitGone(kDialogClass, kCoordinatorCaption));
    EXPECT_TRUE(TheChartStart().IsStarted());
    device.Advance(kCoordinatorLookMs);
    EXPECT_FALSE(TheChartStart().IsStarted());
}

// Installed in a folder of its own, the launcher starts the chart program from that folder once
// the spreadsheet shows a workbook.
TEST(TrayFolderTest, TheChartProgramStartsFromTheLaunchersFolder) {
    constexpr const WCHAR* kFolderLauncher = u"\\Program Files\\Plotivanta2\\Plotivanta2Tray.exe";
    constexpr const WCHAR* kFolderChart = u"\\Program Files\\Plotivanta2\\Plotivanta2.exe";
    hh::RegisterDevicePrograms();
    hh::DeviceOptions options;
    options.manualClock = true;
    options.install = {hh::sheet::kSpreadsheetPath, kFolderLauncher, kFolderChart};
    hh::Device device(options);
    hh::user::SetMessageBoxAnswerer([](const hh::user::MessageBoxRecord&) { return IDOK; });
    ASSERT_NE(device.Start(kFolderLauncher), 0u);
    ASSERT_NE(device.Start(hh::sheet::kSpreadsheetPath), 0u);
    HWND sheet = FindWindowW(kBookWindowClass, kSheetCaption);
    ASSERT_NE(sheet, nullptr);
    PostMessageW(sheet, WM_COMMAND, hh::sheet::ID_FILE_NEW, 0);
    EXPECT_NE(device.WaitForWindow(kDialogClass, kCoordinatorCaption), nullptr);
    auto starts = hh::ProcessStarts();
    EXPECT_TRUE(std::any_of(starts.begin(), starts.end(), [&](const hh::ProcessStart& start) {
        return start.succeeded && start.imagePath == kFolderChart;
    }));
    device.Shutdown();
    hh::user::SetMessageBoxAnswerer(nullptr);
}

} // namespace
