// Folder navigation and transfers against pyftpdlib and proftpd, over PASV and PORT: double
// taps, the history steps, a long listing, byte-exact transfers both ways, the write modes as
// the servers logged them, and cancelling.
#include "ServerFixtures.h"
#include "TransferSupport.h"

#include "ftp/engine/SocketEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

enum class Kind { PyFtpd, ProFtpd };

// One parameter of the suite. passive goes unchanged to ConnectAndList, so TRUE runs a test over
// PASV and FALSE the same test over PORT.
struct Setup {
    Kind kind;
    BOOL passive;
};

// Each kind but PyFtpd ends in the second return, and the name function at the end of the file
// makes the same two-way choice. A third kind needs a branch in both places.
std::unique_ptr<servers::ServerBase> StartServer(Kind kind) {
    if (kind == Kind::PyFtpd)
        return std::make_unique<servers::PyFtpd>();
    return std::make_unique<servers::ProFtpd>();
}

// Where the first log line with the command and its argument begins; npos when none has them.
// The servers log a file's argument differently (as sent, or as a full path), so the argument
// only has to end the line's command part.
size_t FindCommand(const std::string& log, const std::string& command,
                   const std::string& argument = "") {
    size_t at = 0;
    while (at < log.size()) {
        // A last line without a newline ends at the end of the log; at then becomes size + 1,
        // which ends the loop.
        size_t end = log.find('\n', at);
        if (end == std::string::npos)
            end = log.size();
        const std::string line = log.substr(at, end - at);
        // The space after the command is part of the match, so REST is not found inside a longer
        // word. The argument is sought from the command onwards, not from the line's start, and an
        // empty argument matches there at once, so any line with the command will do.
        const size_t found = line.find(command + " ");
        if (found != std::string::npos && line.find(argument, found) != std::string::npos)
            return at;
        at = end + 1;
    }
    return std::string::npos;
}

class TransferTest : public TransferTestBase, public ::testing::WithParamInterface<Setup> {
protected:
    void SetUp() override {
        TransferTestBase::SetUp();
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs against a
        // server that did not start.
        server = StartServer(GetParam().kind);
        ASSERT_TRUE(server->Started()) << server->LogText();
    }
    // The tests write the server's files before calling this: the listing taken here is what the
    // entry names and, for a download, the size in Transfer come from.
    bool Connect() {
        return ConnectAndList(server->Port(), server->RemotePath("start/"), GetParam().passive);
    }
    // Reads the server's file from the host's disk and not over FTP. A file that cannot be opened
    // gives an empty string, which then fails the comparison with the expected bytes.
    std::string Remote(const std::string& relative) {
        std::ifstream in(server->Folder() + "/" + relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Lives until the fixture is destroyed, which is after TearDown, so the connections are closed
    // while the server still exists.
    std::unique_ptr<servers::ServerBase> server;
};

TEST_P(TransferTest, DoubleTapsOpenFoldersAndTheHistoryStepsAddNoEntries) {
    server->WriteFile("start/sub/inner.txt", "i");
    server->WriteFile("start/file.txt", "f");
    ASSERT_TRUE(Connect()) << Narrow(harness.History());
    harness.Run([](CTolvFTPDoc& doc) {
        CRemoteListView& pane = *doc.GetRemoteView();
        // A file opens nothing; the folder opens.
        pane.OpenEntry(pane.FindItemByName(u"file.txt"));
        EXPECT_EQ(doc.GetCommandCount(), 0);
        pane.OpenEntry(pane.FindItemByName(u"sub"));
    });
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(harness.EntryNames(), std::vector<std::string>{"inner.txt"});
    harness.Run([&](CTolvFTPDoc& doc) {
        CRemoteListView& pane = *doc.GetRemoteView();
        EXPECT_EQ(Narrow(pane.GetCurrentPath().Text()), server->RemotePath("start/sub/"));
        EXPECT_EQ(pane.GetHistoryCount(), 2);
        // Going to the parent is a new visit, not a step back: the history becomes start, sub,
        // start, with three entries and the index at 2.
        pane.ChangeFolder(pane.MakeChildPath(u".."));
    });
    ASSERT_TRUE(WaitIdle());
    harness.Run([&](CTolvFTPDoc& doc) {
        CRemoteListView& pane = *doc.GetRemoteView();
        EXPECT_EQ(Narrow(pane.GetCurrentPath().Text()), server->RemotePath("start/"));
        EXPECT_EQ(pane.GetHistoryCount(), 3);
        doc.RemoteHistoryBack();
        doc.ProcessQueue();
    });
    ASSERT_TRUE(WaitIdle());
    harness.Run([&](CTolvFTPDoc& doc) {
        CRemoteListView& pane = *doc.GetRemoteView();
        EXPECT_EQ(Narrow(pane.GetCurrentPath().Text()), server->RemotePath("start/sub/"));
        EXPECT_EQ(pane.GetHistoryCount(), 3);
        // The step back moved the index from 2 to 1, the entry for sub, and left the three entries
        // as they were.
        EXPECT_EQ(pane.GetHistoryIndex(), 1);
    });
    EXPECT_TRUE(MessageBoxesShown().empty());
}

TEST_P(TransferTest, ALongListingArrivesCompleteAndSorted) {
    std::vector<std::string> expected;
    for (int i = 0; i < 2000; ++i) {
        // 7919 shares no factor with 2000, so the remainders for i from 0 to 1999 are all
        // different and out of order: 0, 1919, 1838 and so on. Adding 10000 gives each number five
        // digits, so sorting the names as text also sorts them by number.
        const std::string name = "entry-" + std::to_string((i * 7919) % 2000 + 10000);
        server->WriteFile("start/" + name, "");
        expected.push_back(name);
    }
    std::sort(expected.begin(), expected.end());
    ASSERT_TRUE(Connect()) << Narrow(harness.History());
    EXPECT_EQ(harness.EntryNames(), expected);
}

TEST_P(TransferTest, FilesOfEveryByteValueArriveExactlyBothWays) {
    const std::string bytes = EveryByte(5 << 20);
    server->WriteFile("start/down.bin", bytes);
    WriteLocal("up.bin", bytes);
    ASSERT_TRUE(Connect()) << Narrow(harness.History());
    Transfer(CMD_RETR, "down.bin");
    ASSERT_TRUE(WaitIdle()) << Narrow(harness.History());
    // Transfer looks up a size in the listing only for downloads, so an upload has to bring its
    // own.
    Transfer(CMD_STOR, "up.bin", bytes.size());
    ASSERT_TRUE(WaitIdle()) << Narrow(harness.History());
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both 5 MiB strings on a failure.
    EXPECT_TRUE(Local("down.bin") == bytes);
    EXPECT_TRUE(Remote("start/up.bin") == bytes);
    harness.Run([&](CTolvFTPDoc& doc) {
        // The positions are those of the last transfer, the upload, and stay readable after it has
        // ended.
        EXPECT_EQ(doc.DataStream().GetPosition(), static_cast<LONGLONG>(bytes.size()));
        EXPECT_EQ(doc.LocalStream().GetPosition(), static_cast<LONGLONG>(bytes.size()));
        EXPECT_EQ(doc.GetActivePane(), kTransferPaneId);
    });
    EXPECT_TRUE(MessageBoxesShown().empty());
}

TEST_P(TransferTest, AsciiSendsTypeAAndOpensBothStreamsAsText) {
    server->WriteFile("start/text.txt", "line\r\n");
    ASSERT_TRUE(Connect());
    harness.Run([](CTolvFTPDoc& doc) {
        doc.QueueToggleAscii();
        doc.ProcessQueue();
    });
    // The type change has to be finished before the download is queued, so that the streams are
    // opened in the new mode.
    ASSERT_TRUE(WaitIdle());
    Transfer(CMD_RETR, "text.txt");
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(HistoryHas(">> TYPE A"));
    harness.Run([](CTolvFTPDoc& doc) {
        EXPECT_TRUE(doc.LocalStream().GetMode() & STREAM_TEXT);
        EXPECT_TRUE(doc.DataStream().GetMode() & STREAM_TEXT);
    });
    EXPECT_FALSE(Local("text.txt").empty());
}

// A download into a folder holding old.bin of 1,000 bytes; the server's is 5,000.
struct WriteModeCase {
    const char* name;
    // As the cases use it: 0 asks for a name, 1 overwrites, 2 resumes and 3 skips.
    int mode;
    // The answers to the name prompts in order; nullopt cancels. Their number is also the number
    // of prompts expected.
    std::vector<std::optional<std::string>> prompts;
    const char* logged;    // a command the server must have logged, or none
    const char* argument;  // its argument
    const char* notLogged; // one it must not have logged
    const char* localName; // where the download lands
    // Whether localName holds exactly the server's 5,000 bytes afterwards.
    bool downloaded;
};

TEST_P(TransferTest, DownloadWriteModes) {
    const std::string remote = EveryByte(5000);
    // The local file is the true beginning of the server's, so a resume that fetches the last
    // 4,000 bytes completes it. The content alone would not tell this from a full download; the
    // logged REST 1000 does.
    const std::string local = remote.substr(0, 1000);
    const WriteModeCase cases[] = {
        {"overwrite", 1, {}, "RETR", "old.bin", "REST", "old.bin", true},
        {"resume", 2, {}, "REST", "1000", "", "old.bin", true},
        {"skip", 3, {}, "", "", "RETR", "old.bin", false},
        {"ask, a name that exists, then a new one",
         0,
         {"old.bin", "new.bin"},
         "RETR",
         "old.bin",
         "REST",
         "new.bin",
         true},
        {"ask, cancelled", 0, {std::nullopt}, "", "", "RETR", "old.bin", false},
    };
    server->WriteFile("start/old.bin", remote);
    ASSERT_TRUE(Connect());
    for (const WriteModeCase& c : cases) {
        // Both files are reset for each case, or the complete file left by one case would pass for
        // the next one's download.
        WriteLocal("old.bin", local);
        std::filesystem::remove(root_ / "My Documents" / "new.bin");
        harness.AnswerNamePromptsWith(c.prompts);
        harness.Run([&](CTolvFTPDoc& doc) { doc.SetWriteMode(c.mode); });
        // The log grows over the whole session. Without this cut, the REST of the resume case
        // would fail the later ask case, which forbids one.
        const size_t logBefore = server->CommandLog().size();
        Transfer(CMD_RETR, "old.bin");
        ASSERT_TRUE(WaitIdle()) << c.name;
        const std::string log = server->CommandLog().substr(logBefore);
        if (*c.logged) {
            EXPECT_NE(FindCommand(log, c.logged, c.argument), std::string::npos) << c.name << log;
        }
        if (*c.notLogged) {
            EXPECT_EQ(FindCommand(log, c.notLogged), std::string::npos) << c.name << log;
        }
        EXPECT_EQ(Local(c.localName) == remote, c.downloaded) << c.name;
        // When the download went to new.bin, the old file must still hold its 1,000 bytes.
        if (std::string(c.localName) != "old.bin") {
            EXPECT_EQ(Local("old.bin"), local) << c.name;
        }
        EXPECT_EQ(harness.PromptsShown().size(), c.prompts.size()) << c.name;
    }
}

TEST_P(TransferTest, AResumedUploadAnnouncesTheRestAndContinuesTheServersFile) {
    const std::string bytes = EveryByte(5000);
    for (BOOL skipAllo : {FALSE, TRUE}) {
        // The round before has completed this file to 5,000 bytes, so it is cut back to 1,000
        // before the new session lists it.
        server->WriteFile("start/part.bin", bytes.substr(0, 1000));
        WriteLocal("part.bin", bytes);
        ASSERT_TRUE(Connect());
        const size_t logBefore = server->CommandLog().size();
        harness.Run([&](CTolvFTPDoc& doc) {
            doc.SetWriteMode(2);
            doc.SetSkipAllo(skipAllo);
        });
        Transfer(CMD_STOR, "part.bin", bytes.size());
        ASSERT_TRUE(WaitIdle()) << Narrow(harness.History());
        const std::string log = server->CommandLog().substr(logBefore);
        // The 4,000 are the bytes still to be sent, 5,000 less the 1,000 already there.
        // FindCommand returns offsets into the log, so comparing them compares the order of the
        // commands.
        const size_t allo = FindCommand(log, "ALLO", "4000");
        const size_t rest = FindCommand(log, "REST", "1000");
        const size_t stor = FindCommand(log, "STOR", "part.bin");
        ASSERT_NE(rest, std::string::npos) << log;
        ASSERT_NE(stor, std::string::npos) << log;
        // REST sets the offset for the transfer command that follows it, so it has to come before
        // STOR.
        EXPECT_LT(rest, stor);
        if (skipAllo) {
            EXPECT_EQ(allo, std::string::npos) << log;
        } else {
            ASSERT_NE(allo, std::string::npos) << log;
            EXPECT_LT(allo, rest);
        }
        EXPECT_TRUE(Remote("start/part.bin") == bytes) << skipAllo;
        // Ends this round's session, so that the next round connects afresh.
        harness.Run([](CTolvFTPDoc& doc) {
            doc.SetInteractive(FALSE);
            doc.CloseConnections(TRUE);
        });
    }
}

TEST_P(TransferTest, CancelAbortsClearsTheQueueAndKeepsThePartialFile) {
    const std::string bytes = EveryByte(1 << 20);
    server->WriteFile("start/slow.bin", bytes);
    ASSERT_TRUE(Connect());
    EnableThrottle(TRUE);
    // The file of 1,048,576 bytes is sixteen times this limit of 65,536, which leaves time to
    // cancel while it is still arriving.
    SetThrottleLimit(64 << 10);
    // A failed ASSERT leaves the test early. The destructor lifts the throttle on that way out
    // too, so that it does not slow the tests that follow.
    struct ThrottleOff {
        ~ThrottleOff() { EnableThrottle(FALSE); }
    } throttleOff;
    Transfer(CMD_RETR, "slow.bin");
    // Waits behind the running download, so that the cancel has a queued command to clear.
    harness.Run([](CTolvFTPDoc& doc) { doc.QueueRemoteList(); });
    // Cancelling before the first byte is written would leave no partial file to check.
    ASSERT_TRUE(
        harness.WaitFor([](CTolvFTPDoc& doc) { return doc.LocalStream().GetPosition() > 0; }));
    harness.Run([](CTolvFTPDoc& doc) { doc.GetTransferView()->OnCancel(); });
    ASSERT_TRUE(WaitIdle());
    EnableThrottle(FALSE);
    EXPECT_TRUE(HistoryHas(">> ABOR"));
    harness.Run([](CTolvFTPDoc& doc) {
        EXPECT_EQ(doc.GetCommandCount(), 0);
        EXPECT_TRUE(doc.GetTransferView()->IsCancelling());
    });
    const std::string partial = Local("slow.bin");
    EXPECT_GT(partial.size(), 0u);
    EXPECT_LT(partial.size(), bytes.size());
    // Together with the two sizes this shows that the partial file is a true beginning of the
    // server's: neither empty nor whole, and without a wrong byte.
    EXPECT_TRUE(bytes.compare(0, partial.size(), partial) == 0);
}

INSTANTIATE_TEST_SUITE_P(Servers, TransferTest,
                         ::testing::Values(Setup{Kind::PyFtpd, TRUE}, Setup{Kind::PyFtpd, FALSE},
                                           Setup{Kind::ProFtpd, TRUE}, Setup{Kind::ProFtpd, FALSE}),
                         [](const auto& info) {
                             // GoogleTest needs names that are unique and made of letters, digits
                             // and underscores, such as pyftpdlib_pasv.
                             return std::string(info.param.kind == Kind::PyFtpd ? "pyftpdlib"
                                                                                : "proftpd") +
                                    (info.param.passive ? "_pasv" : "_port");
                         });

} // namespace
