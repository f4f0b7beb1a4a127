#include "device/Device.h"
#include "TaskbarHook.h"
#include "device/Shell.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/Runtime.h"
#include "platform/user/WindowManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace {

// A small program: one window that records what reaches it and quits on WM_CLOSE.
std::atomic<int> clicks{0};
std::atomic<int> timerTicks{0};
std::atomic<int> armedTicks{0};
constexpr UINT kArmTimer = WM_USER + 1;
constexpr UINT_PTR kArmedTimerId = 6;
std::mutex typedLock;
std::u16string typed;

LRESULT CALLBACK NotepadProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONUP:
        ++clicks;
        return 0;
    case WM_CHAR: {
        std::lock_guard lock(typedLock);
        typed.push_back(static_cast<WCHAR>(wParam));
    }
        return 0;
    case kArmTimer:
        // A program that arms a timer on a message it is posted.
        SetTimer(window, kArmedTimerId, 500, nullptr);
        return 0;
    case WM_TIMER:
        if (wParam == kArmedTimerId) {
            KillTimer(window, kArmedTimerId);
            ++armedTicks;
            return 0;
        }
        ++timerTicks;
        return 0;
    case WM_DESTROY:
        PostQuitMessage(3);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

int NotepadMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = NotepadProc;
    wc.hInstance = instance;
    wc.lpszClassName = u"Notepad";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, u"Notepad", u"Notes", WS_POPUP | WS_VISIBLE, 0, 26, 240, 268,
                                  nullptr, nullptr, instance, nullptr);
    SetFocus(window);
    SetTimer(window, 5, 100, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        hh::RegisterProgram({u"notes.exe", NotepadMain, nullptr});
        clicks = 0;
        timerTicks = 0;
        armedTicks = 0;
        typed.clear();
    }
    // A device on the manual clock with the small program installed.
    static hh::DeviceOptions ManualNotesDevice() {
        hh::DeviceOptions options;
        options.manualClock = true;
        options.install = {u"\\Windows\\notes.exe"};
        return options;
    }
    // Starts the small program and waits until its window is there and the device idle.
    static HWND StartNotes(hh::Device& device) {
        if (device.Start(u"\\Windows\\notes.exe") == 0)
            return nullptr;
        HWND notes = device.WaitForWindow(u"Notepad", u"Notes");
        return notes != nullptr && device.RunUntilIdle() ? notes : nullptr;
    }
};

TEST_F(DeviceTest, BootShowsTheShellWindows) {
    hh::Device device;
    HWND taskbar = FindWindowW(hh::kTaskbarClass, u"");
    ASSERT_NE(taskbar, nullptr);
    EXPECT_EQ(taskbar, device.Taskbar());
    RECT r{};
    GetWindowRect(taskbar, &r);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.bottom, hh::kTaskbarHeight);
    EXPECT_EQ(r.right - r.left, 240);

    HWND panel = FindWindowW(hh::kInputPanelClass, u"");
    ASSERT_NE(panel, nullptr);
    GetWindowRect(panel, &r);
    EXPECT_EQ(r.top, hh::kInputPanelRestingTop);
    EXPECT_NE(FindWindowW(hh::kInputPanelButtonClass, hh::kInputPanelButtonClass), nullptr);
    EXPECT_TRUE(device.Shutdown());
    EXPECT_EQ(hh::WindowCount(), 0u);
}

TEST_F(DeviceTest, ProgramsGetInputAndTheTaskbarHearsOfTheForeground) {
    hh::DeviceOptions options;
    options.manualClock = true;
    options.install = {u"\\Windows\\notes.exe"};
    hh::Device device(options);
    testing_device::HookTaskbar(device.Taskbar());

    ASSERT_NE(device.Start(u"\\Windows\\notes.exe"), 0u);
    HWND notes = device.WaitForWindow(u"Notepad", u"Notes");
    ASSERT_NE(notes, nullptr);
    device.Tap(100, 100);
    ASSERT_TRUE(device.RunUntilIdle());
    EXPECT_EQ(clicks, 1);
    EXPECT_GE(testing_device::foregroundNotices, 1);

    device.Type(u"hi");
    {
        std::lock_guard lock(typedLock);
        EXPECT_EQ(typed, u"hi");
    }

    device.Advance(1000);
    EXPECT_EQ(timerTicks, 10);

    PostMessageW(notes, WM_CLOSE, 0, 0);
    EXPECT_TRUE(device.WaitGone(u"Notepad", u"Notes"));
    EXPECT_TRUE(device.Shutdown());
}

TEST_F(DeviceTest, TheTaskbarHearsWhenTheForegroundCaptionChanges) {
    hh::Device device(ManualNotesDevice());
    testing_device::HookTaskbar(device.Taskbar());
    HWND notes = StartNotes(device);
    ASSERT_NE(notes, nullptr);
    ASSERT_EQ(GetForegroundWindow(), notes);
    const int before = testing_device::foregroundNotices;
    SetWindowTextW(notes, u"Notes - renamed");
    ASSERT_TRUE(device.RunUntilIdle());
    EXPECT_EQ(testing_device::foregroundNotices, before + 1);
    testing_device::UnhookTaskbar(device.Taskbar());
    PostMessageW(notes, WM_CLOSE, 0, 0);
    EXPECT_TRUE(device.WaitGone(u"Notepad", u"Notes - renamed"));
    EXPECT_TRUE(device.Shutdown());
}

TEST_F(DeviceTest, AdvanceLetsPostedWorkHappenBeforeTheClockMoves) {
    // A timer armed by a message posted just before the clock is advanced counts from the time
    // before the advance, however late the program's thread gets to the message.
    hh::Device device(ManualNotesDevice());
    HWND notes = StartNotes(device);
    ASSERT_NE(notes, nullptr);
    for (int round = 1; round <= 20; ++round) {
        PostMessageW(notes, kArmTimer, 0, 0);
        device.Advance(500);
        ASSERT_EQ(armedTicks, round);
    }
    PostMessageW(notes, WM_CLOSE, 0, 0);
    EXPECT_TRUE(device.WaitGone(u"Notepad", u"Notes"));
    EXPECT_TRUE(device.Shutdown());
}

TEST_F(DeviceTest, ShutdownEndsProgramsThatAreStillRunning) {
    hh::DeviceOptions options;
    options.install = {u"\\Windows\\notes.exe"};
    {
        hh::Device device(options);
        ASSERT_NE(device.Start(u"\\Windows\\notes.exe"), 0u);
        ASSERT_NE(device.WaitForWindow(u"Notepad", u"Notes"), nullptr);
        EXPECT_TRUE(device.Shutdown());
    }
    EXPECT_EQ(hh::WindowCount(), 0u);
    EXPECT_EQ(hh::RunningThreadCount(), 0u);
}

TEST_F(DeviceTest, StartOfAMissingProgramFails) {
    hh::Device device;
    EXPECT_EQ(device.Start(u"\\Windows\\nothing.exe"), 0u);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

} // namespace
