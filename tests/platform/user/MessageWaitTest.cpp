// Timed waits for handles, messages and top-level windows, on the manual device clock.
#include "UiThread.h"

#include "platform/kernel/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

using namespace testing_user;

namespace {

class MessageWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        hh::DeviceClock::Reset(hh::ClockMode::Manual, 0, 0);
        EnsureClass(u"WaitedFor", DefWindowProcW);
    }
    void TearDown() override {
        if (waiter) {
            EXPECT_EQ(WaitForSingleObject(waiter, 5000), WAIT_OBJECT_0);
            CloseHandle(waiter);
        }
        hh::DeviceClock::ResetToHost();
    }

    // Runs one wait on a thread of its own, which has its message queue before this returns;
    // the result is read once the thread has ended.
    void StartWaiter(std::function<DWORD()> wait) {
        HANDLE started = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        waiterId = hh::StartDeviceThread(
            nullptr,
            [this, wait, started] {
                MSG msg;
                PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
                SetEvent(started);
                result = wait();
                return DWORD{0};
            },
            &waiter);
        ASSERT_NE(waiterId, 0u);
        EXPECT_EQ(WaitForSingleObject(started, 5000), WAIT_OBJECT_0);
        CloseHandle(started);
    }
    DWORD Finish() {
        EXPECT_EQ(WaitForSingleObject(waiter, 5000), WAIT_OBJECT_0);
        CloseHandle(waiter);
        waiter = nullptr;
        return result.load();
    }
    // The waiter has nothing to do and is still waiting.
    void ExpectStillWaiting() {
        ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000));
        EXPECT_EQ(WaitForSingleObject(waiter, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    }

    HANDLE waiter = nullptr;
    DWORD waiterId = 0;
    std::atomic<DWORD> result{0};
};

} // namespace

// The loop of a program waiting for another program's window: it is idle while it waits, and
// the window's arrival (or departure) ends the wait before its time is up.
TEST_F(MessageWaitTest, AWindowComingOrGoingEndsAWaitThatCountsAsIdle) {
    for (bool comes : {true, false}) {
        SCOPED_TRACE(comes ? "comes" : "goes");
        UiThread other;
        HWND existing = nullptr;
        if (!comes)
            existing = other.Get([] {
                return CreateWindowExW(0, u"WaitedFor", u"Names", WS_POPUP, 0, 0, 10, 10, nullptr,
                                       nullptr, nullptr, nullptr);
            });
        StartWaiter([comes] {
            DWORD last = WAIT_TIMEOUT;
            while ((FindWindowW(u"WaitedFor", u"Names") != nullptr) != comes)
                last = MsgWaitForMultipleObjects(0, nullptr, FALSE, 60000, QS_ALLINPUT);
            return last;
        });
        ExpectStillWaiting();
        if (comes)
            other.Run([] {
                CreateWindowExW(0, u"WaitedFor", u"Names", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
            });
        else
            other.Run([existing] { DestroyWindow(existing); });
        EXPECT_EQ(Finish(), WAIT_OBJECT_0);
        if (HWND left = FindWindowW(u"WaitedFor", u"Names"))
            other.Run([left] { DestroyWindow(left); });
    }
}

TEST_F(MessageWaitTest, TheTimeLimitRunsOnTheDeviceClock) {
    StartWaiter([] { return MsgWaitForMultipleObjects(0, nullptr, FALSE, 500, QS_ALLINPUT); });
    ExpectStillWaiting();
    hh::DeviceClock::Advance(490);
    ExpectStillWaiting();
    hh::DeviceClock::Advance(10);
    EXPECT_EQ(Finish(), static_cast<DWORD>(WAIT_TIMEOUT));
}

TEST_F(MessageWaitTest, AHandleOrAMessageEndsTheWait) {
    HANDLE events[2] = {CreateEventW(nullptr, FALSE, FALSE, nullptr),
                        CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    struct Case {
        const char* name;
        std::function<void()> wake;
        DWORD expected;
    };
    Case cases[] = {
        {"second handle", [&] { SetEvent(events[1]); }, WAIT_OBJECT_0 + 1},
        {"posted message", [&] { PostThreadMessageW(waiterId, WM_APP, 0, 0); }, WAIT_OBJECT_0 + 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWaiter(
            [&] { return MsgWaitForMultipleObjects(2, events, FALSE, 60000, QS_ALLINPUT); });
        ExpectStillWaiting();
        c.wake();
        EXPECT_EQ(Finish(), c.expected);
    }
    CloseHandle(events[0]);
    CloseHandle(events[1]);
}
