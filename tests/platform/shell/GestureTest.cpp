// Tap and hold on the manual device clock: a held stylus gives GN_CONTEXTMENU where the flags
// send it; a lift or a move first gives 0 and stays queued for the control.
#include "tests/platform/user/ControlTestSupport.h"

#include "platform/kernel/Clock.h"
#include "platform/shell/Gesture.h"

#include <atomic>
#include <mutex>

using namespace testing_user;

namespace {

// The test thread and the window's thread share these two, hence the atomics. A result of -1 means
// that SHRecognizeGesture has not returned yet; 0 and GN_CONTEXTMENU are values it gives.
std::atomic<DWORD> gestureFlags{0};
std::atomic<int> gestureResult{-1};

// The GN_CONTEXTMENU notifications received, copied while they are valid.
std::mutex noticeMutex;
// The parent and the box record into this one list, so each entry carries the window that received
// it.
std::vector<std::pair<HWND, NMRGINFO>> notices;

void RecordNotice(HWND window, UINT message, LPARAM lParam) {
    // lParam is a pointer to a notification record only for WM_NOTIFY; other messages must leave
    // before the cast below.
    if (message != WM_NOTIFY)
        return;
    std::lock_guard lock(noticeMutex);
    notices.emplace_back(window, *reinterpret_cast<NMRGINFO*>(lParam));
}

void ClearNotices() {
    std::lock_guard lock(noticeMutex);
    notices.clear();
}

// SetUp puts this in place of the parent's procedure. It notes the notification and then passes
// the message on to LoggingProc, so the shared log is still filled.
LRESULT CALLBACK RecordingParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    RecordNotice(window, message, lParam);
    return LoggingProc(window, message, wParam, lParam);
}

// A control that asks for tap and hold in every press.
LRESULT CALLBACK HoldingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Log().Add(window, message, wParam, lParam);
    RecordNotice(window, message, lParam);
    if (message == WM_LBUTTONDOWN) {
        SHRGINFO info{sizeof(SHRGINFO),
                      window,
                      {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)},
                      gestureFlags.load()};
        // The call returns only when the hold is recognised or the wait is ended by a lift or a
        // move. Until then this procedure stays inside WM_LBUTTONDOWN and gestureResult stays at
        // -1.
        gestureResult = static_cast<int>(SHRecognizeGesture(&info));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class GestureTest : public ControlTest {
protected:
    void SetUp() override {
        // The clock becomes manual before the base class builds its windows and returns to real
        // time only after they are torn down, so the windows never live through a change of clock.
        hh::DeviceClock::Reset(hh::ClockMode::Manual, 0, 0);
        ControlTest::SetUp();
        ui_->Run([] { EnsureClass(u"HoldingBox", HoldingProc); });
        box_ = Make(u"HoldingBox", u"", 0, 77, {20, 40, 120, 140});
        SetWindowLongW(parent_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingParentProc));
        // Creating the box and changing the parent's procedure can leave entries behind, so the
        // records are emptied as the last step.
        ClearNotices();
        gestureResult = -1;
        Log().Clear();
    }
    void TearDown() override {
        ControlTest::TearDown();
        hh::DeviceClock::Reset(hh::ClockMode::Real, 0, 0);
    }
    // The GN_CONTEXTMENU notifications that `to` received, with their points.
    std::vector<POINT> HeldNotices(HWND to) {
        std::vector<POINT> out;
        std::lock_guard lock(noticeMutex);
        for (auto& [window, info] : notices) {
            // 77 is the id that SetUp gives the box. Sender, id and code must all fit, so a
            // notification with a wrong header counts as not received.
            if (window == to && info.hdr.idFrom == 77 && info.hdr.code == GN_CONTEXTMENU &&
                info.hdr.hwndFrom == box_)
                out.push_back(info.ptAction);
        }
        return out;
    }
    bool BoxGot(UINT message) {
        for (auto& r : Log().Of(message))
            if (r.window == box_)
                return true;
        return false;
    }
    HWND box_ = nullptr;
};

TEST_F(GestureTest, AHeldStylusReachesWhereTheFlagsSay) {
    struct Case {
        DWORD flags;
        bool toParent, toBox;
    };
    // SHRG_NOTIFYPARENT sends the notification to the parent, no flag at all sends it to the
    // control, and SHRG_RETURNCMD sends none and leaves just the return value. SHRG_NOANIMATION
    // does not change the receiver.
    const Case cases[] = {{SHRG_NOTIFYPARENT, true, false},
                          {SHRG_RETURNCMD, false, false},
                          {0, false, true},
                          {SHRG_NOTIFYPARENT | SHRG_NOANIMATION, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        Log().Clear();
        ClearNotices();
        gestureFlags = c.flags;
        gestureResult = -1;
        Down(box_, {10, 20});
        Idle();
        // Idle has let the press reach HoldingProc, so the wait is running before the clock moves.
        // The steps end 20 ms before and then 20 ms after kHoldDelayMs, and the result must change
        // between the two.
        ASSERT_TRUE(hh::StepClock(kHoldDelayMs - 20, 10));
        EXPECT_EQ(gestureResult.load(), -1); // still waiting
        ASSERT_TRUE(hh::StepClock(40, 10));
        EXPECT_EQ(gestureResult.load(), static_cast<int>(GN_CONTEXTMENU));
        // The press is given in client coordinates, but the notification must carry the point in
        // screen coordinates.
        std::vector<POINT> expected{ScreenPoint(box_, {10, 20})};
        auto same = [&](const std::vector<POINT>& got) {
            return got.size() == 1 && got[0].x == expected[0].x && got[0].y == expected[0].y;
        };
        EXPECT_EQ(same(HeldNotices(parent_)), c.toParent);
        EXPECT_EQ(same(HeldNotices(box_)), c.toBox);
        Up(box_, {10, 20});
        Idle();
        // The lift after a recognised hold still reaches the control.
        EXPECT_TRUE(BoxGot(WM_LBUTTONUP));
    }
}

TEST_F(GestureTest, ALiftOrAFarMoveEndsTheWaitAndStaysForTheControl) {
    struct Case {
        const char* what;
        POINT to;
        bool lift;
        int result;
        UINT stays;
    };
    // These sit on both sides of the limit: a move of kHoldTolerance + 1 pixels ends the wait,
    // while exactly kHoldTolerance on both axes does not. A `stays` of 0 means that no leftover
    // message is looked for.
    const Case cases[] = {
        {"lift", {10, 20}, true, 0, WM_LBUTTONUP},
        {"far move", {10 + kHoldTolerance + 1, 20}, false, 0, WM_MOUSEMOVE},
        {"small move",
         {10 + kHoldTolerance, 20 - kHoldTolerance},
         false,
         static_cast<int>(GN_CONTEXTMENU),
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gestureFlags = SHRG_NOTIFYPARENT;
        gestureResult = -1;
        Down(box_, {10, 20});
        Idle();
        // Cleared after the press, so a message found later comes from the lift or move itself.
        Log().Clear();
        ClearNotices();
        hh::InjectStylus(c.lift ? hh::StylusKind::Up : hh::StylusKind::Move,
                         ScreenPoint(box_, c.to));
        Idle();
        // The clock runs past the full delay even when the wait has already ended, which shows
        // that no late notification follows.
        ASSERT_TRUE(hh::StepClock(kHoldDelayMs + 20, 10));
        EXPECT_EQ(gestureResult.load(), c.result);
        EXPECT_EQ(HeldNotices(parent_).size(), c.result ? 1u : 0u);
        if (c.stays) {
            EXPECT_TRUE(BoxGot(c.stays));
        }
        // In the lift case the stylus is already up; the move cases still have to end their press
        // before the next one.
        if (!c.lift)
            Up(box_, c.to);
        Idle();
    }
}

TEST_F(GestureTest, TheLongDelayWaitsLonger) {
    gestureFlags = SHRG_RETURNCMD | SHRG_LONGDELAY;
    Down(box_, {5, 5});
    Idle();
    // The ordinary delay passes without a result. The next step brings the total to
    // kLongHoldDelayMs + 20, just past the long delay.
    ASSERT_TRUE(hh::StepClock(kHoldDelayMs + 20, 10));
    EXPECT_EQ(gestureResult.load(), -1);
    ASSERT_TRUE(hh::StepClock(kLongHoldDelayMs - kHoldDelayMs, 10));
    EXPECT_EQ(gestureResult.load(), static_cast<int>(GN_CONTEXTMENU));
    Up(box_, {5, 5});
    Idle();
}

TEST(GestureArgumentsTest, AWrongRecordIsRefused) {
    // The size is 4 too large and the second call has no record at all. Both give 0 directly, with
    // no press and no clock step needed.
    SHRGINFO info{sizeof(SHRGINFO) + 4, nullptr, {0, 0}, 0};
    EXPECT_EQ(SHRecognizeGesture(&info), 0u);
    EXPECT_EQ(SHRecognizeGesture(nullptr), 0u);
}

} // namespace
