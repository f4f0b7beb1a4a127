// Batches against pyftpdlib and proftpd: whole folder trees received and sent, deletes, renames,
// links with and without ConvertLink2Dir, raw commands, and each batch's commands as the server
// logged them, checked against its run order.
#include "BatchSupport.h"
#include "ServerFixtures.h"

#include "ftp/client/PropertyMap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

enum class Kind { PyFtpd, ProFtpd };

struct Setup {
    Kind kind;
    BOOL passive;
};

// Transcript drops logged commands that are not in this set, so the PASV or PORT that differs
// between the two setups never reaches a comparison. A command missing here can be sent without a
// test noticing it.
const std::set<std::string> kLoggedCommands = {"CWD",  "LIST", "RETR", "STOR", "MKD",
                                               "DELE", "RMD",  "RNFR", "RNTO"};

class BatchTest : public TransferTestBase, public ::testing::WithParamInterface<Setup> {
protected:
    // The server has to run before WriteFile and Folder are used on it. A fatal failure here makes
    // googletest skip the test body, so the tests use the server without checking it again.
    void SetUp() override {
        TransferTestBase::SetUp();
        if (GetParam().kind == Kind::PyFtpd)
            server = std::make_unique<servers::PyFtpd>();
        else
            server = std::make_unique<servers::ProFtpd>();
        ASSERT_TRUE(server->Started()) << server->LogText();
        server->WriteFile("start/tree/a.txt", EveryByte(3000));
        server->WriteFile("start/tree/b.txt", EveryByte(70000));
        server->WriteFile("start/tree/sub/c.txt", "c");
        server->WriteFile("start/plain.txt", "p");
        // This folder holds nothing, so RMD on it succeeds, while RMD on tree is refused because
        // of its files.
        std::filesystem::create_directories(server->Folder() + "/start/empty");
    }
    bool Connect() {
        return ConnectAndList(server->Port(), server->RemotePath("start/"), GetParam().passive);
    }
    // Runs the sequence queued by the step and returns the commands it made the server log.
    std::vector<std::string> RunBatch(const std::function<void(CFTPDoc&)>& queue) {
        // The log only grows, so its length now marks where this batch begins: the login, the
        // first listing and earlier batches are cut off. The connection must be idle at this
        // point, or late commands of the previous batch would count as this one's.
        const size_t before = server->CommandLog().size();
        harness.Run([&](CFTPDoc& doc) {
            doc.SetInteractive(TRUE);
            queue(doc);
            doc.ProcessQueue();
        });
        // EXPECT is needed here because googletest's ASSERT macros work only in functions that
        // return void. After a timeout the commands logged so far are still returned.
        EXPECT_TRUE(WaitIdle()) << Narrow(harness.History());
        return Transcript(server->CommandLog().substr(before), kLoggedCommands);
    }
    // Rows are looked up at the moment of the call, so the listing must have arrived. A missing
    // name records a failure but leaves only SelectNames, and the test goes on. An empty list just
    // clears the selection.
    void SelectRemote(const std::vector<std::string>& names) {
        harness.Run([&](CFTPDoc& doc) { SelectNames(*doc.GetRemoteView(), names); });
    }
    // Reads the server's folder on disk, not over FTP, and in binary mode so that line ends
    // compare exactly. A missing file gives an empty string.
    std::string RemoteFile(const std::string& relative) {
        std::ifstream in(server->Folder() + "/" + relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path LocalPath(const std::string& relative) {
        return root_ / "My Documents" / relative;
    }

    // Declared in the derived class, so it is destroyed before the members of the base, and the
    // client side outlives the server.
    std::unique_ptr<servers::ServerBase> server;
};

// One table of batches: how each is set up and queued, and the commands the server must log in
// exactly this order.
struct BatchCase {
    // Printed on failure, and compared as text in the loop below: the case "rename a file" gets a
    // change of folder first, so renaming that case breaks it.
    const char* name;
    std::vector<std::string> selection;
    std::function<void(CFTPDoc&)> queue;
    std::vector<std::string> logged;
    // How many message boxes the batch may show; a refused command accounts for one.
    size_t messages;
};

// The cases share one connection and one server folder and build on each other, so their order
// matters. The checks on the files come after the last case and see the sum of all of them.
TEST_P(BatchTest, EachBatchSendsItsCommandsInTheRunOrder) {
    ASSERT_TRUE(Connect()) << Narrow(harness.History());
    const BatchCase cases[] = {
        {"receive a folder with two files and a subfolder",
         {"tree"},
         [](CFTPDoc& doc) {
             // Files come before subfolders, and here b.txt before a.txt. Transcript reduces a
             // path such as /start/tree/ to "tree", so the two CWD lines after c.txt are the climb
             // from sub to tree and from tree to start. The last LIST is the one queued here.
             doc.QueueDownload();
             doc.QueueRemoteList();
         },
         {"CWD tree", "LIST", "RETR b.txt", "RETR a.txt", "CWD sub", "LIST", "RETR c.txt",
          "CWD tree", "CWD start", "LIST"},
         0},
        {"delete files and an empty folder",
         {"empty", "plain.txt"},
         [](CFTPDoc& doc) {
             // The file is deleted before the folder is removed, although the selection names the
             // folder first.
             doc.QueueRemoteDelete();
             doc.QueueRemoteList();
         },
         {"DELE plain.txt", "RMD empty", "LIST"},
         0},
        {"rename a file that is not there",
         {},
         [](CFTPDoc& doc) {
             // The new name is the first argument and the existing one the second. Once RNFR is
             // refused no RNTO follows, but the queued listing still runs: a failed step does not
             // end the batch.
             doc.QueueRemoteRename(u"new.txt", u"missing.txt");
             doc.QueueRemoteList();
         },
         {"RNFR missing.txt", "LIST"},
         1},
        {"rename a file",
         {},
         [](CFTPDoc& doc) {
             doc.QueueRemoteRename(u"moved.txt", u"a.txt");
             doc.QueueRemoteList();
         },
         {"RNFR a.txt", "RNTO moved.txt", "LIST"},
         0},
    };
    for (const BatchCase& c : cases) {
        ClearMessageBoxes();
        if (std::string(c.name) == "rename a file") {
            // The renamed file lives in the received tree's folder.
            harness.Run([&](CFTPDoc& doc) {
                // This runs outside RunBatch, so its own CWD and LIST lie before the mark in the
                // log and are not compared.
                doc.QueueRemoteCwd(WideText(server->RemotePath("start/tree/")), FALSE);
                doc.QueueRemoteList();
                doc.ProcessQueue();
            });
            ASSERT_TRUE(WaitIdle());
        }
        SelectRemote(c.selection);
        EXPECT_EQ(RunBatch(c.queue), c.logged) << c.name;
        harness.Run([&](CFTPDoc& doc) { EXPECT_FALSE(doc.IsBatch()) << c.name; });
        EXPECT_EQ(MessageBoxesShown().size(), c.messages) << c.name;
    }
    // The tree arrived byte for byte and the batch ended where it started on both sides.
    EXPECT_TRUE(Local("tree/a.txt") == EveryByte(3000));
    EXPECT_TRUE(Local("tree/b.txt") == EveryByte(70000));
    EXPECT_EQ(Local("tree/sub/c.txt"), "c");
    EXPECT_FALSE(std::filesystem::exists(server->Folder() + "/start/plain.txt"));
    EXPECT_FALSE(std::filesystem::exists(server->Folder() + "/start/empty"));
    EXPECT_TRUE(RemoteFile("start/tree/moved.txt") == EveryByte(3000));
}

// No listing is queued after the download, so the batch itself has to bring both panes back to
// where it started.
TEST_P(BatchTest, AReceivedTreeEndsInTheStartingFolders) {
    ASSERT_TRUE(Connect());
    SelectRemote({"tree"});
    RunBatch([](CFTPDoc& doc) { doc.QueueDownload(); });
    harness.Run([&](CFTPDoc& doc) {
        EXPECT_EQ(Narrow(doc.GetRemoteView()->GetCurrentPath().Text()),
                  server->RemotePath("start/"));
        EXPECT_EQ(doc.GetLocalView()->GetCurrentPath(), CString(u"\\My Documents\\"));
        // The end of the batch marks the transfer pane done when it is shown.
        EXPECT_EQ(doc.GetActivePane(), kTransferPaneId);
        EXPECT_EQ(doc.GetTransferView()->IsDone(), doc.GetTransferView()->IsVisible());
    });
    EXPECT_TRUE(MessageBoxesShown().empty());
}

TEST_P(BatchTest, AFolderThatIsNotEmptyIsNotRemovedAndSaysSo) {
    ASSERT_TRUE(Connect());
    SelectRemote({"tree"});
    // One RMD and no CWD or DELE: the delete does not descend into a folder with contents but
    // leaves the refusal to the server.
    EXPECT_EQ(RunBatch([](CFTPDoc& doc) { doc.QueueRemoteDelete(); }),
              std::vector<std::string>{"RMD tree"});
    const auto shown = MessageBoxesShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Narrow(shown[0].text),
              "Failed to delete directory : " + server->RemotePath("start/tree") + ".");
    EXPECT_TRUE(std::filesystem::exists(server->Folder() + "/start/tree/a.txt"));
}

TEST_P(BatchTest, LinksAreEnteredOnlyWhenTheyCountAsFolders) {
    // The link's target is relative to the folder that holds it, so it leads to start/tree. It is
    // made before Connect so that the listing contains it.
    std::filesystem::create_directory_symlink("tree", server->Folder() + "/start/link");
    for (const char* convert : {"false", "true"}) {
        ASSERT_TRUE(Connect());
        // Set once the listing is there, so the batch has to heed the value when it is queued or
        // run, not when the entries were read.
        harness.Run([&](CFTPDoc&) { SetSetting(u"ConvertLink2Dir", WideText(convert)); });
        SelectRemote({"link"});
        const std::vector<std::string> logged = RunBatch([](CFTPDoc& doc) { doc.QueueDownload(); });
        const bool entered = std::string(convert) == "true";
        // The log may be empty when the link is not entered, and the first element of an empty
        // vector must not be read.
        EXPECT_EQ(!logged.empty() && logged[0] == "CWD link", entered) << convert;
        EXPECT_EQ(LocalExists("link/a.txt"), entered) << convert;
        // Not entered, a link is not fetched as a file either.
        EXPECT_EQ(LocalExists("link"), entered) << convert;
        // In the "false" pass there is nothing to remove, which remove_all does not treat as an
        // error.
        std::filesystem::remove_all(LocalPath("link"));
        harness.Run([](CFTPDoc& doc) {
            doc.SetInteractive(FALSE);
            doc.CloseConnections(TRUE);
        });
    }
}

// SetUp has already made start/tree on the server, so MKD tree fails while MKD deep succeeds. The
// batch goes on into the existing folder after the failure.
TEST_P(BatchTest, ASentTreeIsMadeOnTheServerAndAnExistingFolderSaysSo) {
    std::filesystem::create_directories(LocalPath("tree/deep"));
    WriteLocal("top.txt", EveryByte(5000));
    WriteLocal("tree/x.txt", EveryByte(20000));
    WriteLocal("tree/deep/y.txt", "y");
    ASSERT_TRUE(Connect());
    bool reads = false;
    harness.Run([&](CFTPDoc& doc) {
        // The pane must read the folder again to show the files just written, or SelectNames would
        // not find their rows.
        doc.GetLocalView()->Refresh();
        reads = doc.GetLocalView()->GetEntryCount() > 0;
        if (reads)
            SelectNames(*doc.GetLocalView(), {"tree", "top.txt"});
    });
    // GTEST_SKIP returns from the function it stands in, so inside the step it would leave only
    // the lambda and the test would carry on.
    if (!reads)
        GTEST_SKIP() << "the local pane does not read its folder";
    const std::vector<std::string> logged = RunBatch([](CFTPDoc& doc) { doc.QueueUpload(); });
    // The step queues no listing, so each LIST belongs to the upload and follows the entry into a
    // folder. Files go first at each level, and the last two CWD lines climb back to start.
    EXPECT_EQ(logged, (std::vector<std::string>{"STOR top.txt", "MKD tree", "CWD tree", "LIST",
                                                "STOR x.txt", "MKD deep", "CWD deep", "LIST",
                                                "STOR y.txt", "CWD tree", "CWD start"}));
    EXPECT_TRUE(RemoteFile("start/top.txt") == EveryByte(5000));
    EXPECT_TRUE(RemoteFile("start/tree/x.txt") == EveryByte(20000));
    EXPECT_EQ(RemoteFile("start/tree/deep/y.txt"), "y");
    // MKD of the folder that the server holds already was the only failure.
    const auto shown = MessageBoxesShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Narrow(shown[0].text),
              "Failed to create directory :" + server->RemotePath("start/tree") + ".");
}

TEST_P(BatchTest, RawCommandsShowTheLastReplyLineAndChangeModes) {
    ASSERT_TRUE(Connect());
    // The returned transcript is ignored because neither SITE nor HELP is in kLoggedCommands; the
    // history and the boxes are checked instead.
    RunBatch([](CFTPDoc& doc) {
        doc.QueueRawCommand(u"SITE CHMOD 600 plain.txt");
        doc.QueueRemoteList();
        doc.QueueRawCommand(u"HELP");
    });
    // proftpd, running as another user than the one its sessions log in as, refuses the
    // change with a 550, which is shown all the same.
    if (GetParam().kind == Kind::PyFtpd) {
        // The mask keeps the nine permission bits; octal 600 is read and write for the owner
        // alone.
        EXPECT_EQ(std::filesystem::status(server->Folder() + "/start/plain.txt").permissions() &
                      std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    EXPECT_TRUE(HistoryHas(">> SITE CHMOD 600 plain.txt"));
    const auto shown = MessageBoxesShown();
    // One box for each raw command, in the order queued: SITE first, HELP second.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_EQ(shown[1].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    // The help's last line, without its code; the lines above it are not shown.
    const std::string help = Narrow(shown[1].text);
    EXPECT_FALSE(help.empty());
    EXPECT_EQ(help.find("214"), std::string::npos) << help;
    const std::string history = Narrow(harness.History());
    // In a reply of several lines a hyphen follows the code on the first line and a blank on the
    // last, so this finds the closing line.
    const size_t last = history.rfind("<< 214 ");
    ASSERT_NE(last, std::string::npos) << history;
    EXPECT_NE(history.rfind("<< 214-"), std::string::npos) << "the reply has several lines";
    // "<< 214 " is 7 characters long, so the text without its code starts at last + 7.
    EXPECT_EQ(history.substr(last + 7, help.size()), help);
}

// Each test runs twice, passive against pyftpdlib and active against proftpd; the other two
// pairings are not run.
INSTANTIATE_TEST_SUITE_P(Servers, BatchTest,
                         ::testing::Values(Setup{Kind::PyFtpd, TRUE}, Setup{Kind::ProFtpd, FALSE}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, as in "pyftpdlib_pasv" and "proftpd_port".
                             return std::string(info.param.kind == Kind::PyFtpd ? "pyftpdlib"
                                                                                : "proftpd") +
                                    (info.param.passive ? "_pasv" : "_port");
                         });

} // namespace
