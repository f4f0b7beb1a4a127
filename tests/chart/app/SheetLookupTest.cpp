// The workbook test and the bounded wait for another program's window, on the device.
#include "chart/app/SheetLookup.h"
#include "device/Device.h"
#include "device/Programs.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>

namespace {

// The program's entry point takes no test data, so the test leaves the work and the promise to
// signal here. Both must be set before device.Start.
std::function<void()> theBody;
std::promise<void>* theDone = nullptr;

// Signals only after the body has returned, so a test that sees the promise ready can read what
// the body wrote.
int LookupDriverMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    theBody();
    theDone->set_value();
    return 0;
}

// Every call registers the class again; once it exists the repeat fails harmlessly and the window
// uses the first registration.
HWND MakeBookWindow(LPCWSTR caption) {
    WNDCLASSW c{};
    c.lpfnWndProc = DefWindowProcW;
    c.lpszClassName = kBookWindowClass;
    RegisterClassW(&c);
    return CreateWindowExW(0, kBookWindowClass, caption, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           nullptr, nullptr);
}

// Blocks until the body has finished, for at most 20 seconds of real time, which keeps the locals
// it captured by reference alive meanwhile.
void RunOnDevice(hh::Device& device, std::function<void()> body) {
    theBody = std::move(body);
    std::promise<void> done;
    theDone = &done;
    ASSERT_NE(device.Start(u"\\Windows\\lookupdrv.exe"), 0u);
    ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
}

hh::DeviceOptions Options(bool manualClock) {
    hh::RegisterDevicePrograms();
    hh::RegisterProgram({u"lookupdrv.exe", LookupDriverMain, nullptr});
    hh::DeviceOptions options;
    options.manualClock = manualClock;
    options.install = {u"\\Windows\\lookupdrv.exe"};
    return options;
}

TEST(SheetLookupTest, AWorkbookNeedsTwoBookWindowsAndCountingStopsAtTheSecond) {
    hh::Device device(Options(false));
    bool oneShows = true;
    bool twoShow = false;
    int counted = 0;
    RunOnDevice(device, [&] {
        HWND main = MakeBookWindow(kSheetCaption);
        oneShows = IsWorkbookShown();
        HWND book = MakeBookWindow(u"Book");
        HWND third = MakeBookWindow(u"Third");
        twoShow = IsWorkbookShown();
        // The count travels through the LPARAM as a pointer. Three windows of the class exist
        // here, so 2 shows that the enumeration stopped early.
        EnumWindows(&CountSheetWindowsProc, reinterpret_cast<LPARAM>(&counted));
        DestroyWindow(third);
        DestroyWindow(book);
        DestroyWindow(main);
    });
    EXPECT_FALSE(oneShows);
    EXPECT_TRUE(twoShow);
    EXPECT_EQ(counted, 2);
}

TEST(SheetLookupTest, AWaitForAWindowThatNeverComesEndsAfterFiveSecondsOfDeviceClock) {
    hh::Device device(Options(true));
    std::promise<bool> result;
    // RunOnDevice would not do: it blocks until the body ends, and this body ends only once the
    // test advances the clock.
    theBody = [&] { result.set_value(WaitForSheetWindow([] { return false; })); };
    std::promise<void> done;
    theDone = &done;
    ASSERT_NE(device.Start(u"\\Windows\\lookupdrv.exe"), 0u);
    // The waiting program counts as idle: a spinning loop would never let the device settle.
    ASSERT_TRUE(device.RunUntilIdle());
    auto answer = result.get_future();
    device.Advance(4900);
    EXPECT_EQ(answer.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    // Brings the device clock to 5,100 ms, just past the limit; at 4,900 ms the wait had to be
    // still running.
    device.Advance(200);
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_FALSE(answer.get());
    ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
}

} // namespace
