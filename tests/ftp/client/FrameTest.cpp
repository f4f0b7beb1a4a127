// The FTP client's frame: pane switching with its bars, the tab bar, hiding to the tray and
// coming back, the path text, the message window's timers and the reviewed picture after start.
#include "FrameFixture.h"

#include "ftp/client/HistoryView.h"
#include "ftp/client/LocalListView.h"
#include "ftp/client/MsgWnd.h"
#include "ftp/client/RemoteListView.h"
#include "ftp/client/StatusView.h"
#include "ftp/client/TransferView.h"
#include "platform/gdi/GdiInternal.h"
#include "platform/user/WindowManager.h"
#include "tests/support/GoldenImage.h"

using namespace testing_frame;

namespace {

// History is the default, so an id that belongs to no pane gives the same window as
// kHistoryPaneId.
CWnd* PaneWindow(CFTPDoc& doc, UINT paneId) {
    switch (paneId) {
    case kRemotePaneId:
        return doc.GetRemoteView();
    case kLocalPaneId:
        return doc.GetLocalView();
    case kStatusPaneId:
        return doc.GetStatusView();
    case kTransferPaneId:
        return doc.GetTransferView();
    default:
        return doc.GetHistoryView();
    }
}

CRect PlaceIn(CWnd& frame, CWnd& child) {
    CRect place;
    child.GetWindowRect(&place);
    frame.ScreenToClient(&place);
    return place;
}

// The bottom of the lowest top bar, or the frame's top without one.
int BottomOf(CWnd& frame, CWnd& bar, BOOL shown) {
    // A hidden bar keeps its rectangle, so its place must not be asked for: the pane then starts
    // at 0.
    return shown ? PlaceIn(frame, bar).bottom : 0;
}

constexpr UINT kPanes[] = {kRemotePaneId, kLocalPaneId, kHistoryPaneId, kStatusPaneId,
                           kTransferPaneId};

TEST_F(FrameTest, SwitchingShowsOnePaneWithItsBars) {
    struct Step {
        UINT asked;
        BOOL switched;
        UINT shown;
        BOOL tabBar;
        BOOL pathBar;
    };
    // Each row starts from the pane the row before it left, so the order matters. The frame opens
    // on the history pane, hence FALSE for the first row; asking for the local pane twice gives
    // TRUE, then FALSE. The unknown 12345 follows the transfer pane, so falling back to history
    // counts as a switch.
    const Step steps[] = {
        {kHistoryPaneId, FALSE, kHistoryPaneId, TRUE, FALSE},
        {kRemotePaneId, TRUE, kRemotePaneId, TRUE, TRUE},
        {kStatusPaneId, TRUE, kStatusPaneId, FALSE, FALSE},
        {kHistoryPaneId, TRUE, kHistoryPaneId, TRUE, FALSE},
        {kLocalPaneId, TRUE, kLocalPaneId, TRUE, TRUE},
        {kLocalPaneId, FALSE, kLocalPaneId, TRUE, TRUE},
        {kTransferPaneId, TRUE, kTransferPaneId, FALSE, FALSE},
        {12345, TRUE, kHistoryPaneId, TRUE, FALSE},
        {kRemotePaneId, TRUE, kRemotePaneId, TRUE, TRUE},
        {kLocalPaneId, TRUE, kLocalPaneId, TRUE, TRUE},
    };
    for (const Step& step : steps) {
        ui_->Run([&] {
            SCOPED_TRACE(step.asked);
            EXPECT_EQ(Doc().SwitchView(step.asked), step.switched);
            EXPECT_EQ(Doc().GetActivePane(), step.shown);
            CWnd* shown = PaneWindow(Doc(), step.shown);
            EXPECT_EQ(Doc().GetActiveView(), shown);
            EXPECT_EQ(Frame().GetActiveView(), shown);
            // The document holds the shown pane alone, and only it carries the first-pane id.
            POSITION position = Doc().GetFirstViewPosition();
            EXPECT_EQ(Doc().GetNextView(position), shown);
            // GetNextView moves the position on, so null after one call means that the list held a
            // single view.
            EXPECT_EQ(position, nullptr);
            for (UINT pane : kPanes) {
                HWND window = PaneWindow(Doc(), pane)->GetSafeHwnd();
                // The shown pane gives up its own id for kFirstPaneId; the panes of earlier steps
                // must have theirs back.
                EXPECT_EQ(static_cast<UINT>(GetDlgCtrlID(window)),
                          pane == step.shown ? kFirstPaneId : pane);
                // A pane not shown is hidden, or still without size before its first switch.
                CRect place;
                GetWindowRect(window, &place);
                if (pane != step.shown) {
                    EXPECT_TRUE(!HasVisibleStyle(window) || place.IsRectEmpty()) << pane;
                }
            }
            EXPECT_EQ(HasVisibleStyle(Frame().GetTabBar().GetSafeHwnd()), step.tabBar);
            EXPECT_EQ(HasVisibleStyle(Frame().GetPathBar().GetSafeHwnd()), step.pathBar);
            // Tab 0 is the remote pane, 1 the local one and 2 everything else: after a switch to
            // the status pane the hidden tab bar stands at 2.
            const int tab = step.shown == kRemotePaneId ? 0 : (step.shown == kLocalPaneId ? 1 : 2);
            EXPECT_EQ(Frame().GetTabBar().GetTabCtrl().GetCurSel(), tab);
            // The shown pane fills the frame's client area between the visible bars.
            EXPECT_EQ(PlaceIn(Frame(), *shown),
                      CRect(0,
                            BottomOf(Frame(),
                                     step.pathBar ? (CWnd&)Frame().GetPathBar()
                                                  : (CWnd&)Frame().GetTabBar(),
                                     step.tabBar),
                            240, PlaceIn(Frame(), Frame().GetCommandBar()).top));
        });
    }
}

// A stylus tap on a tab of the tab bar.
void TapTab(CMainFrame& frame, testing_user::UiThread& ui, int tab) {
    // GetItemRect answers in the tab control's client coordinates and the stylus takes screen
    // points, hence the conversion. It runs on the UI thread; the taps are injected from the
    // test's own.
    POINT at = ui.Get([&] {
        CTabCtrl& tabs = frame.GetTabBar().GetTabCtrl();
        CRect item;
        tabs.GetItemRect(tab, &item);
        POINT centre{item.CenterPoint().x, item.CenterPoint().y};
        ClientToScreen(tabs.GetSafeHwnd(), &centre);
        return centre;
    });
    hh::InjectStylus(hh::StylusKind::Down, at);
    hh::InjectStylus(hh::StylusKind::Up, at);
    ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000));
    // The manual clock moves on after the tap, so that the next one does not come at the same
    // clock time. Waiting first lets the tap be handled at the time it was made.
    ASSERT_TRUE(hh::StepClock(1000, 500));
}

TEST_F(FrameTest, TabTapsSwitchTheBrowsingPanesAndOnlyMoveTheTabOtherwise) {
    // The frame starts with tab 2, and no row repeats the tab before it: a tap on the tab already
    // selected would send no TCN_SELCHANGE and so would test nothing.
    const struct {
        int tab;
        UINT shown;
    } taps[] = {{0, kRemotePaneId}, {1, kLocalPaneId}, {2, kHistoryPaneId}, {1, kLocalPaneId}};
    for (const auto& tap : taps) {
        TapTab(Frame(), *ui_, tap.tab);
        EXPECT_EQ(ui_->Get([&] { return Doc().GetActivePane(); }), tap.shown) << tap.tab;
    }
    // The status and transfer panes hide the tab bar; a change of its tab (as the tab control
    // reports it) then only moves the tab.
    for (UINT busyPane : {kTransferPaneId, kStatusPaneId}) {
        ui_->Run([&] {
            Doc().SwitchView(busyPane);
            CTabCtrl& tabs = Frame().GetTabBar().GetTabCtrl();
            // SetCurSel sends no notification of its own, so the test has to send TCN_SELCHANGE
            // itself. The switch to the busy pane had put the tab at 2; with 0, a handler that
            // switched panes would go to the remote one.
            tabs.SetCurSel(0);
            NMHDR change{tabs.GetSafeHwnd(), IDC_VIEW_TABS, TCN_SELCHANGE};
            Frame().GetTabBar().SendMessage(WM_NOTIFY, IDC_VIEW_TABS,
                                            reinterpret_cast<LPARAM>(&change));
            EXPECT_EQ(Doc().GetActivePane(), busyPane);
            EXPECT_EQ(tabs.GetCurSel(), 0);
        });
    }
}

TEST_F(FrameTest, HideWindowThenATapOnTheTrayIconBringsTheFrameBack) {
    // The frame's handle is fetched on its own thread; the messages after it are sent from the
    // test's thread. SendMessageW returns only when the frame has handled the message, so the
    // checks need no wait.
    HWND frame = ui_->Get([&] { return Frame().GetSafeHwnd(); });
    SendMessageW(frame, WM_COMMAND, ID_FILE_HIDEWINDOW, 0);
    EXPECT_FALSE(IsWindowVisible(frame));
    // Only a stylus press on the client's own icon counts; every message answers 1.
    const struct {
        WPARAM icon;
        LPARAM mouse;
    } ignored[] = {{ID_TRAYICON, WM_LBUTTONUP},
                   {ID_TRAYICON, WM_MOUSEMOVE},
                   {ID_TRAYICON + 1, WM_LBUTTONDOWN}};
    // Two rows have the right icon with the wrong mouse message, the third the right message with
    // the wrong icon; each must leave the frame hidden.
    for (const auto& message : ignored) {
        EXPECT_EQ(SendMessageW(frame, WM_TRAY_NOTIFY, message.icon, message.mouse), 1);
        EXPECT_FALSE(IsWindowVisible(frame));
    }
    EXPECT_EQ(SendMessageW(frame, WM_TRAY_NOTIFY, ID_TRAYICON, WM_LBUTTONDOWN), 1);
    EXPECT_TRUE(IsWindowVisible(frame));
    EXPECT_EQ(GetForegroundWindow(), frame);
}

TEST(PathText, LongFoldersAreShortenedFromTheFront) {
    // Thirty characters pass uncut; above that, rounds take characters off the front until at most
    // 30 are left, and the three dots come on top. The fourth row goes 39, 36, 33, 30, losing
    // "/a/", "b/c" and "def". The last goes 35, 32, 29, since a backslash does not count as "/".
    const struct {
        const char16_t* path;
        const char16_t* shown;
    } cases[] = {
        {u"/pub", u"/pub"},
        {u"/exactly/thirty/characters/abc", u"/exactly/thirty/characters/abc"},
        // 40 characters, the first part of 10: "..." and the last 29, from the second "/".
        {u"/abcdefghij/klmnopqrst/uvwxyz0123/456789", u".../klmnopqrst/uvwxyz0123/456789"},
        // Cuts of fewer than 3 characters take 3, as does a round without any "/".
        {u"/a/b/cdefghijklmnopqrstuvwxyz0123456789", u"...ghijklmnopqrstuvwxyz0123456789"},
        {u"\\My Documents\\Personal\\Letters\\2026", u"...cuments\\Personal\\Letters\\2026"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortenPathText(CString(c.path)).Text(), std::u16string(c.shown));
}

TEST_F(FrameTest, ThePathTextFollowsTheActiveFilePane) {
    ui_->Run([&] {
        CWnd* edit = Frame().GetPathBar().GetDlgItem(IDC_PATH_TEXT);
        ASSERT_NE(edit, nullptr);
        // Building the CCmdUI by hand runs the application's handler at once, without waiting for
        // idle processing. FALSE tells DoUpdate not to disable the edit when no handler is found,
        // so the disabled state checked below does not come from that default. The text is read
        // back from the edit, which shows whether the handler left it alone.
        auto update = [&] {
            CCmdUI state;
            state.m_nID = IDC_PATH_TEXT;
            state.m_pOther = edit;
            state.DoUpdate(app_.get(), FALSE);
            CString text;
            edit->GetWindowText(text);
            return text;
        };
        Doc().GetLocalView()->SetCurrentPath(CString(u"\\My Documents\\Personal\\Letters\\2026\\"));
        Doc().GetRemoteView()->SetCurrentPath(CString(u"/pub"));
        Doc().SwitchView(kLocalPaneId);
        EXPECT_EQ(update().Text(), u"...cuments\\Personal\\Letters\\2026\\");
        EXPECT_FALSE(edit->IsWindowEnabled());
        // Not connected: the remote pane shows no folder; nor does the history pane.
        Doc().SwitchView(kRemotePaneId);
        EXPECT_EQ(update().Text(), u"");
        Doc().SetConnected(TRUE);
        EXPECT_EQ(update().Text(), u"/pub");
        // A busy document leaves the text as it is.
        Doc().SetAwaitingReply(TRUE);
        // The switch to the history pane would empty the text, as it does once the reply is no
        // longer awaited; "/pub" therefore proves that the busy state held the update back.
        Doc().SwitchView(kHistoryPaneId);
        EXPECT_EQ(update().Text(), u"/pub");
        Doc().SetAwaitingReply(FALSE);
        EXPECT_EQ(update().Text(), u"");
        Doc().SetConnected(FALSE);
    });
}

// A step of the path bar's spin control, as the control reports it.
void SpinPathBar(CMainFrame& frame, int delta) {
    CWnd* spin = frame.GetPathBar().GetDlgItem(IDC_PATH_SPIN);
    ASSERT_NE(spin, nullptr);
    // UDN_DELTAPOS goes to the control's parent, here the path bar. The position stays 0; delta
    // alone gives the direction: 1 steps back in the history, -1 forward.
    NMUPDOWN change{{spin->GetSafeHwnd(), IDC_PATH_SPIN, UDN_DELTAPOS}, 0, delta};
    frame.GetPathBar().SendMessage(WM_NOTIFY, IDC_PATH_SPIN, reinterpret_cast<LPARAM>(&change));
}

TEST_F(FrameTest, ThePathBarsArrowsStepThroughTheLocalHistoryWhileIdle) {
    ui_->Run([&] {
        Doc().ClearQueue();
        Doc().SwitchView(kLocalPaneId);
        CLocalListView& local = *Doc().GetLocalView();
        local.ClearHistory();
        local.PushHistory(CString(u"\\"));
        local.PushHistory(CString(u"\\Windows\\"));
        Doc().SetInteractive(FALSE);
        const struct {
            int delta;
            BOOL busy;
            int index;
            const char16_t* folder;
        } steps[] = {
            {1, TRUE, 1, u"\\Temp\\"},                                   // busy: nothing
            {1, FALSE, 0, u"\\"},           {1, FALSE, 0, u"\\Temp\\"},  // nothing further back
            {-1, FALSE, 1, u"\\Windows\\"}, {-1, FALSE, 1, u"\\Temp\\"}, // nothing further forward
        };
        for (const auto& step : steps) {
            Doc().SetAwaitingReply(step.busy);
            // "\Temp\" is in neither history entry, so a refused step shows up as "\Temp\"
            // unchanged and a real move as the entry's folder. Over the rows the index runs 1, 0,
            // 0, 1, 1.
            local.SetCurrentPath(CString(u"\\Temp\\"));
            SpinPathBar(Frame(), step.delta);
            Doc().SetAwaitingReply(FALSE);
            // A move is queued and run at once: the pane is in the entry's folder.
            EXPECT_EQ(local.GetHistoryIndex(), step.index);
            EXPECT_EQ(local.GetCurrentPath().Text(), std::u16string(step.folder));
            EXPECT_EQ(Doc().GetCommandCount(), 0);
        }
        // A step that moved marked the document interactive.
        EXPECT_TRUE(Doc().IsInteractive());
    });
}

TEST_F(FrameTest, ThePollTimerNeverReachesTheDocument) {
    ui_->Run([&] {
        CMsgWnd window;
        CFTPDoc* doc = &Doc();
        ASSERT_TRUE(window.Create(&Frame(), nullptr, [doc] { return doc; }));
        EXPECT_EQ(window.GetParent(), &Frame());
        EXPECT_EQ(window.GetDlgCtrlID(), 0);
        EXPECT_FALSE(HasVisibleStyle(window.GetSafeHwnd()));
        CString caption;
        window.GetWindowText(caption);
        EXPECT_EQ(caption, CString(u"Message Notification Window"));
        // The clock shows while its pane does.
        Doc().SwitchView(kStatusPaneId);
        CStatusView& status = *Doc().GetStatusView();
        // With the start an hour back, an update of the clock would show "01:00:00". The poll
        // timer's message must therefore leave "00:00:00", and the tick that follows shows that
        // the pane could have been updated.
        status.m_startTime = CTime(CTime::GetCurrentTime().GetTime() - 3600);
        window.SendMessage(WM_TIMER, IDT_SOCKET_POLL);
        EXPECT_EQ(status.GetClockText(), CString(u"00:00:00"));
        window.SendMessage(WM_TIMER, IDT_TICK);
        EXPECT_EQ(status.GetClockText(), CString(u"01:00:00"));
        window.Destroy();
    });
}

TEST_F(FrameTest, ASocketMessageReachesOnlyTheApplicationsDocumentItNames) {
    ui_->Run([&] {
        CMsgWnd window;
        CFTPDoc* application = nullptr;
        // The callback reads application anew through the reference at each call, so the test can
        // change the answer while the window is open.
        ASSERT_TRUE(window.Create(&Frame(), nullptr, [&application] { return application; }));
        Doc().SetInteractive(FALSE);
        Doc().SetConnected(TRUE);
        auto closeControl = [&](CFTPDoc& named) {
            window.SendMessage(WM_SOCKET_CLOSE, reinterpret_cast<WPARAM>(&named),
                               reinterpret_cast<LPARAM>(&named.ControlSocket()));
        };
        // Without an application document, and naming another document, nothing happens.
        closeControl(Doc());
        EXPECT_TRUE(Doc().IsConnected());
        application = &Doc();
        CFTPDoc other;
        closeControl(other);
        EXPECT_TRUE(Doc().IsConnected());
        // The application's own document named: the control connection is gone.
        closeControl(Doc());
        EXPECT_FALSE(Doc().IsConnected());
        window.Destroy();
    });
}

TEST_F(FrameTest, TheFrameShowsTheHistoryPaneAfterStart) {
    RECT area{};
    ui_->Run([&] {
        Doc().GetHistoryView()->AppendHistory(u"Connecting to 127.0.0.1:21\r\n");
        Doc().GetHistoryView()->AppendHistory(u"<< 220 Service ready\r\n");
        Doc().GetHistoryView()->AppendHistory(u">> USER anonymous\r\n");
        // Paints the three lines at once. The rectangle is taken in screen coordinates because the
        // picture is read from the screen surface, after the wait for idle.
        Frame().UpdateWindow();
        Frame().GetWindowRect(&area);
    });
    Idle();
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(hh::gdi::ReadSurfaceRGB(*hh::gdi::Screen(), area, rgb));
    hh::test::ExpectMatchesGolden("ftp/frame_history.png", area.right - area.left,
                                  area.bottom - area.top, rgb);
}

} // namespace

namespace {

TEST_F(FrameTest, TheCommandBarHoldsTheMenusTheToolsAndTheirTooltips) {
    ui_->Run([&] {
        CCeCommandBar& bar = Frame().GetCommandBar();
        EXPECT_EQ(static_cast<UINT>(bar.GetDlgCtrlID()), kCommandBarId);
        std::vector<UINT> commands;
        const int count = static_cast<int>(bar.SendMessage(TB_BUTTONCOUNT));
        for (int i = 0; i < count; ++i) {
            TBBUTTON button{};
            bar.SendMessage(TB_GETBUTTON, static_cast<WPARAM>(i),
                            reinterpret_cast<LPARAM>(&button));
            if (!(button.fsStyle & TBSTYLE_SEP))
                commands.push_back(static_cast<UINT>(button.idCommand));
        }
        const std::vector<UINT> expected = {
            ID_MENU_FILE,    ID_MENU_VIEW,       ID_MENU_TOOLS,   ID_PARENT_DIRECTORY,
            ID_VIEW_REFRESH, ID_CONTEXT_RECEIVE, ID_CONTEXT_SEND, ID_TRANSFER_TYPE};
        // Stops the test before begin() + 8 could pass the end. Further commands may follow the
        // first eight without failing the comparison.
        ASSERT_GE(commands.size(), expected.size());
        EXPECT_EQ(std::vector<UINT>(commands.begin(), commands.begin() + 8), expected);
        const char16_t* titles[] = {u"File", u"View", u"Tools"};
        for (int i = 0; i < 3; ++i) {
            WCHAR text[32] = {};
            TBBUTTONINFO read{};
            read.cbSize = sizeof(read);
            read.dwMask = TBIF_TEXT;
            read.pszText = text;
            read.cchText = 32;
            // Without TBIF_BYINDEX the message takes a command id, not an index, so separators do
            // not matter here.
            bar.SendMessage(TB_GETBUTTONINFO, expected[static_cast<size_t>(i)],
                            reinterpret_cast<LPARAM>(&read));
            EXPECT_EQ(std::u16string(text), titles[i]);
        }
        const char16_t* tips[] = {u"File",
                                  u"View",
                                  u"Tools",
                                  u"Parent directory",
                                  u"Refresh current view",
                                  u"Receive file(s)...",
                                  u"Send file(s)...",
                                  u"ASCII/Binary mode"};
        // The bound comes from the frame, while tips has eight entries in button order: a larger
        // kTooltipCount needs more entries here, or the loop reads past the end.
        for (int i = 0; i < CMainFrame::kTooltipCount; ++i)
            EXPECT_EQ(std::u16string(Frame().GetTooltip(i)), tips[i]);
        EXPECT_TRUE(bar.GetBarStyle() & kCommandBarTooltipBits);
        // The tab bar and the path bar share one id; the frame holds each by itself.
        EXPECT_EQ(Frame().GetTabBar().GetDlgCtrlID(), Frame().GetPathBar().GetDlgCtrlID());
        EXPECT_NE(Frame().GetTabBar().GetSafeHwnd(), Frame().GetPathBar().GetSafeHwnd());
    });
}

} // namespace
