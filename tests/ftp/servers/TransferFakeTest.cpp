// Listings and transfers with what real servers never send, from the scripted fake server:
// listings cut at every byte, REST refused, refused downloads, hostile names, a reader that
// pauses, local files that fail, offsets beyond 4 GiB and a relative start folder; and a whole
// session driven by readiness alone.
#include "FakeServer.h"
#include "ServerFixtures.h"
#include "TransferSupport.h"

#include "tests/ftp/engine/FaultyFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

using namespace fake;

// The first script is taken by value and extended, so the arguments stay unchanged. Calls are
// nested to put whole sessions together from short pieces.
std::vector<Step> Join(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The data port is opened before the reply goes out, since the client may connect as soon as it
// has read the number.
std::vector<Step> Pasv() {
    return {Expect("PASV"), OpenData(), Send("227 ok (127,0,0,1,{P1},{P2})\r\n")};
}

// Greeting, login into "/" and the first listing, sent whole.
std::vector<Step> Session(const std::string& listing) {
    // USER is answered with 230, so the client is logged in without a password and the script has
    // no PASS step. The order of the steps is the order in which the client has to send its
    // commands.
    return Join({Send("220 hi\r\n"), Expect("USER"), Send("230 in\r\n"), Expect("SYST"),
                 Send("215 UNIX\r\n"), Expect("TYPE I"), Send("200 ok\r\n"), Expect("CWD /"),
                 Send("250 ok\r\n")},
                Join(Pasv(), {Expect("LIST"), Send("150 here\r\n"), SendData(listing),
                              Send("226 done\r\n")}));
}

// Gives a line in the style of "ls -l"; Line("one.txt", 1) ends in "1 Jan  1  2020 one.txt" and
// CRLF. The 64-bit size leaves room for files beyond 4 GiB.
std::string Line(const std::string& name, unsigned long long size) {
    return "-rw-r--r-- 1 a b " + std::to_string(size) + " Jan  1  2020 " + name + "\r\n";
}

class TransferFakeTest : public FakeSessionTest {};

// Two listings on one connection: the first arrives byte by byte with odd lines in it, the second
// holds a line that is too long. Both must give exactly the entries that are valid.
TEST_F(TransferFakeTest, ListingLinesSurviveEveryCutAndOddLines) {
    // The mix holds empty lines, a line in the EPLF format, whose name follows the tab, a "total"
    // line that ends in a bare LF, and a last line with no end at all. Sending single bytes puts a
    // cut inside each CRLF as well.
    const std::string cut = Line("one.txt", 1) + "\r\n\r\n" +
                            "+i8388621.48638,m848117771,r,s1336,\tplain.txt\r\n" + "total 12\n" +
                            "-rw-r--r-- 1 a b 7 Jan  1  2020 last.txt";
    const std::string overlong = Line(std::string(9000, 'z'), 3) + Line("after.txt", 4);
    Server server(Join(
        Join({Send("220 hi\r\n"), Expect("USER"), Send("230 in\r\n"), Expect("SYST"),
              Send("215 UNIX\r\n"), Expect("TYPE I"), Send("200 ok\r\n"), Expect("CWD /"),
              Send("250 ok\r\n")},
             Pasv()),
        Join({Expect("LIST"), Send("150 here\r\n"), SendDataBytewise(cut), Send("226 done\r\n")},
             Join(Pasv(), {Expect("LIST"), Send("150 here\r\n"), SendData(overlong),
                           Send("226 done\r\n"), HoldOpen()}))));
    ASSERT_TRUE(Start(server)) << Narrow(harness.History());
    // The total line is no entry; everything else is, the last line without its end too.
    EXPECT_EQ(harness.EntryNames(), (std::vector<std::string>{"last.txt", "one.txt", "plain.txt"}));
    harness.Run([](CFTPDoc& doc) {
        doc.QueueRemoteList();
        doc.ProcessQueue();
    });
    ASSERT_TRUE(WaitIdle());
    // The new listing replaces the old entries. The 9000-character name takes its line past the
    // limit of 8192, and after.txt shows that reading picks up again at the next line end.
    EXPECT_EQ(harness.EntryNames(), std::vector<std::string>{"after.txt"});
    EXPECT_TRUE(HistoryHas("A listing line longer than 8192 bytes was skipped."));
    EXPECT_TRUE(Finish(server));
}

// The local file has 1000 bytes, so the client asks for REST 1000. After the 502 it must send RETR
// on the data connection it already has, for the script holds no second PASV, and must replace the
// old 1000 bytes instead of adding to them.
TEST_F(TransferFakeTest, ARefusedRestStartsTheDownloadAgainFromTheFirstByte) {
    const std::string remote = EveryByte(5000);
    Server server(Join(
        Session(Line("old.bin", 5000)),
        Join(Pasv(), {Expect("REST 1000"), Send("502 No restarts.\r\n"), Expect("RETR old.bin"),
                      Send("150 here\r\n"), SendData(remote), Send("226 done\r\n"), HoldOpen()})));
    WriteLocal("old.bin", std::string(1000, 'x'));
    ASSERT_TRUE(Start(server));
    harness.Run([](CFTPDoc& doc) { doc.SetWriteMode(2); });
    Transfer(CMD_RETR, "old.bin");
    ASSERT_TRUE(WaitIdle()) << Narrow(harness.History());
    // Comparing inside EXPECT_TRUE keeps 5000 binary bytes out of the output when the check fails.
    EXPECT_TRUE(Local("old.bin") == remote);
    EXPECT_TRUE(Finish(server));
}

// The local file may be opened for writing only after the server has agreed to send. Opening it
// earlier would empty keep.bin or leave an empty absent.bin behind when the 550 arrives.
TEST_F(TransferFakeTest, ARefusedDownloadLeavesTheLocalFilesAsTheyWere) {
    Server server(Join(Session(Line("keep.bin", 10) + Line("absent.bin", 10)),
                       Join(Join(Pasv(), {Expect("RETR keep.bin"), Send("550 Not readable.\r\n")}),
                            Join(Pasv(), {Expect("RETR absent.bin"), Send("550 Not readable.\r\n"),
                                          HoldOpen()}))));
    WriteLocal("keep.bin", "the good copy");
    ASSERT_TRUE(Start(server));
    Transfer(CMD_RETR, "keep.bin");
    ASSERT_TRUE(WaitIdle());
    Transfer(CMD_RETR, "absent.bin");
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Local("keep.bin"), "the good copy");
    EXPECT_FALSE(LocalExists("absent.bin"));
    const auto shown = MessageBoxesShown();
    // One box for each refused download. Its text is the server's own reply without the code 550.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(Narrow(shown[0].text), "Not readable.");
    EXPECT_TRUE(Finish(server));
}

// Names that hold separators, a parent folder, a device name or a wildcard must be turned down
// before anything is sent. The script therefore has no PASV or RETR step for them.
TEST_F(TransferFakeTest, RemoteNamesThatAreNoLocalFileNameAreSkipped) {
    const char* names[] = {"..\\..\\x", "a/../../x", "..", "con", "a?b"};
    std::string listing;
    for (const char* name : names)
        listing += Line(name, 4);
    Server server(Join(Session(listing),
                       {Quiet([this] {
                            // These are the last two of the five queued names, so once both
                            // messages are in the history the queue has been worked through.
                            return harness.History().find(u"con: not") != std::u16string::npos &&
                                   harness.History().find(u"a?b: not") != std::u16string::npos;
                        }),
                        HoldOpen()}));
    ASSERT_TRUE(Start(server));
    harness.Run([&](CFTPDoc& doc) {
        for (const char* name : names) {
            const std::string text(name);
            doc.QueueCommand(CFtpCommand(CMD_RETR, WideText(text)));
        }
        doc.ProcessQueue();
    });
    ASSERT_TRUE(WaitIdle());
    for (const char* name : names)
        EXPECT_TRUE(
            HistoryHas((std::string("Skipped ") + name + ": not a name for a local file.").c_str()))
            << name;
    EXPECT_TRUE(Finish(server));
    // The first two names would climb out of the download folder if they were used as paths, so
    // neither folder above it may hold a file "x".
    EXPECT_FALSE(std::filesystem::exists(root_ / "x"));
    EXPECT_FALSE(std::filesystem::exists(base_ / "x"));
}

// The upload is 8 MiB, while the script passes 48 KiB to ReceiveData. When the socket takes no
// more, the client has to keep the unsent rest and go on from there later; a lost or repeated
// block would show in the comparison at the end.
TEST_F(TransferFakeTest, AnUploadGoesOnWhenAPausedReaderFinallyReads) {
    const std::string bytes = EveryByte(8 << 20);
    WriteLocal("big.bin", bytes);
    Server server(
        Join(Session(""), Join(Pasv(), {Expect("STOR big.bin"), Send("150 go\r\n"),
                                        ReceiveData(48 << 10), Send("226 done\r\n"), HoldOpen()})));
    ASSERT_TRUE(Start(server));
    // The script has no ALLO step, so the client must not send that command before STOR.
    harness.Run([](CFTPDoc& doc) { doc.SetSkipAllo(TRUE); });
    Transfer(CMD_STOR, "big.bin", bytes.size());
    ASSERT_TRUE(WaitIdle(30000)) << Narrow(harness.History());
    EXPECT_TRUE(Finish(server));
    EXPECT_TRUE(server.Received() == bytes) << server.Received().size();
}

// A file size limit of 100000 bytes makes the local write fail in the middle of a 300000-byte
// download. The client must then abort the transfer and report it as failed.
TEST_F(TransferFakeTest, ALocalWriteErrorFailsTheDownload) {
    const std::string remote = EveryByte(300000);
    Server server(
        Join(Session(Line("big.bin", remote.size())),
             Join(Pasv(), {Expect("RETR big.bin"), Send("150 here\r\n"), SendData(remote),
                           Expect("ABOR"), Send("226 done\r\n226 aborted\r\n"), HoldOpen()})));
    ASSERT_TRUE(Start(server));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit is lowered, because an ordinary process could not raise the hard limit
    // again.
    limited.rlim_cur = 100000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    Transfer(CMD_RETR, "big.bin");
    const bool idle = WaitIdle();
    // The limit holds for the whole process, so it is lifted before the first assertion that can
    // leave the test. The signal handler comes back after it, while no write can exceed the limit
    // any more.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(idle);
    harness.Run([](CFTPDoc& doc) {
        EXPECT_TRUE(doc.GetTransferView()->IsFailed());
        EXPECT_EQ(doc.GetTransferView()->GetItemText(IDC_TRANSFER_STATUS), CString(u"Failed!"));
    });
    const auto shown = MessageBoxesShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Narrow(shown[0].text), "Operation failed.");
    EXPECT_TRUE(Finish(server));
}

// A read error must not be taken for the end of the file. The client would then close the data
// connection normally, and the server would keep a shortened file as complete. The expected ABOR
// tells the two cases apart.
TEST_F(TransferFakeTest, ALocalReadErrorFailsTheUploadInsteadOfEndingIt) {
    WriteLocal("source.bin", EveryByte(100000));
    Server server(
        Join(Session(""),
             Join(Pasv(), {Expect("STOR source.bin"), Send("150 go\r\n"), ReceiveData(),
                           Expect("ABOR"), Send("226 done\r\n226 aborted\r\n"), HoldOpen()})));
    ASSERT_TRUE(Start(server));
    harness.Run([](CFTPDoc& doc) {
        doc.SetSkipAllo(TRUE);
        doc.LocalStream().SetFileMaker([] { return std::make_unique<FaultyFile>(); });
    });
    Transfer(CMD_STOR, "source.bin", 100000);
    ASSERT_TRUE(WaitIdle());
    harness.Run([](CFTPDoc& doc) {
        EXPECT_TRUE(doc.GetTransferView()->IsFailed());
        // Ordinary files are put back, so nothing later in this session opens a FaultyFile.
        doc.LocalStream().SetFileMaker([] { return std::make_unique<CFile>(); });
    });
    EXPECT_TRUE(HistoryHas(">> ABOR"));
    EXPECT_TRUE(Finish(server));
    EXPECT_LT(server.Received().size(), 100000u);
}

// The offset has to stay 64 bits wide all the way from the local file size to the REST command and
// the write position. Cut to 32 bits, 5368709120 would become 1073741824, and the script would not
// accept the command.
TEST_F(TransferFakeTest, AResumeBeyondFourGibibytesContinuesAtTheWholeOffset) {
    const ULONGLONG fiveGiB = 5ULL << 30;
    {
        // The block closes the file before the download opens it. SetLength gives it its size
        // without writing 5 GiB of data.
        CFile file(u"\\My Documents\\huge.bin", CFile::modeCreate | CFile::modeWrite);
        file.SetLength(fiveGiB);
    }
    Server server(Join(
        Session(Line("huge.bin", 6ULL << 30)),
        Join(Pasv(), {Expect("REST 5368709120"), Send("350 ok\r\n"), Expect("RETR huge.bin"),
                      Send("150 here\r\n"), SendData("tail"), Send("226 done\r\n"), HoldOpen()})));
    ASSERT_TRUE(Start(server));
    harness.Run([](CFTPDoc& doc) { doc.SetWriteMode(2); });
    Transfer(CMD_RETR, "huge.bin");
    ASSERT_TRUE(WaitIdle()) << Narrow(harness.History());
    EXPECT_TRUE(Finish(server));
    std::ifstream in(root_ / "My Documents" / "huge.bin", std::ios::binary);
    // The four received bytes must lie directly behind the old end, which makes the file
    // 5368709124 bytes long.
    in.seekg(static_cast<std::streamoff>(fiveGiB));
    char tail[4] = {};
    in.read(tail, 4);
    EXPECT_EQ(std::string(tail, 4), "tail");
    EXPECT_EQ(std::filesystem::file_size(root_ / "My Documents" / "huge.bin"), fiveGiB + 4);
}

// The client sends "CWD pub/" and then asks with PWD where it is. In the 257 reply a doubled quote
// stands for one quote, so "/home/u/pu""b" means /home/u/pu"b. From then on the client uses this
// whole path.
TEST_F(TransferFakeTest, ARelativeStartFolderBecomesTheServersWholePath) {
    Server server(
        Join(Join({Send("220 hi\r\n"), Expect("USER"), Send("230 in\r\n"), Expect("SYST"),
                   Send("215 UNIX\r\n"), Expect("TYPE I"), Send("200 ok\r\n"), Expect("CWD pub/"),
                   Send("250 ok\r\n"), Expect("PWD"),
                   Send("257 \"/home/u/pu\"\"b\" is the current folder.\r\n")},
                  Pasv()),
             Join({Expect("LIST"), Send("150 here\r\n"),
                   SendData("drwxr-xr-x 2 a b 512 Jan  1  2020 sub\r\n"), Send("226 done\r\n"),
                   Expect("CWD /home/u/pu\"b/sub/"), Send("250 ok\r\n")},
                  Join(Pasv(), {Expect("LIST"), Send("150 here\r\n"), SendData(""),
                                Send("226 done\r\n"), HoldOpen()}))));
    ASSERT_TRUE(Start(server, "pub")) << Narrow(harness.History());
    harness.Run([](CFTPDoc& doc) {
        CRemoteListView& pane = *doc.GetRemoteView();
        EXPECT_EQ(pane.GetCurrentPath(), CString(u"/home/u/pu\"b/"));
        EXPECT_EQ(pane.GetHistoryEntry(0), CString(u"/home/u/pu\"b/"));
        // Opening the folder must send the whole path, CWD /home/u/pu"b/sub/, which is the next
        // command in the script. A path built on "pub" would fail there.
        pane.OpenEntry(pane.FindItemByName(u"sub"));
    });
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(Finish(server));
}

// Runs a login, a listing and a 1 MiB download against a real server with the harness's waking
// switched off. A step that had relied on the timer instead of socket readiness would hang here
// until the wait gives up.
TEST(ReadinessTest, WithoutTheTimerTheSessionStillCompletes) {
    servers::PyFtpd server;
    ASSERT_TRUE(server.Started()) << server.LogText();
    const std::string bytes = EveryByte(1 << 20);
    server.WriteFile("start/file.bin", bytes);
    // The fixture is used as a plain object, because this test stands outside its suite. The using
    // declarations make its members reachable from here, and the empty TestBody is needed because
    // the base class leaves it abstract.
    class Session : public TransferTestBase {
    public:
        void TestBody() override {}
        using TransferTestBase::ConnectAndList;
        using TransferTestBase::harness;
        using TransferTestBase::Local;
        using TransferTestBase::SetUp;
        using TransferTestBase::TearDown;
        using TransferTestBase::Transfer;
        using TransferTestBase::WaitIdle;
    } session;
    // GoogleTest does not manage this object, so SetUp and TearDown have to be called by hand. The
    // waking stops before the connection is made, so the login runs without it too.
    session.SetUp();
    session.harness.StopWaking();
    ASSERT_TRUE(session.ConnectAndList(server.Port(), "/start/", TRUE));
    EXPECT_EQ(session.harness.EntryNames(), std::vector<std::string>{"file.bin"});
    session.Transfer(CMD_RETR, "file.bin");
    ASSERT_TRUE(session.WaitIdle());
    EXPECT_TRUE(session.Local("file.bin") == bytes);
    session.TearDown();
}

} // namespace
