// Posted messages taken in batches: many posting threads at once, filtered takes out of the
// middle of a batch and of what was posted after it, and characters of keys put in front of
// later messages, with the order of each poster kept; the time a posted message carries.
#include "UiThread.h"

#include "platform/kernel/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using namespace testing_user;

namespace {

constexpr UINT kNumbered = WM_APP + 11; // wParam: poster, lParam: its count
constexpr UINT kOther = WM_APP + 12;
constexpr UINT kDone = WM_APP + 13;

std::vector<std::vector<LPARAM>> arrived; // per poster, touched on the receiving thread only
std::atomic<bool> outOfOrder{false};
HANDLE doneEvent = nullptr;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kNumbered) {
        auto& list = arrived[wParam];
        if (!list.empty() && list.back() + 1 != lParam)
            outOfOrder = true;
        list.push_back(lParam);
        return 0;
    }
    if (message == kDone) {
        SetEvent(doneEvent);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST(PostedBatchTest, ManyPostersAtOnceLoseNothingAndKeepEachPostersOrder) {
    constexpr int kPosters = 6, kEach = 20000;
    EnsureClass(u"BatchCounting", CountingProc);
    arrived.assign(kPosters, {});
    outOfOrder = false;
    doneEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    UiThread receiver;
    HWND window = receiver.Get([] {
        return CreateWindowExW(0, u"BatchCounting", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                               nullptr);
    });
    std::vector<std::thread> posters;
    for (int p = 0; p < kPosters; ++p)
        posters.emplace_back([=] {
            for (int i = 0; i < kEach; ++i)
                ASSERT_TRUE(PostMessageW(window, kNumbered, static_cast<WPARAM>(p), i));
        });
    for (auto& t : posters)
        t.join();
    // Posted after every other message: when it is handled, all of them were.
    ASSERT_TRUE(PostMessageW(window, kDone, 0, 0));
    ASSERT_EQ(WaitForSingleObject(doneEvent, 20000), WAIT_OBJECT_0);
    receiver.Run([&] {
        EXPECT_FALSE(outOfOrder.load());
        for (int p = 0; p < kPosters; ++p)
            EXPECT_EQ(arrived[p].size(), static_cast<size_t>(kEach)) << "poster " << p;
    });
    receiver.Run([window] { DestroyWindow(window); });
    CloseHandle(doneEvent);
}

// Takes what a filter lets through, one at a time, as (message, wParam) pairs.
std::vector<std::pair<UINT, WPARAM>> Drain(HWND window, UINT min, UINT max) {
    std::vector<std::pair<UINT, WPARAM>> taken;
    MSG msg;
    while (PeekMessageW(&msg, window, min, max, PM_REMOVE))
        taken.emplace_back(msg.message, msg.wParam);
    return taken;
}

// Runs body on a thread of its own with a plain window of that thread, which it posts to.
void WithWindowOnItsThread(const std::function<void(HWND)>& body) {
    EnsureClass(u"BatchPlain", DefWindowProcW);
    UiThread thread;
    thread.Run([&] {
        HWND window = CreateWindowExW(0, u"BatchPlain", u"", 0, 0, 0, 1, 1, nullptr, nullptr,
                                      nullptr, nullptr);
        body(window);
        DestroyWindow(window);
    });
}

TEST(PostedBatchTest, FilteredTakesLeaveTheRestOfTheBatchAndOfLaterPostsInOrder) {
    WithWindowOnItsThread([](HWND window) {
        for (WPARAM i = 0; i < 6; ++i)
            PostMessageW(window, i % 2 ? kOther : kNumbered, i, 0);
        // Taking one message unfiltered takes all six in one go; three more come after.
        MSG msg;
        ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.wParam, 0u);
        for (WPARAM i = 6; i < 9; ++i)
            PostMessageW(window, i % 2 ? kOther : kNumbered, i, 0);
        using Taken = std::vector<std::pair<UINT, WPARAM>>;
        EXPECT_EQ(Drain(window, kOther, kOther),
                  (Taken{{kOther, 1}, {kOther, 3}, {kOther, 5}, {kOther, 7}}));
        EXPECT_EQ(Drain(window, 0, 0),
                  (Taken{{kNumbered, 2}, {kNumbered, 4}, {kNumbered, 6}, {kNumbered, 8}}));
    });
}

TEST(PostedBatchTest, AKeysCharacterComesBeforeWhatWasPostedAfterTheKey) {
    WithWindowOnItsThread([](HWND window) {
        // The key first in its batch, and the key after another message of its batch.
        for (bool keyFirst : {true, false}) {
            SCOPED_TRACE(keyFirst);
            if (!keyFirst)
                PostMessageW(window, kOther, 0, 0);
            PostMessageW(window, WM_KEYDOWN, 'Q', 1);
            PostMessageW(window, kNumbered, 1, 0);
            PostMessageW(window, kNumbered, 2, 0);
            std::vector<std::pair<UINT, WPARAM>> seen;
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                seen.emplace_back(msg.message, msg.wParam);
                TranslateMessage(&msg);
            }
            std::vector<std::pair<UINT, WPARAM>> expected = {
                {WM_KEYDOWN, 'Q'}, {WM_CHAR, 'q'}, {kNumbered, 1}, {kNumbered, 2}};
            if (!keyFirst)
                expected.insert(expected.begin(), {kOther, 0});
            EXPECT_EQ(seen, expected);
        }
    });
}

// A posted message carries the tick count at its posting, read by the thread that posts it:
// on the manual clock exactly the manual time, on the real clock a value between the tick
// counts before and after the post.
TEST(PostedBatchTest, APostedMessageCarriesTheTickCountOfItsPosting) {
    struct Case {
        hh::ClockMode mode;
        bool fromAnotherThread;
    } cases[] = {{hh::ClockMode::Manual, false},
                 {hh::ClockMode::Manual, true},
                 {hh::ClockMode::Real, false},
                 {hh::ClockMode::Real, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "manual " << (c.mode == hh::ClockMode::Manual)
                                        << ", from another thread " << c.fromAnotherThread);
        hh::DeviceClock::Reset(c.mode, 0, 0);
        hh::DeviceClock::Advance(1234);
        WithWindowOnItsThread([&](HWND window) {
            for (int post = 0; post < 2; ++post) {
                const DWORD before = GetTickCount();
                if (c.fromAnotherThread)
                    std::thread([&] { PostMessageW(window, kOther, 0, 0); }).join();
                else
                    PostMessageW(window, kOther, 0, 0);
                const DWORD after = GetTickCount();
                MSG msg;
                ASSERT_TRUE(PeekMessageW(&msg, window, kOther, kOther, PM_REMOVE));
                EXPECT_GE(msg.time, before);
                EXPECT_LE(msg.time, after);
                EXPECT_EQ(static_cast<DWORD>(GetMessageTime()), msg.time);
                hh::DeviceClock::Advance(5);
            }
        });
    }
    hh::DeviceClock::ResetToHost();
}

} // namespace
