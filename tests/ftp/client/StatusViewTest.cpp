// The status pane in the client's frame on the manual clock: the clock counting up and down,
// the mirror run at zero (also late and while hidden), Cancel, and the reviewed picture.
#include "PaneFrameFixture.h"

#include "ftp/client/StatusView.h"
#include "tests/support/GoldenImage.h"

#include <string>
#include <vector>

using namespace testing_panes;

namespace {

std::string Narrow(const CString& text) {
    const std::u16string wide = text.Text();
    return std::string(wide.begin(), wide.end());
}

class StatusPaneTest : public PaneFrameTest {
protected:
    CStatusView& Status() { return *Doc().GetStatusView(); }
    // The text the clock's control shows.
    std::string ShownClock() {
        return ui_->Get([&] {
            WCHAR text[32] = {};
            ::GetDlgItemTextW(Status().GetSafeHwnd(), static_cast<int>(IDC_STATUS_TIME), text, 32);
            return Narrow(CString(text));
        });
    }
    // What the engine does to wait for the next mirror run: countdown on, then the pane shown.
    void WaitForMirror(int seconds) {
        ui_->Run([&] {
            Status().m_countdown = TRUE;
            Status().m_countdownLength = seconds;
            Status().SetName(CString(u"127.0.0.1:21"));
            Status().SetStatus(CString(u"Waiting... (Mirror Mode)"));
            Status().EnableCancel(TRUE);
            Doc().ShowStatusView();
        });
    }
    void Tick(int seconds) {
        hh::DeviceClock::Advance(static_cast<std::uint64_t>(seconds) * 1000);
        ui_->Run([&] { Doc().OnTick(); });
    }
};

struct TickCase {
    const char* name;
    int countdown; // 0: counting up
    BOOL hideAfterStart;
    std::vector<int> ticks;          // seconds before each tick
    std::vector<const char*> clocks; // the clock after the start, then after each tick
    std::vector<int> runs;           // mirror runs after the start, then after each tick
};

TEST_F(StatusPaneTest, TheClockCountsAndTheCountdownStartsTheMirrorRun) {
    const TickCase cases[] = {
        {"counting up",
         0,
         FALSE,
         {1, 3661, 86400},
         {"00:00:00", "00:00:01", "01:01:02", "01:01:02"},
         {0, 0, 0, 0}},
        {"60 s countdown",
         60,
         FALSE,
         {1, 58, 1},
         {"00:01:00", "00:00:59", "00:00:01", "00:00:00"},
         {0, 0, 0, 1}},
        {"late tick", 60, FALSE, {75}, {"00:01:00", "00:00:00"}, {0, 1}},
        {"hidden pane", 60, TRUE, {1, 59}, {"00:01:00", "00:01:00", "00:01:00"}, {0, 0, 1}},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from another pane, with the clock of the case before still shown.
        ui_->Run([&] {
            Doc().SwitchView(kHistoryPaneId);
            Doc().mirrorRuns = 0;
            Status().m_countdown = FALSE;
        });
        if (c.countdown > 0)
            WaitForMirror(c.countdown);
        else
            ui_->Run([&] { Doc().ShowStatusView(); });
        if (c.hideAfterStart)
            ui_->Run([&] { Doc().SwitchView(kHistoryPaneId); });
        std::vector<std::string> clocks{ShownClock()};
        std::vector<int> runs{Doc().mirrorRuns};
        for (int seconds : c.ticks) {
            Tick(seconds);
            clocks.push_back(ShownClock());
            runs.push_back(Doc().mirrorRuns);
            EXPECT_EQ(Narrow(Status().GetClockText()), clocks.back());
        }
        EXPECT_EQ(clocks, std::vector<std::string>(c.clocks.begin(), c.clocks.end()));
        EXPECT_EQ(runs, c.runs);
    }
    // Shown again, the hidden pane shows its clock as it stands.
    hh::DeviceClock::Advance(5000);
    ui_->Run([&] {
        Status().m_countdown = FALSE;
        Doc().SwitchView(kStatusPaneId);
    });
    EXPECT_EQ(ShownClock(), "00:01:05");
}

TEST_F(StatusPaneTest, CancelWhileWaitingEndsMirrorModeAndClosesTheConnection) {
    WaitForMirror(60);
    ui_->Run([&] {
        Doc().SetInteractive(FALSE);
        Doc().SetMirrorOn(TRUE);
        Doc().SetConnected(TRUE);
        HWND cancel = ::GetDlgItem(Status().GetSafeHwnd(), static_cast<int>(IDC_STATUS_CANCEL));
        ASSERT_TRUE(::IsWindowEnabled(cancel));
        ::SendMessageW(cancel, BM_CLICK, 0, 0);
        EXPECT_FALSE(Doc().IsMirrorOn());
        EXPECT_FALSE(Doc().IsConnected());
        EXPECT_EQ(Doc().GetTitle(), CString(u"Closed"));
    });
}

TEST_F(StatusPaneTest, ThePaneShowsTheTemplatesTextsThenTheEnginesOnes) {
    ui_->Run([&] {
        Doc().SwitchView(kStatusPaneId);
        HWND pane = Status().GetSafeHwnd();
        WCHAR text[32] = {};
        const std::pair<UINT, const char*> initial[] = {{IDC_STATUS_NAME, "Empty"},
                                                        {IDC_STATUS_TEXT, "Idle"},
                                                        {IDC_STATUS_TIME, "00:00:00"},
                                                        {IDC_STATUS_CANCEL, "Cancel"}};
        for (const auto& [id, expected] : initial) {
            ::GetDlgItemTextW(pane, static_cast<int>(id), text, 32);
            EXPECT_EQ(Narrow(CString(text)), expected);
        }
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(pane, static_cast<int>(IDC_STATUS_CANCEL))));
        EXPECT_FALSE(Status().IsCancelEnabled());
    });
    RECT area{};
    ui_->Run([&] {
        Status().SetName(CString(u"ftp.example.org:21"));
        Status().SetStatus(CString(u"Sending password..."));
        Status().EnableCancel(TRUE);
        Doc().ShowStatusView();
        Status().m_startTime = CTime(CTime::GetCurrentTime().GetTime() - 83);
        Status().StatusTick();
        Status().UpdateWindow();
    });
    Idle();
    const std::vector<uint8_t> rgb = ui_->Get([&] { return Pixels(Status().GetSafeHwnd(), area); });
    hh::test::ExpectMatchesGolden("ftp/status_pane.png", area.right - area.left,
                                  area.bottom - area.top, rgb);
}

} // namespace
