#include "UiThread.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace testing_user;

namespace {

std::atomic<int> erased{0};
LRESULT EraseHandler(HWND, UINT, WPARAM, LPARAM) {
    ++erased;
    return 1;
}

std::atomic<int> replyStage{0};
std::atomic<BOOL> insideSend{FALSE};
// Set by the sender once it has checked that its answer came before the handler's end.
HANDLE handlerMayFinish = nullptr;
LRESULT CALLBACK ReplyingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP) {
        insideSend = InSendMessage();
        ReplyMessage(42);
        // The sender already has its answer; this thread goes on with its work.
        WaitForSingleObject(handlerMayFinish, 5000);
        replyStage = 1;
        return 7;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class HooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureClass(u"HookLog", LoggingProc);
        EnsureClass(u"HookReply", ReplyingProc);
        Log().Clear();
    }
};

} // namespace

TEST_F(HooksTest, WmPaintComesAfterPostedMessagesOnceUntilValidated) {
    UiThread ui;
    HWND w = nullptr;
    ui.Run([&] {
        w = CreateWindowExW(0, u"HookLog", u"", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                            nullptr);
        RECT a{10, 10, 20, 20}, b{50, 40, 60, 90};
        hh::user::SetNeedsPaint(w, &a, false);
        hh::user::SetNeedsPaint(w, &b, true);
        RECT update{};
        bool erase = false;
        ASSERT_TRUE(hh::user::GetUpdateState(w, &update, &erase));
        EXPECT_EQ(update.left, 10);
        EXPECT_EQ(update.top, 10);
        EXPECT_EQ(update.right, 60);
        EXPECT_EQ(update.bottom, 90);
        EXPECT_TRUE(erase);
        PostMessageW(w, WM_APP, 0, 0);
    });
    ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000));
    // Hidden: the update waits, nothing is painted.
    EXPECT_TRUE(Log().Of(WM_PAINT).empty());
    EXPECT_EQ(Log().Of(WM_APP).size(), 1u);
    ui.Run([&] { ShowWindow(w, SW_SHOWNA); });
    ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000));
    EXPECT_EQ(Log().Of(WM_PAINT).size(), 1u) << "the default handling validated it";
    EXPECT_FALSE(hh::user::GetUpdateState(w, nullptr, nullptr));
    // A posted message and a paint request together: the message first.
    Log().Clear();
    ui.Run([&] {
        hh::user::SetNeedsPaint(w, nullptr, false);
        PostMessageW(w, WM_APP + 1, 0, 0);
    });
    ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000));
    auto all = Log().All();
    auto posted = std::find_if(all.begin(), all.end(),
                               [](const Received& r) { return r.message == WM_APP + 1; });
    auto paint = std::find_if(all.begin(), all.end(),
                              [](const Received& r) { return r.message == WM_PAINT; });
    ASSERT_NE(posted, all.end());
    ASSERT_NE(paint, all.end());
    EXPECT_LT(posted - all.begin(), paint - all.begin());
    ui.Run([&] { DestroyWindow(w); });
}

TEST_F(HooksTest, RegisteredDefaultHandlersAndSlotsOfOtherLayers) {
    // The painting layer's own handler is put back at the end: later tests draw with it.
    const hh::user::DefaultHandler painting =
        hh::user::SetDefaultHandler(WM_ERASEBKGND, EraseHandler);
    HWND w =
        CreateWindowExW(0, u"HookLog", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    erased = 0;
    EXPECT_EQ(SendMessageW(w, WM_ERASEBKGND, 0, 0), 1);
    EXPECT_EQ(erased.load(), 1);
    EXPECT_EQ(hh::user::SetDefaultHandler(WM_ERASEBKGND, nullptr), &EraseHandler);
    EXPECT_EQ(SendMessageW(w, WM_ERASEBKGND, 0, 0), 0);
    hh::user::SetDefaultHandler(WM_ERASEBKGND, painting);

    auto released = std::make_shared<int>(5);
    std::weak_ptr<int> watch = released;
    hh::user::SetWindowSlot(w, hh::user::Slot::Control, released);
    released.reset();
    EXPECT_EQ(*std::static_pointer_cast<int>(hh::user::GetWindowSlot(w, hh::user::Slot::Control)),
              5);
    EXPECT_EQ(hh::user::GetWindowSlot(w, hh::user::Slot::Framework), nullptr);
    DestroyWindow(w);
    EXPECT_TRUE(watch.expired()) << "a destroyed window lets go of its slots";
}

TEST_F(HooksTest, ReplyMessageAnswersTheSenderEarly) {
    UiThread ui;
    HWND w = ui.Get([] {
        return CreateWindowExW(0, u"HookReply", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                               nullptr);
    });
    replyStage = 0;
    handlerMayFinish = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    EXPECT_EQ(SendMessageW(w, WM_APP, 0, 0), 42);
    EXPECT_EQ(replyStage.load(), 0) << "answered before the handler finished";
    EXPECT_TRUE(insideSend.load());
    SetEvent(handlerMayFinish);
    ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000));
    EXPECT_EQ(replyStage.load(), 1);
    ui.Run([&] { DestroyWindow(w); });
    // A call on the window's own thread is not a sent message.
    HWND mine =
        CreateWindowExW(0, u"HookReply", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(SendMessageW(mine, WM_APP, 0, 0), 7);
    EXPECT_FALSE(insideSend.load());
    DestroyWindow(mine);
    CloseHandle(handlerMayFinish);
}

TEST_F(HooksTest, SendNotifyMessageDoesNotWaitAndIdleSeesPendingWork) {
    UiThread ui;
    HWND w = ui.Get([] {
        return CreateWindowExW(0, u"HookLog", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                               nullptr);
    });
    ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000));
    EXPECT_TRUE(hh::IsDeviceIdle());
    // The thread is kept busy so the notification waits in its queue.
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    PostMessageW(ui.control(), WM_NULL, 0, 0);
    HANDLE blocking = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::function<void()> block = [release, blocking] {
        SetEvent(blocking);
        WaitForSingleObject(release, 5000);
    };
    HANDLE blocker = nullptr;
    hh::StartDeviceThread(
        nullptr,
        [&] {
            ui.Run(block);
            return DWORD{0};
        },
        &blocker);
    ASSERT_EQ(WaitForSingleObject(blocking, 5000), WAIT_OBJECT_0);
    CloseHandle(blocking);
    EXPECT_TRUE(SendNotifyMessageW(w, WM_APP + 5, 1, 0));
    EXPECT_FALSE(hh::IsDeviceIdle());
    EXPECT_TRUE(Log().Of(WM_APP + 5).empty());
    SetEvent(release);
    ASSERT_EQ(WaitForSingleObject(blocker, 5000), WAIT_OBJECT_0);
    ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000));
    EXPECT_EQ(Log().Of(WM_APP + 5).size(), 1u);
    CloseHandle(blocker);
    CloseHandle(release);
    ui.Run([&] { DestroyWindow(w); });
}

TEST_F(HooksTest, ClassesBelongToTheirProcessAndSystemClassesToAll) {
    auto program = std::make_shared<hh::Process>();
    UiThread inProgram(program);
    bool registered = inProgram.Get([] {
        WNDCLASSW c{};
        c.lpfnWndProc = LoggingProc;
        c.lpszClassName = u"ProgramOnly";
        return RegisterClassW(&c) != 0;
    });
    EXPECT_TRUE(registered);
    EXPECT_EQ(
        CreateWindowExW(0, u"ProgramOnly", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
        nullptr)
        << "another process's class is not seen here";
    HWND w = inProgram.Get([] {
        HWND own = CreateWindowExW(0, u"ProgramOnly", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                   nullptr);
        HWND system =
            CreateWindowExW(0, u"HookLog", u"", 0, 0, 0, 1, 1, own, nullptr, nullptr, nullptr);
        EXPECT_NE(system, nullptr) << "classes of the system process are everyone's";
        return own;
    });
    DWORD pid = 0;
    EXPECT_EQ(GetWindowThreadProcessId(w, &pid), inProgram.id());
    EXPECT_EQ(pid, program->id);
    inProgram.Run([&] {
        EXPECT_FALSE(UnregisterClassW(u"ProgramOnly", nullptr)) << "a window still uses it";
        DestroyWindow(w);
        EXPECT_TRUE(UnregisterClassW(u"ProgramOnly", nullptr));
    });
}

TEST_F(HooksTest, ShowingActivatesAndHidingHandsActivationOn) {
    HWND first = CreateWindowExW(0, u"HookLog", u"first", WS_VISIBLE, 0, 0, 10, 10, nullptr,
                                 nullptr, nullptr, nullptr);
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetFocus(), first) << "the default WM_ACTIVATE focuses the window";
    HWND second = CreateWindowExW(0, u"HookLog", u"second", 0, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    Log().Clear();
    EXPECT_FALSE(ShowWindow(second, SW_SHOW));
    EXPECT_TRUE(ShowWindow(second, SW_SHOW));
    EXPECT_EQ(Log().Of(WM_SHOWWINDOW).size(), 1u) << "only a change is told";
    EXPECT_EQ(GetForegroundWindow(), second);
    EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), first);
    EXPECT_TRUE(BringWindowToTop(first));
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
    ShowWindow(first, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), second);
    DestroyWindow(second);
    EXPECT_NE(GetActiveWindow(), second);
    EXPECT_NE(GetFocus(), second);
    DestroyWindow(first);
}
