// Batches and mirror runs against the scripted fake server, for what real servers do not send:
// hostile names, link loops, endless folder depth, a refused download inside a mirror run, a
// server that keeps the connection after QUIT; and an automatic run that quits and exits.
#include "BatchSupport.h"
#include "FakeServer.h"
#include "ServerFixtures.h"

#include "ftp/client/PropertyMap.h"
#include "ftp/client/StatusView.h"
#include "ftp/engine/ConnectRequest.h"
#include "ftp/engine/SocketEngine.h"
#include "platform/kernel/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <set>

namespace {

using namespace fake;

// Takes the first script by value and returns it with the second appended, so nested calls build
// one script whose steps run in the order in which they are written.
std::vector<Step> Join(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The server answers USER with 230, which logs the user in at once, so the script has no PASS
// step. It ends with the change to the start folder, and what follows can begin with a PASV.
std::vector<Step> Login(const std::string& folder) {
    return {Send("220 hi\r\n"), Expect("USER"),          Send("230 in\r\n"),
            Expect("SYST"),     Send("215 UNIX\r\n"),    Expect("TYPE I"),
            Send("200 ok\r\n"), Expect("CWD " + folder), Send("250 ok\r\n")};
}

// A folder change, then the listing of the folder over PASV.
std::vector<Step> CwdAndList(const std::string& folder, const std::string& listing) {
    // The data listener is opened before the 227 reply because that reply carries its port: {P1}
    // and {P2} stand where PASV gives the high and low byte.
    return {Expect("CWD " + folder),
            Send("250 ok\r\n"),
            Expect("PASV"),
            OpenData(),
            Send("227 ok (127,0,0,1,{P1},{P2})\r\n"),
            Expect("LIST"),
            Send("150 here\r\n"),
            SendData(listing),
            Send("226 done\r\n")};
}

// The same listing without the folder change, for use right after Login, which has already sent
// the CWD.
std::vector<Step> Listing(const std::string& listing) {
    return {Expect("PASV"),      OpenData(),           Send("227 ok (127,0,0,1,{P1},{P2})\r\n"),
            Expect("LIST"),      Send("150 here\r\n"), SendData(listing),
            Send("226 done\r\n")};
}

// One whole download over a data connection of its own. The 226 follows the bytes at once; a test
// that needs a gap between the two spells the steps out.
std::vector<Step> Retr(const std::string& name, const std::string& bytes) {
    return {Expect("PASV"),         OpenData(),           Send("227 ok (127,0,0,1,{P1},{P2})\r\n"),
            Expect("RETR " + name), Send("150 here\r\n"), SendData(bytes),
            Send("226 done\r\n")};
}

// Builds a line in the style of ls -l: Entry('-', "a.bin") gives "-rwxr-xr-x 1 a b 4 Jan  1  2020
// a.bin". The default size of 4 matches the four-byte bodies that the tests send, such as "aaaa".
std::string Entry(char kind, const std::string& name, size_t size = 4) {
    return std::string(1, kind) + "rwxr-xr-x 1 a b " + std::to_string(size) + " Jan  1  2020 " +
           name + "\r\n";
}

// Adds what the batch tests share: starting a download of everything listed, and finding files
// that were made where none belong. For the latter a test takes a Snapshot before the run and
// hands it to MadeOutside afterwards.
class BatchFakeTest : public FakeSessionTest {
protected:
    // Only sets the batch going on the document; the tests follow it with WaitIdle before they
    // look at any result.
    void DownloadAll() {
        harness.Run([](CFTPDoc& doc) {
            doc.GetRemoteView()->SelectItems(SELECT_ALL);
            doc.QueueDownload();
            doc.ProcessQueue();
        });
    }
    // Every path below the test's base folder.
    std::set<std::string> Snapshot() {
        std::set<std::string> paths;
        for (const auto& item : std::filesystem::recursive_directory_iterator(base_))
            paths.insert(item.path().string());
        return paths;
    }
    // The paths made since the snapshot that lie outside the target folder.
    std::vector<std::string> MadeOutside(const std::set<std::string>& before,
                                         const std::filesystem::path& target) {
        // A second snapshot is compared with the first, so files that were there before do not
        // count. The target folder must already exist at the first snapshot: its own path lacks
        // the trailing slash and would be reported as outside.
        std::vector<std::string> outside;
        // The slash keeps a sibling out: without it, "Mirror2" would pass as lying inside
        // "Mirror".
        const std::string inside = target.string() + "/";
        for (const std::string& path : Snapshot()) {
            // rfind with position 0 can match only at the start, which makes it a prefix test.
            // Paths are compared as text, so the target has to be spelled as the walk from base_
            // spells it.
            if (!before.count(path) && path.rfind(inside, 0) != 0)
                outside.push_back(path);
        }
        return outside;
    }
};

// Names that climb out of the folder, with either kind of slash, are offered at the top level and
// again inside a subfolder. The script has steps for "good" and "fine.txt" alone, so the client
// must ask for nothing else.
TEST_F(BatchFakeTest, HostileNamesInAFolderBlockStayInsideTheTargetFolder) {
    const std::string top = Entry('d', "..\\..\\x") + Entry('d', "a/../../x") + Entry('d', "good") +
                            Entry('-', "..\\evil");
    // The plain ".." entry must not be followed either, but it is absent from the list of expected
    // "Skipped" lines below.
    const std::string inner =
        Entry('-', "..\\..\\y") + Entry('d', "..") + Entry('d', "..\\up") + Entry('-', "fine.txt");
    // After the subfolder the batch changes back to the folder it started in, hence the closing
    // CWD.
    Server server(Join(
        Join(Login("/"), Listing(top)),
        Join(CwdAndList("/good", inner),
             Join(Retr("fine.txt", "fine"), {Expect("CWD /"), Send("250 ok\r\n"), HoldOpen()}))));
    ASSERT_TRUE(Start(server)) << Narrow(harness.History());
    // Taken after the login, so that whatever the session itself creates on the way is not blamed
    // on the batch.
    const std::set<std::string> before = Snapshot();
    DownloadAll();
    ASSERT_TRUE(WaitIdle()) << Narrow(harness.History());
    EXPECT_TRUE(Finish(server)) << Narrow(harness.History());
    EXPECT_EQ(Local("good/fine.txt"), "fine");
    for (const char* skipped : {"..\\..\\x", "a/../../x", "..\\evil", "..\\..\\y", "..\\up"})
        EXPECT_TRUE(HistoryHas((std::string("Skipped ") + skipped + ": not a name").c_str()))
            << skipped;
    EXPECT_EQ(MadeOutside(before, root_ / "My Documents"), std::vector<std::string>{});
}

// A link is judged by where it leads from /pub/: to the start folder itself or to a folder above
// it means a loop. Only "docs" leads elsewhere and is entered.
TEST_F(BatchFakeTest, LinksIntoTheFoldersOfTheBatchAreNotEntered) {
    // Seen from /pub/, "." and "/pub" are the start folder, while "..", "../.." and "/" all come
    // out at the root, since nothing lies above it. "/pub" also differs from the session's "/pub/"
    // by its slash and must still be recognised.
    const std::string top = "lrwxrwxrwx 1 a b 1 Jan  1  2020 self -> .\r\n"
                            "lrwxrwxrwx 1 a b 2 Jan  1  2020 up -> ..\r\n"
                            "lrwxrwxrwx 1 a b 5 Jan  1  2020 upper -> ../..\r\n"
                            "lrwxrwxrwx 1 a b 1 Jan  1  2020 root -> /\r\n"
                            "lrwxrwxrwx 1 a b 4 Jan  1  2020 again -> /pub\r\n"
                            "lrwxrwxrwx 1 a b 9 Jan  1  2020 docs -> /data/docs\r\n";
    // The docs link is entered under its own name, /pub/docs, not under its target /data/docs. Its
    // listing is empty, yet the local folder is expected to exist.
    Server server(Join(
        Join(Login("/pub/"), Listing(top)),
        Join(CwdAndList("/pub/docs", ""), {Expect("CWD /pub/"), Send("250 ok\r\n"), HoldOpen()})));
    ASSERT_TRUE(Start(server, "/pub/")) << Narrow(harness.History());
    // Switched on before the batch starts, since the script expects the docs link to be entered
    // like a folder.
    harness.Run([](CFTPDoc&) { SetSetting(u"ConvertLink2Dir", CString(u"true")); });
    DownloadAll();
    ASSERT_TRUE(WaitIdle()) << Narrow(harness.History());
    EXPECT_TRUE(Finish(server)) << Narrow(harness.History());
    for (const char* link : {"self", "up", "upper", "root", "again"})
        EXPECT_TRUE(HistoryHas((std::string("Skipped ") + link + ": the link leads").c_str()))
            << link;
    EXPECT_TRUE(LocalExists("docs"));
}

TEST_F(BatchFakeTest, DescendingStopsThirtyTwoFoldersBelowTheStart) {
    const std::string deeper = Entry('d', "d");
    std::vector<Step> script = Join(Login("/"), Listing(deeper));
    std::string path;
    // Level n changes to "/d" repeated n times, and each listing offers one more "d". The listing
    // at level 32 does so too, and that is the folder the batch must refuse.
    for (int level = 1; level <= 32; ++level) {
        path += "/d";
        script = Join(script, CwdAndList(path, deeper));
    }
    for (int level = 31; level >= 0; --level) {
        // Each level adds the two characters "/d", so level 31 keeps 62 of the 64 characters and
        // level 1 keeps "/d". Level 0 would give an empty string, so the root is written out.
        const std::string back = level == 0 ? "/" : path.substr(0, static_cast<size_t>(level) * 2);
        script = Join(script, {Expect("CWD " + back), Send("250 ok\r\n")});
    }
    script.push_back(HoldOpen());
    Server server(script);
    ASSERT_TRUE(Start(server)) << Narrow(harness.History());
    DownloadAll();
    // The batch goes through 32 listings, each over a new data connection, and 64 folder changes,
    // so it gets a limit of its own.
    ASSERT_TRUE(WaitIdle(60000)) << Narrow(harness.History());
    EXPECT_TRUE(Finish(server)) << Narrow(harness.History());
    // The path still holds all 32 levels here, so the message names the folder at level 33.
    EXPECT_TRUE(HistoryHas(("Skipped " + path + "/d: too many folders deep.").c_str()));
    // Starts at level 1 without a leading slash; the loop adds levels 2 to 32.
    std::string local = "d";
    for (int level = 2; level <= 32; ++level)
        local += "/d";
    EXPECT_TRUE(LocalExists(local));
    EXPECT_FALSE(LocalExists(local + "/d"));
}

// The data connection of the first download closes long before its final reply comes: the
// batch sends nothing until that reply is in, with no pause of its own after the close.
TEST_F(BatchFakeTest, TheNextTransferWaitsForTheReplyThatFollowsTheDataConnection) {
    // True in the gap under test: the data connection is finished, the reply is still owed and the
    // batch is not over. The answer leaves the lambda through a captured variable, which relies on
    // Run returning after the lambda has run.
    const auto closed = [this] {
        bool done = false;
        harness.Run([&](CFTPDoc& doc) {
            done = !doc.IsTransferRunning() && doc.IsAwaitingReply() && doc.IsBatch();
        });
        return done;
    };
    // The script expects b.bin first, the reverse of the listing. Its steps are spelled out
    // instead of using Retr, because the Quiet step has to sit between the data and the 226.
    Server server(Join(Join(Login("/"), Listing(Entry('-', "a.bin") + Entry('-', "b.bin"))),
                       Join({Expect("PASV"), OpenData(), Send("227 ok (127,0,0,1,{P1},{P2})\r\n"),
                             Expect("RETR b.bin"), Send("150 here\r\n"), SendData("bbbb"),
                             Quiet(closed), Send("226 done\r\n")},
                            Join(Retr("a.bin", "aaaa"), {HoldOpen()}))));
    ASSERT_TRUE(Start(server)) << Narrow(harness.History());
    DownloadAll();
    ASSERT_TRUE(WaitIdle()) << Narrow(harness.History());
    EXPECT_TRUE(Finish(server)) << Narrow(harness.History());
    EXPECT_EQ(Local("a.bin"), "aaaa");
    EXPECT_EQ(Local("b.bin"), "bbbb");
}

// The main window of an automatic run: it counts the exit commands it receives.
std::atomic<int> theExitCommands{0};

// The low word of wParam holds the command's identifier. The message then goes to the default
// procedure, which does not act on it, so the test program keeps running.
LRESULT CALLBACK CountExitCommands(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == ID_APP_EXIT)
        ++theExitCommands;
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(BatchFakeTest, AnAutomaticRunShowsItsResultAtQuitAndThenEndsTheProgram) {
    // There is no listing step: a run that is given a file name goes from the login straight to
    // the download.
    Server server(Join(Join(Login("/"), Retr("f.bin", "data")),
                       {Expect("QUIT"), Send("221 bye\r\n"), Close()}));
    // Both live in the test's scope because they must outlast the first Run call. They are filled
    // and emptied inside Run, as a window has to be destroyed on the thread that created it.
    std::unique_ptr<CWinApp> app;
    CWnd mainWindow;
    // The counter is global, so a count left by an earlier repetition would end the wait below too
    // soon.
    theExitCommands = 0;
    harness.Run([&](CFTPDoc& doc) {
        app = std::make_unique<CWinApp>(u"TolvFTP");
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = CountExitCommands;
        windowClass.lpszClassName = u"BatchFakeTestMain";
        RegisterClassW(&windowClass);
        mainWindow.Attach(CreateWindowExW(0, u"BatchFakeTestMain", u"", 0, 0, 0, 0, 0, nullptr,
                                          nullptr, nullptr, nullptr));
        app->m_pMainWnd = &mainWindow;
        UseDefaultSettings(TRUE);
        doc.GetLocalView()->SetLocalPath(u"\\My Documents\\");
        doc.Connect(u"127.0.0.1", WideText(std::to_string(server.Port())), u"u", u"p", CString(),
                    u"/", AUTO_DOWNLOAD | AUTO_BINARY | AUTO_PASSIVE | AUTO_RESULT | AUTO_QUIT,
                    u"f.bin", 0);
    });
    // The outcome is kept and asserted only after the clean-up: a failing ASSERT returns from the
    // test at once and would leave the window and the application object behind.
    const bool ended = harness.WaitFor([](CFTPDoc&) { return theExitCommands > 0; });
    harness.Run([&](CFTPDoc&) {
        // The application lets go of the window before it is destroyed, and Detach empties the
        // wrapper so that mainWindow does not keep a dead handle.
        app->m_pMainWnd = nullptr;
        DestroyWindow(mainWindow.Detach());
        app.reset();
    });
    ASSERT_TRUE(ended) << Narrow(harness.History());
    EXPECT_EQ(theExitCommands, 1);
    EXPECT_EQ(Local("f.bin"), "data");
    const auto shown = MessageBoxesShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Narrow(shown[0].text), "Download complete.");
    // The type also carries the button flags, so the mask singles out the icon.
    EXPECT_EQ(shown[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_TRUE(server.Wait(15000));
    EXPECT_TRUE(server.Failures().empty());
}

// Mirror runs on the manual device clock: the countdown moves only when the test moves it.
class MirrorTest : public BatchFakeTest {
protected:
    // The clock starts at the present time with no time zone bias and then stands still. The
    // Mirror folder is made here so that it exists before a test takes its snapshot.
    void SetUp() override {
        BatchFakeTest::SetUp();
        hh::DeviceClock::Reset(hh::ClockMode::Manual, hh::DeviceClock::UnixMs(), 0);
        std::filesystem::create_directories(root_ / "Mirror");
    }
    // The base class finishes while the clock is still manual, so no countdown can run out in the
    // meantime.
    void TearDown() override {
        BatchFakeTest::TearDown();
        hh::DeviceClock::ResetToHost();
    }
    void StartMirror(std::uint16_t port, const char* folder, const char* user = "u",
                     const char* password = "p") {
        // Starts the countdown, not a connection: with an interval of 60 the first run comes when
        // the clock has moved 60 seconds. The port travels as text, like the other fields of the
        // request.
        harness.Run([&](CFTPDoc& doc) {
            UseDefaultSettings(TRUE);
            doc.SetPassive(TRUE);
            CConnectRequest request;
            request.m_address = u"127.0.0.1";
            request.m_port = WideText(std::to_string(port));
            request.m_userName = WideText(user);
            request.m_password = WideText(password);
            request.m_remoteFolder = WideText(folder);
            request.m_localFolder = u"\\Mirror\\";
            request.m_mirrorInterval = 60;
            request.m_writeMode = 2;
            doc.StartMirror(request);
        });
    }
    // Moves the device clock on and gives the document its one-second tick; whether a run
    // started (a connect is under way right after the tick).
    bool Tick(std::uint64_t ms) {
        // However far the clock moves, the document gets a single tick. The result is also true
        // for a connection that was already open, which lets a test use it to ask whether the
        // document is still connected.
        hh::DeviceClock::Advance(ms);
        bool started = false;
        harness.Run([&](CFTPDoc& doc) {
            doc.OnTick();
            started = doc.IsConnected();
        });
        return started;
    }
    bool WaitForCountdown() {
        return harness.WaitFor(
            [](CFTPDoc& doc) { return !doc.IsConnected() && doc.GetStatusView()->m_countdown; });
    }
    // Waits for the end of a run: the QUIT answered and the connection closed, by the server or,
    // when it keeps the connection (pyftpdlib does while a prepared data connection of a
    // skipped file is still open), by the document five device seconds later.
    bool FinishRun() {
        // An empty command queue while logged in means that the QUIT has had its reply. If the
        // server has already closed, the five seconds below merely use up part of the next
        // countdown.
        if (!harness.WaitFor([](CFTPDoc& doc) {
                return !doc.IsConnected() || (doc.IsLoggedIn() && doc.GetCommandCount() == 0);
            }))
            return false;
        Tick(5000);
        return WaitForCountdown();
    }
    // A file that is missing reads as an empty string, just like an empty one, so a test for
    // absence has to ask the file system.
    std::string Mirrored(const std::string& name) {
        std::ifstream in(root_ / "Mirror" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(MirrorTest, ARefusedFileAndHostileNamesAreSkippedAndTheRunGoesOn) {
    const std::string top = Entry('d', "..\\..\\m") + Entry('-', "a.bin") + Entry('-', "b.bin") +
                            Entry('-', "..\\evil");
    // The 550 leaves the data connection prepared for b.bin unused, and the next file begins with
    // a PASV of its own. QUIT comes right after the last download, without a change back to the
    // start folder.
    Server server(Join(Join(Login("/site/"), Listing(top)),
                       {Expect("PASV"), OpenData(), Send("227 ok (127,0,0,1,{P1},{P2})\r\n"),
                        Expect("RETR b.bin"), Send("550 Not readable.\r\n"), Expect("PASV"),
                        OpenData(), Send("227 ok (127,0,0,1,{P1},{P2})\r\n"), Expect("RETR a.bin"),
                        Send("150 here\r\n"), SendData("aaaa"), Send("226 done\r\n"),
                        Expect("QUIT"), Send("221 bye\r\n"), Close()}));
    const std::set<std::string> before = Snapshot();
    StartMirror(server.Port(), "/site/");
    harness.Run([](CFTPDoc& doc) {
        EXPECT_TRUE(doc.IsBusy());
        EXPECT_EQ(doc.GetStatusView()->GetStatus(), CString(u"Waiting... (Mirror Mode)"));
    });
    // 59 seconds are one short of the interval; the next second completes it and the tick
    // connects.
    EXPECT_FALSE(Tick(59000));
    EXPECT_TRUE(Tick(1000));
    ASSERT_TRUE(server.Wait(15000)) << Narrow(harness.History());
    // The streamed text is evaluated only when the check fails, so the first element is read only
    // when there is one.
    EXPECT_TRUE(server.Failures().empty()) << server.Failures()[0];
    ASSERT_TRUE(WaitForCountdown()) << Narrow(harness.History());
    EXPECT_EQ(Mirrored("a.bin"), "aaaa");
    // The refused download must not leave an empty file behind either.
    EXPECT_FALSE(std::filesystem::exists(root_ / "Mirror" / "b.bin"));
    EXPECT_EQ(MadeOutside(before, root_ / "Mirror"), std::vector<std::string>{});
    EXPECT_TRUE(MessageBoxesShown().empty());
    harness.Run([](CFTPDoc& doc) {
        EXPECT_TRUE(doc.IsMirrorOn());
        EXPECT_EQ(doc.GetStatusView()->m_countdownLength, 60);
    });
}

TEST_F(MirrorTest, AServerThatKeepsTheConnectionAfterQuitIsLeftAFewSecondsLater) {
    Server server(Join(Join(Login("/site/"), Listing("")),
                       {Expect("QUIT"), Send("221 bye\r\n"), HoldOpen()}));
    StartMirror(server.Port(), "/site/");
    EXPECT_TRUE(Tick(60000));
    // The QUIT record leaves the queue with its reply.
    ASSERT_TRUE(harness.WaitFor([](CFTPDoc& doc) {
        return doc.IsLoggedIn() && doc.GetCommandCount() == 0;
    })) << Narrow(harness.History());
    // Four seconds after the QUIT the document still holds the connection; the next tick completes
    // the five seconds after which it leaves by itself.
    EXPECT_TRUE(Tick(4000)) << "still connected";
    Tick(1000);
    ASSERT_TRUE(WaitForCountdown());
    ASSERT_TRUE(server.Wait(15000));
    EXPECT_TRUE(server.Failures().empty());
    EXPECT_TRUE(MessageBoxesShown().empty());
}

TEST_F(MirrorTest, ASecondRunFetchesOnlyWhatGrewOrIsNewAndKeepsWhatTheServerDeleted) {
    servers::PyFtpd server;
    ASSERT_TRUE(server.Started()) << server.LogText();
    server.WriteFile("site/grows.txt", std::string(100, 'g'));
    server.WriteFile("site/goes.txt", "goes");
    server.WriteFile("site/sub/same.txt", "same");
    StartMirror(server.Port(), "/site/", "alice", "wonderland");
    EXPECT_TRUE(Tick(60000));
    ASSERT_TRUE(FinishRun()) << Narrow(harness.History());
    EXPECT_EQ(Mirrored("grows.txt"), std::string(100, 'g'));
    EXPECT_EQ(Mirrored("sub/same.txt"), "same");

    server.WriteFile("site/grows.txt", std::string(150, 'g'));
    server.WriteFile("site/new.txt", "new");
    std::filesystem::remove(server.Folder() + "/site/goes.txt");
    // The length of the log marks where the second run begins, so that the commands of the first
    // are cut off below.
    const size_t before = server.CommandLog().size();
    EXPECT_TRUE(Tick(60000));
    ASSERT_TRUE(FinishRun()) << Narrow(harness.History());
    const std::string log = server.CommandLog().substr(before);
    std::vector<std::string> fetched = Transcript(log, {"RETR", "REST"});
    // The file that grew is continued from its 100 local bytes, so only the last 50 are sent.
    // same.txt is missing from the list because its size did not change.
    EXPECT_EQ(fetched, (std::vector<std::string>{"RETR new.txt", "REST 100", "RETR grows.txt"}))
        << log;
    EXPECT_EQ(Mirrored("grows.txt"), std::string(150, 'g'));
    EXPECT_EQ(Mirrored("new.txt"), "new");
    // Gone from the server before the second run, so this copy can only come from the first.
    EXPECT_EQ(Mirrored("goes.txt"), "goes");
    EXPECT_TRUE(MessageBoxesShown().empty());
}

TEST_F(MirrorTest, CancelDuringTheCountdownLeavesMirrorModeWithoutConnecting) {
    // Nothing is expected to listen on this port, and nothing needs to: a run started by mistake
    // would already show in the result of Tick.
    StartMirror(servers::FreePort(), "/site/");
    harness.Run([](CFTPDoc& doc) {
        // What the status pane's Cancel does.
        doc.SetMirrorOn(FALSE);
        // Mirror mode is off before the close is reported, and the document is expected to be idle
        // straight afterwards, although its socket never connected.
        doc.OnSocketClose(&doc.ControlSocket());
        EXPECT_FALSE(doc.IsBusy());
    });
    EXPECT_FALSE(Tick(60000));
    EXPECT_FALSE(Tick(60000));
    EXPECT_TRUE(MessageBoxesShown().empty());
}

TEST_F(MirrorTest, AHostThatDoesNotResolveFailsSilentlyAndTheCountdownStartsAgain) {
    harness.Run([](CFTPDoc& doc) {
        CConnectRequest request;
        // Two dots in a row make an empty label, which no valid host name has, so the lookup fails
        // whatever the network offers.
        request.m_address = u"no..such..host";
        request.m_port = u"21";
        request.m_remoteFolder = u"/";
        request.m_localFolder = u"\\Mirror\\";
        request.m_mirrorInterval = 60;
        request.m_writeMode = 2;
        doc.StartMirror(request);
    });
    // The second round proves that the first failure started a new countdown of full length. Tick
    // still returns true, because the connect is under way before the failure is known.
    for (int run = 0; run < 2; ++run) {
        EXPECT_FALSE(Tick(59000)) << run;
        EXPECT_TRUE(Tick(1000)) << run;
        ASSERT_TRUE(WaitForCountdown()) << run;
    }
    EXPECT_TRUE(MessageBoxesShown().empty());
}

TEST_F(MirrorTest, AConnectThatCannotStartWaitsAWholeIntervalWithoutAMessage) {
    StartMirror(servers::FreePort(), "/site/");
    // A range of one port leaves no port to take: the control socket cannot be made.
    SetPortRange(kServerTestPortLow, kServerTestPortLow + 1);
    // When each run started its countdown.
    std::vector<time_t> starts;
    // The ticks fall at 60, 61, 119 and 120 seconds: the first run, the second after it, the last
    // second of the new interval and its end.
    for (std::uint64_t ms : {60000, 1000, 58000, 1000}) {
        Tick(ms);
        harness.Run([&](CFTPDoc& doc) {
            // Unlike a failed lookup, this failure shows within the tick itself: no connection is
            // ever under way.
            EXPECT_FALSE(doc.IsConnected());
            EXPECT_TRUE(doc.GetStatusView()->m_countdown);
            starts.push_back(doc.GetStatusView()->m_startTime.GetTime());
        });
    }
    // Restored before the assertions, so that a failing one cannot leave the narrow range to later
    // tests.
    SetPortRange(kServerTestPortLow, kServerTestPortHigh);
    // The failed run at 60 s waits a whole interval: the next is tried at 120 s, not at 61 s.
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_EQ(starts[1], starts[0]);
    EXPECT_EQ(starts[2], starts[0]);
    // The start time moves on by 60 because the run at 120 seconds failed as well and began its
    // own countdown.
    EXPECT_EQ(starts[3], starts[0] + 60);
    EXPECT_TRUE(MessageBoxesShown().empty());
}

} // namespace
