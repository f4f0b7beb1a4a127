#include "UiThread.h"

#include "platform/kernel/Clock.h"

#include <gtest/gtest.h>

#include <map>

using namespace testing_user;

namespace {

std::atomic<int> originalCalls{0};
std::atomic<int> hookCalls{0};
WNDPROC previousProc = nullptr;

LRESULT CALLBACK OriginalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_APP) {
        ++originalCalls;
        return static_cast<LRESULT>(wParam + 1);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK HookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_APP)
        ++hookCalls;
    return CallWindowProcW(previousProc, window, message, wParam, lParam) * 10;
}

std::mutex timerMutex;
std::map<UINT_PTR, int> timerCounts;
LRESULT CALLBACK TimerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        std::lock_guard lock(timerMutex);
        ++timerCounts[wParam];
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

std::atomic<int> threadTimerCalls{0};
std::atomic<UINT_PTR> threadTimerId{0};
void CALLBACK OnThreadTimer(HWND window, UINT message, UINT_PTR id, DWORD) {
    if (!window && message == WM_TIMER && id == threadTimerId.load())
        ++threadTimerCalls;
}

int Count(UINT_PTR id) {
    std::lock_guard lock(timerMutex);
    return timerCounts[id];
}

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        hh::DeviceClock::Reset(hh::ClockMode::Manual, 0, 0);
        EnsureClass(u"TimerWindow", TimerProc);
        std::lock_guard lock(timerMutex);
        timerCounts.clear();
    }
    void TearDown() override { hh::DeviceClock::ResetToHost(); }
};

} // namespace

TEST(Subclass, AnotherThreadsWindowSubclassedSeesEveryMessageAndCanBeRestored) {
    EnsureClass(u"SubclassTarget", OriginalProc);
    UiThread owner;
    HWND target = owner.Get([] {
        return CreateWindowExW(0, u"SubclassTarget", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                               nullptr);
    });
    originalCalls = 0;
    hookCalls = 0;
    previousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongW(target, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&HookProc)));
    EXPECT_EQ(previousProc, &OriginalProc);
    EXPECT_EQ(SendMessageW(target, WM_APP, 4, 0), 50);
    PostMessageW(target, WM_APP + 1, 0, 0);
    owner.Run([&] { SendMessageW(target, WM_APP + 2, 0, 0); }); // from the owner's own thread
    ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000));
    EXPECT_EQ(hookCalls.load(), 3);
    EXPECT_EQ(originalCalls.load(), 3);
    auto hook = SetWindowLongW(target, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc));
    EXPECT_EQ(hook, reinterpret_cast<LONG_PTR>(&HookProc));
    EXPECT_EQ(SendMessageW(target, WM_APP, 4, 0), 5);
    EXPECT_EQ(hookCalls.load(), 3);
    EXPECT_EQ(originalCalls.load(), 4);
    DestroyWindow(target);
}

TEST_F(TimerTest, EachPeriodSteppedThroughYieldsOneWmTimerWithItsId) {
    UiThread ui;
    HWND w = ui.Get([] {
        HWND h = CreateWindowExW(0, u"TimerWindow", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                 nullptr);
        SetTimer(h, 7, 50, nullptr);
        SetTimer(h, 9, 120, nullptr);
        return h;
    });
    ASSERT_TRUE(hh::StepClock(600, 10));
    EXPECT_EQ(Count(7), 12);
    EXPECT_EQ(Count(9), 5);
    EXPECT_EQ(Count(0), 0);
    // A long jump coalesces: one WM_TIMER per timer, not one per period.
    hh::DeviceClock::Advance(500);
    ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000));
    EXPECT_EQ(Count(7), 13);
    EXPECT_EQ(Count(9), 6);
    // Setting the id again replaces the timer; killing it stops it.
    ui.Run([&] { SetTimer(w, 7, 100, nullptr); });
    ASSERT_TRUE(hh::StepClock(300, 10));
    EXPECT_EQ(Count(7), 16);
    ui.Run([&] {
        EXPECT_TRUE(KillTimer(w, 7));
        EXPECT_FALSE(KillTimer(w, 7));
    });
    int nine = Count(9);
    ASSERT_TRUE(hh::StepClock(240, 10));
    EXPECT_EQ(Count(7), 16);
    EXPECT_EQ(Count(9), nine + 2);
    DestroyWindow(w);
}

TEST_F(TimerTest, ATimerSetFromAnotherThreadRunsOnTheWindowsThread) {
    UiThread ui;
    HWND w = ui.Get([] {
        return CreateWindowExW(0, u"TimerWindow", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                               nullptr);
    });
    EXPECT_EQ(SetTimer(w, 3, 40, nullptr), 3u);
    ASSERT_TRUE(hh::StepClock(200, 20));
    EXPECT_EQ(Count(3), 5);
    DestroyWindow(w);
    // A destroyed window's timers are gone with it.
    ASSERT_TRUE(hh::StepClock(100, 20));
    EXPECT_EQ(Count(3), 5);
}

TEST_F(TimerTest, ThreadTimersCallTheirProcedureThroughDispatch) {
    UiThread ui;
    threadTimerCalls = 0;
    threadTimerId = ui.Get([] { return SetTimer(nullptr, 0, 30, OnThreadTimer); });
    EXPECT_NE(threadTimerId.load(), 0u);
    ASSERT_TRUE(hh::StepClock(90, 10));
    EXPECT_EQ(threadTimerCalls.load(), 3);
    ui.Run([] { KillTimer(nullptr, threadTimerId.load()); });
    ASSERT_TRUE(hh::StepClock(90, 10));
    EXPECT_EQ(threadTimerCalls.load(), 3);
}
