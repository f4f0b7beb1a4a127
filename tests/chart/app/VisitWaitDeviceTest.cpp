// A chart visit that waits for a spreadsheet that never answers: it gives up after five seconds
// of device clock, puts the screen back and says so, and the button keeps working. While it
// waits the device is idle and the about picture covers the screen.
#include "chart/app/ChartApp.h"
#include "chart/app/ChartIds.h"
#include "chart/app/SheetLookup.h"
#include "device/Device.h"
#include "device/Programs.h"
#include "device/Snapshot.h"
#include "device/traystandin/TrayStandIn.h"
#include "platform/platform.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace {

// A spreadsheet that shows a workbook but ignores every command: its names dialog never comes.
std::atomic<int> theToolbarToggles{0};

// Counts a toolbar command only when the whole wParam equals the command, so a notification code
// in the high word would not match. Other commands fall through to DefWindowProcW, which does
// nothing visible with them.
LRESULT CALLBACK DeafSheetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && wParam == SHEET_CMD_TOOLBAR)
        ++theToolbarToggles;
    if (message == WM_DESTROY && GetWindow(window, GW_OWNER) == nullptr)
        PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}

// Shows two top-level windows of the book class, the second owned by the first, because
// IsWorkbookShown is false with just one. The child inside the book window uses the same class and
// procedure.
int DeafSheetMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    WNDCLASSW c{};
    c.lpfnWndProc = DeafSheetProc;
    c.hInstance = instance;
    c.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    c.lpszClassName = kBookWindowClass;
    RegisterClassW(&c);
    HWND main = CreateWindowExW(0, kBookWindowClass, kSheetCaption, WS_POPUP | WS_VISIBLE, 0, 26,
                                240, 294, nullptr, nullptr, instance, nullptr);
    HWND book = CreateWindowExW(0, kBookWindowClass, u"Book", WS_POPUP | WS_VISIBLE, 0, 70, 240,
                                200, main, nullptr, instance, nullptr);
    CreateWindowExW(0, kBookWindowClass, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 240,
                    200, book, nullptr, instance, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    return 0;
}

// Guards theBoxes, which the message box answerer fills while a device runs and the test reads in
// between.
std::mutex theBoxLock;
std::vector<std::u16string> theBoxes;

// The name becomes the end of the test's name, so it may hold only letters, digits and
// underscores.
struct WaitCase {
    const char* name;
    bool withoutInputPanel;
};

class VisitWaitDeviceTest : public ::testing::TestWithParam<WaitCase> {
protected:
    static hh::DeviceOptions Options() {
        hh::RegisterDevicePrograms();
        hh::RegisterProgram({u"deafsheet.exe", DeafSheetMain, nullptr});
        hh::DeviceOptions options;
        // Time stands still until the test calls Advance, so the five-second wait cannot run out
        // while the cover is being checked.
        options.manualClock = true;
        options.install = {kChartProgramPath, hh::traystandin::kTrayStandInPath,
                           u"\\Windows\\deafsheet.exe"};
        return options;
    }
    // The globals outlive each parameter's run and are reset here. No device of this test exists
    // yet, so the list is cleared without the lock.
    void SetUp() override {
        theToolbarToggles = 0;
        theBoxes.clear();
        // Answers every box with OK at once, so the program goes on without a tap, and keeps the
        // text for the test to compare.
        hh::user::SetMessageBoxAnswerer([](const hh::user::MessageBoxRecord& box) {
            std::lock_guard lock(theBoxLock);
            theBoxes.push_back(box.text);
            return IDOK;
        });
    }
    void TearDown() override { hh::user::SetMessageBoxAnswerer(nullptr); }
};

TEST_P(VisitWaitDeviceTest, GivesUpAfterTheLimitAndPutsTheScreenBack) {
    hh::Device device(Options());
    ASSERT_NE(device.Start(hh::traystandin::kTrayStandInPath), 0u);
    ASSERT_NE(device.WaitForWindow(kDialogClass, kTrayCaption), nullptr);
    ASSERT_NE(device.Start(u"\\Windows\\deafsheet.exe"), 0u);
    HWND main = device.WaitForWindow(kBookWindowClass, kSheetCaption);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(device.Start(kChartProgramPath), 0u);
    ASSERT_NE(device.WaitForWindow(kDialogClass, u"Pocket Excel "), nullptr);
    ASSERT_TRUE(device.RunUntilIdle());
    // Removes the panel before the visit starts, so the program has to cover and restore the
    // screen without finding that window.
    if (GetParam().withoutInputPanel)
        DestroyWindow(FindWindowW(kInputPanelClass, u""));

    device.Tap(12, 80);
    device.Tap(120, 268); // Open Graphic
    // Waiting, the chart program lets the device settle, and the cover shows.
    ASSERT_TRUE(device.RunUntilIdle());
    // The cover's caption ends in two spaces and the chart dialog's in one. Both have the same
    // class, so the exact caption is what tells them apart.
    HWND cover = FindWindowW(kDialogClass, u"Pocket Excel  ");
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(IsWindowVisible(cover));
    // The reviewed image belongs to the run with the input panel; the other run checks only that
    // the cover is visible.
    if (!GetParam().withoutInputPanel) {
        std::vector<std::uint8_t> rgb;
        int width = 0;
        int height = 0;
        hh::ReadScreenRGB(rgb, width, height);
        hh::test::ExpectMatchesGolden("chart/visit_waiting_cover.png", width, height, rgb);
    }
    {
        // The lock is held only for this block. Kept across the Advance below, it would block the
        // answerer when the timeout message arrives.
        std::lock_guard lock(theBoxLock);
        EXPECT_TRUE(theBoxes.empty());
    }

    // The clock has not moved since the tap, so advancing by exactly the limit is enough to end
    // the wait.
    device.Advance(kSheetWaitLimitMs);
    ASSERT_TRUE(device.RunUntilIdle());
    {
        std::lock_guard lock(theBoxLock);
        ASSERT_EQ(theBoxes.size(), 1u);
        EXPECT_EQ(theBoxes[0], u"Pocket Excel did not answer in time. Please try again.");
    }
    // IsWindowVisible is also false for a destroyed window, so hiding the cover and destroying it
    // both pass.
    EXPECT_FALSE(IsWindowVisible(cover));
    // The spreadsheet is in front again (its main window, or its workbook window above it).
    EXPECT_EQ(GetWindowThreadProcessId(GetForegroundWindow(), nullptr),
              GetWindowThreadProcessId(main, nullptr));
    // In the run without the panel nothing is found and the position check is skipped; otherwise
    // the panel's top edge must be at row 214.
    if (HWND panel = FindWindowW(kInputPanelClass, u"")) {
        RECT r{};
        GetWindowRect(panel, &r);
        EXPECT_EQ(r.top, 214);
    }

    // The button still works.
    device.Tap(12, 80);
    device.Tap(120, 250); // ToolBar
    ASSERT_TRUE(device.RunUntilIdle());
    // Exactly one toggle in the whole run: the abandoned visit sent none, and this tap reached the
    // spreadsheet once.
    EXPECT_EQ(theToolbarToggles.load(), 1);
    EXPECT_TRUE(device.Shutdown());
}

INSTANTIATE_TEST_SUITE_P(Waits, VisitWaitDeviceTest,
                         ::testing::Values(WaitCase{"NamesDialogNeverOpens", false},
                                           WaitCase{"NoInputPanelWindow", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
