// The FTP client started on a fresh device as a user starts it: what start-up leaves on the
// screen and in the client, its edge cases and failures, and exit.
#include "ClientSession.h"

#include "device/Snapshot.h"
#include "device/dialup/DialUpApp.h"
#include "ftp/client/AddrBook.h"
#include "ftp/client/CmdStateProbe.h"
#include "ftp/client/LocalListView.h"
#include "ftp/client/MainFrame.h"
#include "ftp/client/MsgWnd.h"
#include "ftp/client/RasDial.h"
#include "ftp/client/RemoteListView.h"
#include "ftp/engine/FTPDoc.h"
#include "platform/net/SocketRuntime.h"
#include "platform/ras/RasConnections.h"
#include "platform/shell/ShellInternal.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

namespace {

using testing_app::ClientSession;

// The list covers the icons of all owners, so it is narrowed to one window. The handle is only
// compared, never used, which lets a test ask again after the window is gone.
std::vector<hh::shell::NotifyIconView> ClientIcons(HWND frame) {
    std::vector<hh::shell::NotifyIconView> icons;
    for (const auto& icon : hh::shell::NotifyIcons())
        if (icon.owner == frame)
            icons.push_back(icon);
    return icons;
}

// Counts the starts logged since the last hh::ClearProcessStarts, so a test that expects an exact
// number has to clear the log before it starts the client.
size_t DialUpStarts() {
    size_t count = 0;
    for (const auto& start : hh::ProcessStarts())
        if (start.imagePath == u"\\Windows\\rnaapp.exe")
            ++count;
    return count;
}

TEST(FtpClientStartTest, ANewUserStartsTheClientAndSeesItsWindow) {
    // The manual clock keeps timers from changing the picture, which is compared with a stored
    // image below.
    ClientSession session(true);
    ASSERT_NE(session.Start(), nullptr);

    std::vector<std::uint8_t> screen;
    int width = 0;
    int height = 0;
    hh::ReadScreenRGB(screen, width, height);
    hh::test::ExpectMatchesGolden("ftp/client_after_start.png", width, height, screen);

    const auto icons = ClientIcons(session.frame);
    // Asserted, because the lines below read the first element.
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].id, ID_TRAYICON);
    EXPECT_EQ(icons[0].callback, WM_TRAY_NOTIFY);
    EXPECT_NE(icons[0].icon, nullptr);
    session.Run([](CTolvFTPApp& app) {
        CFTPDoc* document = app.GetFtpDoc();
        // Leaves only the lambda when it fails; the check for message boxes after Run is still
        // made.
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(app.GetMainFrame(), app.m_pMainWnd);
        EXPECT_EQ(document->GetActivePane(), kHistoryPaneId);
        EXPECT_EQ(document->GetLocalView()->GetCurrentPath(), u"\\My Documents\\");
        EXPECT_FALSE(document->IsBusy());
        // The message window is the main window's hidden child.
        HWND messages = app.GetMessageWindow()->GetSafeHwnd();
        EXPECT_EQ(GetParent(messages), app.m_pMainWnd->GetSafeHwnd());
        EXPECT_FALSE(IsWindowVisible(messages));
        WCHAR text[64] = {};
        GetWindowTextW(messages, text, 64);
        EXPECT_EQ(std::u16string(text), u"Message Notification Window");
    });
    EXPECT_TRUE(session.Boxes().empty());
}

// One row per edge case of start-up and exit: the settings and dial-up entries before the
// start, then what the row checks.
struct EdgeCase {
    const char* name;
    std::vector<std::pair<std::u16string, std::u16string>> settings;
    // The test itself connects the entry before the client runs, which gives a connection that the
    // client did not dial.
    bool entryUpBeforeStart;
    // Runs on the test's thread once the client is up, so it reaches the client's objects through
    // Run or Get.
    std::function<void(ClientSession&)> check;
};

class FtpClientEdgeCaseTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(FtpClientEdgeCaseTest, Holds) {
    const EdgeCase& c = GetParam();
    // The session comes first because it creates the device that the entry, the settings and the
    // file below are stored on. The settings must be there before Start, which is when the client
    // loads them.
    ClientSession session;
    ClientSession::AddDialUpEntry(u"My ISP");
    for (const auto& [key, value] : c.settings)
        ClientSession::StoreSetting(key, value);
    if (c.entryUpBeforeStart) {
        HRASCONN connection = nullptr;
        ASSERT_EQ(hh::ras::Connect(u"My ISP", nullptr, connection), 0u);
    }
    ClientSession::WriteDeviceFile(u"\\My Documents\\notes.txt", "notes");
    // Drops what was logged during the preparation, so that DialUpStarts counts from the client's
    // start on.
    hh::ClearProcessStarts();
    ASSERT_NE(session.Start(), nullptr);
    c.check(session);
}

// Finds the main window by the caption of a new document, so it is meant for a client that has no
// site open.
void ExitFromMenu(ClientSession& session) {
    // Posted, so the test does not wait inside the handler that closes the window; WaitGone does
    // the waiting.
    PostMessageW(session.frame, WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 0), 0);
    EXPECT_TRUE(session.device->WaitGone(nullptr, testing_app::kFrameCaption));
    // Lets the work that follows the window's end finish before the caller looks at its results,
    // such as a hung-up connection.
    session.device->RunUntilIdle();
}

// RasConnection is a position in the phone book, counted from 0 and stored as text. The test adds
// the single entry "My ISP", so "0" chooses it, "-1" chooses none and "1" is one past the last.
const EdgeCase kEdgeCases[] = {
    {"DialAtStartWithNoEntryChosenDialsAndShowsNothing",
     {{u"RasDialOnStartup", u"true"}, {u"RasConnection", u"-1"}},
     false,
     [](ClientSession& session) {
         EXPECT_EQ(DialUpStarts(), 0u);
         EXPECT_TRUE(session.Boxes().empty());
         EXPECT_TRUE(session.Get([](CTolvFTPApp& app) { return app.GetDialledEntry().IsEmpty(); }));
     }},
    {"AnEntryPastTheLastIsReportedOnceAndStartUpGoesOn",
     {{u"RasDialOnStartup", u"true"}, {u"RasConnection", u"1"}},
     false,
     [](ClientSession& session) {
         const auto boxes = session.Boxes();
         ASSERT_EQ(boxes.size(), 1u);
         EXPECT_EQ(boxes[0].text, u"Failed to open connection!");
         // Only the icon bits are compared, so this check says nothing about the buttons.
         EXPECT_EQ(boxes[0].type & MB_ICONMASK, MB_ICONSTOP);
         EXPECT_EQ(DialUpStarts(), 0u);
         // Start-up went on to its last step.
         EXPECT_EQ(ClientIcons(session.frame).size(), 1u);
     }},
    {"ExitHangsUpTheEntryDialledAtStart",
     {{u"RasDialOnStartup", u"true"}, {u"RasConnection", u"0"}, {u"RasCloseOnExit", u"true"}},
     false,
     [](ClientSession& session) {
         ASSERT_EQ(DialUpStarts(), 1u);
         // The status window is awaited before the exit, so that the dial has got that far when
         // the client is told to end.
         EXPECT_NE(session.device->WaitForWindow(hh::dialup::kStatusClass, u"My ISP"), nullptr);
         ExitFromMenu(session);
         EXPECT_FALSE(IsRasConnected(u"My ISP"));
     }},
    {"ExitWithoutADialAtStartHangsUpNothing",
     {{u"RasDialOnStartup", u"false"}, {u"RasConnection", u"0"}, {u"RasCloseOnExit", u"true"}},
     true,
     [](ClientSession& session) {
         // RasCloseOnExit is on here as well. The connection has to survive because the client did
         // not dial it at its start.
         ExitFromMenu(session);
         EXPECT_EQ(DialUpStarts(), 0u);
         EXPECT_TRUE(IsRasConnected(u"My ISP"));
     }},
    {"BothFilePanesAreInMultiSelectModeAndTheMenuShowsIt",
     {},
     false,
     [](ClientSession& session) {
         session.Run([](CTolvFTPApp& app) {
             CFTPDoc* document = app.GetFtpDoc();
             EXPECT_TRUE(document->GetLocalView()->IsMultiSelect());
             EXPECT_TRUE(document->GetRemoteView()->IsMultiSelect());
             // The history pane is the one shown after start-up. The command is disabled there
             // although both file panes are in multi-select mode.
             CCmdStateProbe onHistory(ID_VIEW_MULTISELECT);
             EXPECT_FALSE(onHistory.IsEnabled());
             document->SwitchView(kLocalPaneId);
             CCmdStateProbe onLocal(ID_VIEW_MULTISELECT);
             EXPECT_TRUE(onLocal.IsEnabled());
             EXPECT_EQ(onLocal.IsChecked(), 1);
         });
     }},
    {"DeleteAnsweredNoQueuesNothing",
     {},
     false,
     [](ClientSession& session) {
         // Must come before the command is posted, since the answer is read at the moment the box
         // appears.
         session.SetAnswerYes(false);
         session.Run([](CTolvFTPApp& app) {
             CFTPDoc* document = app.GetFtpDoc();
             document->SwitchView(kLocalPaneId);
             // Leaves one row, so index 0 is certain to be notes.txt, the file that the test wrote
             // to the device before the start.
             ClientSession::FillPane(*document->GetLocalView(), {u"notes.txt"});
             document->GetLocalView()->GetListCtrl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
         });
         // Taken as a baseline and not assumed to be zero; what matters is that the refused delete
         // adds nothing to it.
         const INT_PTR before =
             session.Get([](CTolvFTPApp& app) { return app.GetFtpDoc()->GetCommandCount(); });
         PostMessageW(session.frame, WM_COMMAND, MAKEWPARAM(ID_FILE_DELETE, 0), 0);
         session.device->RunUntilIdle();
         const auto boxes = session.Boxes();
         ASSERT_EQ(boxes.size(), 1u);
         EXPECT_EQ(boxes[0].text, u"Delete file(s)?");
         // The whole type is compared this time, buttons and icon together: 0x4 | 0x20 = 0x24.
         EXPECT_EQ(boxes[0].type, UINT(MB_YESNO | MB_ICONQUESTION));
         EXPECT_EQ(session.Get([](CTolvFTPApp& app) { return app.GetFtpDoc()->GetCommandCount(); }),
                   before);
         EXPECT_TRUE(ClientSession::DeviceFileExists(u"\\My Documents\\notes.txt"));
     }},
};

// The row's name becomes the last part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FtpClientEdgeCaseTest, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FtpClientStartTest, ExitRemovesTheTrayIconAndEndsTheProgram) {
    ClientSession session;
    ASSERT_NE(session.Start(), nullptr);
    const HWND frame = session.frame;
    // Without an icon at this point, the empty list after the exit would prove nothing.
    ASSERT_EQ(ClientIcons(frame).size(), 1u);
    ExitFromMenu(session);
    EXPECT_TRUE(ClientIcons(frame).empty());
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_TRUE(session.Boxes().empty());
}

TEST(FtpClientStartTest, AStartWithAnArgumentGivesTheSameClient) {
    ClientSession session;
    // The test does not create the file it names; the client must come up with the same panes and
    // folder as without an argument.
    ASSERT_NE(session.Start(u"\\My Documents\\site.txt"), nullptr);
    session.Run([](CTolvFTPApp& app) {
        CFTPDoc* document = app.GetFtpDoc();
        ASSERT_NE(document, nullptr);
        ASSERT_NE(document->GetLocalView(), nullptr);
        ASSERT_NE(document->GetRemoteView(), nullptr);
        EXPECT_EQ(document->GetLocalView()->GetCurrentPath(), u"\\My Documents\\");
    });
    EXPECT_TRUE(session.Boxes().empty());
}

TEST(FtpClientStartTest, EachStartLoadsTheAddressBookAfresh) {
    ClientSession session;
    CAddrBook book;
    CSite site;
    site.SetString(CString(u"Name"), CString(u"Only site"));
    book.Add(site);
    ASSERT_TRUE(SaveAddrBook(kAddrBookPath, book));
    // Both starts happen on one device and read the same saved book. A load that added to sites
    // kept from the first start would give 2 the second time.
    for (int start = 0; start < 2; ++start) {
        ASSERT_NE(session.Start(), nullptr);
        EXPECT_EQ(session.Get([](CTolvFTPApp&) { return theAddrBook.GetSize(); }), 1);
        ExitFromMenu(session);
    }
}

// A way for start-up to fail, through a fault set in the client or through sockets that refuse to
// start, and the text of the one box expected for it.
struct Failure {
    const char* name;
    CTolvFTPApp::StartupFault fault;
    bool socketsFail;
    const char16_t* message;
};

class FtpClientStartFailureTest : public ::testing::TestWithParam<Failure> {};

TEST_P(FtpClientStartFailureTest, ShowsItsMessageAndEndsTheProgram) {
    const Failure& f = GetParam();
    ClientSession session;
    // The fault stays set for the process until the session's destructor puts it back to None.
    CTolvFTPApp::SetStartupFault(f.fault);
    hh::net::StartupBehaviour sockets;
    sockets.fail = f.socketsFail;
    hh::net::SetStartupBehaviour(sockets);
    // Starts the program on the device directly, because ClientSession::Start would go on to wait
    // for a main window that is not expected here.
    session.device->Start(kFtpProgramPath);
    session.device->RunUntilIdle();
    // The destructor does not restore the socket behaviour, so it is done here. No assertion
    // stands between setting and restoring it, as a failed one would return early and leave the
    // sockets failing for later tests.
    hh::net::SetStartupBehaviour({});
    EXPECT_TRUE(session.device->WaitGone(nullptr, testing_app::kFrameCaption));
    const auto boxes = session.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, f.message);
    // Looks at the icons of all owners, as there is no window handle to filter by.
    EXPECT_TRUE(hh::shell::NotifyIcons().empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, FtpClientStartFailureTest,
                         ::testing::Values(Failure{"Sockets", CTolvFTPApp::StartupFault::None, true,
                                                   u"Windows sockets initialization failed."},
                                           Failure{"NoMemoryForTheMessageWindow",
                                                   CTolvFTPApp::StartupFault::MessageWindowMemory,
                                                   false, u"Out of memory."},
                                           Failure{"MessageWindowNotCreated",
                                                   CTolvFTPApp::StartupFault::MessageWindowCreate,
                                                   false,
                                                   u"Failed to create message processing window."}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
