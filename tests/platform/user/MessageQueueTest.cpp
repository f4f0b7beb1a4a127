#include "UiThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace testing_user;

namespace {

constexpr UINT kAsk = WM_APP + 1;    // forward to the peer window, wParam + 1
constexpr UINT kAnswer = WM_APP + 2; // ask the first window back, add 5
constexpr UINT kDouble = WM_APP + 3; // wParam * 2
constexpr UINT kRecord = WM_APP + 4;

std::atomic<HWND> peerOfA{nullptr};
std::atomic<HWND> peerOfB{nullptr};

// Window A: handling kAsk it sends kAnswer to B, whose handler sends kDouble back to A while
// A still waits for its answer.
LRESULT CALLBACK ProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kAsk)
        return SendMessageW(peerOfA.load(), kAnswer, wParam + 1, 0) * 10;
    if (message == kDouble)
        return static_cast<LRESULT>(wParam * 2);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK ProcB(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kAnswer)
        return SendMessageW(peerOfB.load(), kDouble, wParam, 0) + 5;
    if (message == kAsk)
        return SendMessageW(peerOfB.load(), kDouble, wParam + 100, 0);
    return DefWindowProcW(window, message, wParam, lParam);
}

std::vector<WPARAM> recorded;
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRecord) {
        recorded.push_back(wParam);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeWindow(UiThread& thread, LPCWSTR cls, LPCWSTR caption = u"") {
    return thread.Get([&] {
        return CreateWindowExW(0, cls, caption, 0, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                               nullptr);
    });
}

class MessageQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureClass(u"QueueA", ProcA);
        EnsureClass(u"QueueB", ProcB);
        EnsureClass(u"QueueRecord", RecordingProc);
        EnsureClass(u"QueueLog", LoggingProc);
        Log().Clear();
    }
};

} // namespace

TEST_F(MessageQueueTest, NestedSendsBetweenTwoThreadsReturnTheRightResults) {
    UiThread a, b;
    HWND wa = MakeWindow(a, u"QueueA");
    HWND wb = MakeWindow(b, u"QueueB");
    peerOfA = wb;
    peerOfB = wa;
    // 1 -> B gets 2 -> A doubles it to 4 -> B answers 9 -> A returns 90.
    EXPECT_EQ(SendMessageW(wa, kAsk, 1, 0), 90);
}

TEST_F(MessageQueueTest, TwoThreadsSendingToEachOtherAtOnceNeverDeadlock) {
    UiThread a, b;
    HWND wa = MakeWindow(a, u"QueueA");
    HWND wb = MakeWindow(b, u"QueueB");
    peerOfA = wb;
    peerOfB = wa;
    // Two drivers make A and B each handle a sent message that sends to the other at the
    // same moment.
    std::atomic<int> wrong{0};
    auto drive = [&](HWND target, LRESULT (*expected)(WPARAM)) {
        for (WPARAM i = 0; i < 300; ++i)
            if (SendMessageW(target, kAsk, i, 0) != expected(i))
                ++wrong;
        return DWORD{0};
    };
    HANDLE t1 = nullptr, t2 = nullptr;
    hh::StartDeviceThread(
        nullptr,
        [&] {
            return drive(wa, [](WPARAM i) { return static_cast<LRESULT>(((i + 1) * 2 + 5) * 10); });
        },
        &t1);
    hh::StartDeviceThread(
        nullptr,
        [&] { return drive(wb, [](WPARAM i) { return static_cast<LRESULT>((i + 100) * 2); }); },
        &t2);
    HANDLE both[] = {t1, t2};
    ASSERT_EQ(WaitForMultipleObjects(2, both, TRUE, 20000), WAIT_OBJECT_0);
    EXPECT_EQ(wrong.load(), 0);
    CloseHandle(t1);
    CloseHandle(t2);
}

TEST_F(MessageQueueTest, MessagesPostedFromAWorkerArriveInOrder) {
    UiThread ui;
    recorded.clear();
    HWND w = MakeWindow(ui, u"QueueRecord");
    HANDLE worker = nullptr;
    hh::StartDeviceThread(
        nullptr,
        [&] {
            for (WPARAM i = 0; i < 2000; ++i)
                PostMessageW(w, kRecord, i, 0);
            return DWORD{0};
        },
        &worker);
    ASSERT_EQ(WaitForSingleObject(worker, 10000), WAIT_OBJECT_0);
    CloseHandle(worker);
    ASSERT_TRUE(hh::WaitUntilDeviceIdle(10000));
    auto got = ui.Get([] { return recorded; });
    ASSERT_EQ(got.size(), 2000u);
    for (WPARAM i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], i);
}

TEST_F(MessageQueueTest, GetMessageHandlesSentMessagesBeforePostedOnes) {
    UiThread ui;
    recorded.clear();
    HWND w = MakeWindow(ui, u"QueueRecord");
    HANDLE sender = nullptr;
    ui.Run([&] {
        PostMessageW(w, kRecord, 1, 0);
        PostMessageW(w, kRecord, 2, 0);
        // Another thread sends while this one is busy; when it next looks at its queue the
        // sent message and both posted ones wait there together.
        HANDLE sent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        hh::StartDeviceThread(
            nullptr,
            [&] {
                SendNotifyMessageW(w, kRecord, 0, 0);
                SetEvent(sent);
                return DWORD{0};
            },
            &sender);
        ASSERT_EQ(WaitForSingleObject(sent, 5000), WAIT_OBJECT_0);
        CloseHandle(sent);
    });
    ASSERT_EQ(WaitForSingleObject(sender, 5000), WAIT_OBJECT_0);
    CloseHandle(sender);
    ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000));
    EXPECT_EQ(ui.Get([] { return recorded; }), (std::vector<WPARAM>{0, 1, 2}));
}

TEST_F(MessageQueueTest, SentMessagesOvertakePostedOnesTheThreadAlreadyTookInOneGo) {
    UiThread ui;
    recorded.clear();
    HWND w = MakeWindow(ui, u"QueueRecord");
    ui.Run([&] {
        for (WPARAM i = 1; i <= 3; ++i)
            PostMessageW(w, kRecord, i, 0);
        MSG msg{};
        // Taking the first one takes 2 and 3 off the shared queue as well.
        ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
        DispatchMessageW(&msg);
        HANDLE sender = nullptr;
        hh::StartDeviceThread(
            nullptr,
            [&] {
                SendNotifyMessageW(w, kRecord, 0, 0);
                PostMessageW(w, kRecord, 4, 0);
                return DWORD{0};
            },
            &sender);
        ASSERT_EQ(WaitForSingleObject(sender, 5000), WAIT_OBJECT_0);
        CloseHandle(sender);
        // Looking without removing answers the sent message and shows the next posted one,
        // with or without a filter, and leaves it there.
        ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
        EXPECT_EQ(recorded, (std::vector<WPARAM>{1, 0}));
        EXPECT_EQ(msg.wParam, 2u);
        ASSERT_TRUE(PeekMessageW(&msg, w, kRecord, kRecord, PM_NOREMOVE));
        EXPECT_EQ(msg.wParam, 2u);
        // A filtered take comes from the front too; the rest follow in order.
        ASSERT_TRUE(PeekMessageW(&msg, w, kRecord, kRecord, PM_REMOVE));
        DispatchMessageW(&msg);
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    });
    EXPECT_EQ(ui.Get([] { return recorded; }), (std::vector<WPARAM>{1, 0, 2, 3, 4}));
}

TEST_F(MessageQueueTest, PostQuitMessageEndsTheLoopAfterThePostedMessages) {
    UiThread ui;
    recorded.clear();
    HWND w = MakeWindow(ui, u"QueueRecord");
    ui.Run([&] {
        PostMessageW(w, kRecord, 1, 0);
        PostQuitMessage(3);
        PostMessageW(w, kRecord, 2, 0);
    });
    ASSERT_EQ(WaitForSingleObject(ui.handle(), 5000), WAIT_OBJECT_0);
    EXPECT_EQ(recorded, (std::vector<WPARAM>{1, 2}));
}

TEST_F(MessageQueueTest, PeekMessageFiltersAndKeepsWithNoRemove) {
    UiThread ui;
    ui.Run([] {
        HWND a =
            CreateWindowExW(0, u"QueueLog", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        HWND b =
            CreateWindowExW(0, u"QueueLog", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        PostMessageW(a, WM_APP + 10, 1, 0);
        PostMessageW(b, WM_APP + 20, 2, 0);
        PostThreadMessageW(GetCurrentThreadId(), WM_APP + 30, 3, 0);
        MSG msg{};
        // Nothing in the range: nothing found.
        EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_APP + 40, WM_APP + 50, PM_REMOVE));
        // By window, leaving it queued.
        ASSERT_TRUE(PeekMessageW(&msg, b, 0, 0, PM_NOREMOVE));
        EXPECT_EQ(msg.message, WM_APP + 20);
        ASSERT_TRUE(PeekMessageW(&msg, b, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.wParam, 2u);
        EXPECT_FALSE(PeekMessageW(&msg, b, 0, 0, PM_REMOVE));
        // Thread messages only.
        ASSERT_TRUE(
            PeekMessageW(&msg, reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)), 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, WM_APP + 30);
        EXPECT_EQ(msg.hwnd, nullptr);
        // By range.
        ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_APP + 10, WM_APP + 10, PM_REMOVE));
        EXPECT_EQ(msg.hwnd, a);
        EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_APP, WM_APP + 100, PM_REMOVE));
        DestroyWindow(a);
        DestroyWindow(b);
    });
}

TEST_F(MessageQueueTest, OnePeekPerPassLoopSeesAWindowThatAnotherThreadCreates) {
    // The creating thread sends to this thread's window while it creates its own, so the
    // waiting loop must answer sent messages as it polls.
    HWND mine =
        CreateWindowExW(0, u"QueueLog", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    UiThread other;
    std::function<void()> create = [mine] {
        SendMessageW(mine, WM_APP + 77, 0, 0);
        CreateWindowExW(0, u"QueueLog", u"Late Arrival", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                        nullptr);
    };
    HANDLE creator = nullptr;
    hh::StartDeviceThread(
        nullptr,
        [&] {
            other.Run(create);
            return DWORD{0};
        },
        &creator);
    int passes = 0;
    while (!FindWindowW(u"QueueLog", u"Late Arrival") && passes < 2000000) {
        MSG msg;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        ++passes;
        std::this_thread::yield();
    }
    EXPECT_NE(FindWindowW(u"QueueLog", u"Late Arrival"), nullptr);
    EXPECT_EQ(Log().Of(WM_APP + 77).size(), 1u);
    ASSERT_EQ(WaitForSingleObject(creator, 5000), WAIT_OBJECT_0);
    CloseHandle(creator);
    DestroyWindow(mine);
    HWND late = FindWindowW(u"QueueLog", u"Late Arrival");
    DestroyWindow(late); // another thread's window: destroyed there
    EXPECT_FALSE(IsWindow(late));
}

TEST_F(MessageQueueTest, SendingToAWindowOfAnEndedThreadReturnsZero) {
    HWND orphan = nullptr;
    HANDLE thread = nullptr;
    hh::StartDeviceThread(
        nullptr,
        [&] {
            orphan = CreateWindowExW(0, u"QueueLog", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                     nullptr);
            return DWORD{0};
        },
        &thread);
    ASSERT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    CloseHandle(thread);
    // The thread's end destroyed its window (with its WM_DESTROY) and closed its queue.
    EXPECT_FALSE(IsWindow(orphan));
    EXPECT_EQ(SendMessageW(orphan, WM_APP, 0, 0), 0);
    auto destroyed = Log().Of(WM_DESTROY);
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0].window, orphan);
}

TEST_F(MessageQueueTest, AThreadWaitingForMessagesUnwindsWhenItsProcessEnds) {
    auto process = std::make_shared<hh::Process>();
    std::atomic<bool> unwound{false};
    HANDLE thread = nullptr;
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    hh::StartDeviceThread(
        process,
        [&] {
            struct Flag {
                std::atomic<bool>& f;
                ~Flag() { f = true; }
            } flag{unwound};
            CreateWindowExW(0, u"QueueLog", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
            SetEvent(ready);
            MSG msg;
            while (GetMessageW(&msg, nullptr, 0, 0))
                DispatchMessageW(&msg);
            return DWORD{0};
        },
        &thread);
    ASSERT_EQ(WaitForSingleObject(ready, 5000), WAIT_OBJECT_0);
    process->ended = true;
    EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    EXPECT_TRUE(unwound.load());
    CloseHandle(thread);
    CloseHandle(ready);
}

TEST_F(MessageQueueTest, TranslateMessageMakesWmCharOfAKeyDown) {
    UiThread ui;
    ui.Run([] {
        HWND w =
            CreateWindowExW(0, u"QueueLog", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        MSG key{w, WM_KEYDOWN, 'Q', 1, 0, {}};
        EXPECT_TRUE(TranslateMessage(&key));
        PostMessageW(w, WM_APP, 0, 0);
        MSG msg{};
        ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, WM_CHAR);
        EXPECT_EQ(msg.wParam, static_cast<WPARAM>(u'q'));
        MSG arrow{w, WM_KEYDOWN, VK_LEFT, 1, 0, {}};
        EXPECT_FALSE(TranslateMessage(&arrow));
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        DestroyWindow(w);
    });
}

TEST_F(MessageQueueTest, WaitMessageReturnsOnceSomethingArrives) {
    std::atomic<DWORD> waiterId{0};
    std::atomic<bool> woke{false};
    HANDLE queueMade = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE waiter = nullptr;
    hh::StartDeviceThread(
        nullptr,
        [&] {
            MSG msg;
            PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE); // makes the queue
            waiterId = GetCurrentThreadId();
            SetEvent(queueMade);
            WaitMessage();
            woke = true;
            return PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) ? static_cast<DWORD>(msg.message)
                                                                : DWORD{0};
        },
        &waiter);
    ASSERT_EQ(WaitForSingleObject(queueMade, 5000), WAIT_OBJECT_0);
    CloseHandle(queueMade);
    // Idle means the waiter sits in WaitMessage with nothing to wake it.
    ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000));
    EXPECT_FALSE(woke.load());
    ASSERT_TRUE(PostThreadMessageW(waiterId.load(), WM_APP + 9, 0, 0));
    ASSERT_EQ(WaitForSingleObject(waiter, 5000), WAIT_OBJECT_0);
    DWORD got = 0;
    GetExitCodeThread(waiter, &got);
    EXPECT_EQ(got, WM_APP + 9);
    CloseHandle(waiter);
    EXPECT_FALSE(PostThreadMessageW(0x7FFFFFF0, WM_APP, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
}
