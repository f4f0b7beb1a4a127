// New Folder, Rename, Chmod and Command as the file commands run them, against real servers.
#include "DialogFixture.h"
#include "ServerFixtures.h"

#include "ftp/client/ClientCommands.h"
#include "ftp/client/DialogPicture.h"
#include "ftp/client/FileOpDialogs.h"
#include "ftp/client/RemoteListView.h"
#include "ftp/client/resources/FtpDialogs.h"
#include "ftp/client/resources/RenameDialog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace {

// A lost connection counts as idle too, so a wait on this ends early instead of running out. It
// says nothing about success, which is why the tests look at the history or the disk afterwards.
bool Idle(CTolvFTPDoc& doc) {
    return !doc.IsConnected() || (doc.GetCommandCount() == 0 && !doc.IsBusy());
}

// Shared base for the tests that need a login. The dialogs themselves are opened and driven with
// the helpers of DialogFixture, while Connect brings the document to the point where a file
// command can run.
class FileOpDialogsTest : public DialogFixture {
protected:
    // Logs in to the server in its folder "pub/" and shows the remote pane.
    void Connect(const servers::ServerBase& server) {
        harness.Run([&](CTolvFTPDoc& doc) {
            doc.SetInteractive(TRUE);
            doc.Connect(u"127.0.0.1", Wide(std::to_string(server.Port())), u"alice", u"wonderland",
                        CString(), Wide(server.RemotePath("pub/")), 0, CString(), 0);
        });
        // Idle alone would also hold for a document that has no connection, so IsLoggedIn is asked
        // first. The history is printed on failure because it shows how far the login came.
        ASSERT_TRUE(harness.WaitFor([](CTolvFTPDoc& doc) { return doc.IsLoggedIn() && Idle(doc); }))
            << Narrow(harness.History());
        harness.Run([](CTolvFTPDoc& doc) { doc.SwitchView(kRemotePaneId); });
    }
};

TEST_F(FileOpDialogsTest, NewFolderInTheRemoteFolderIsMadeThere) {
    servers::PyFtpd server;
    ASSERT_TRUE(server.Started()) << server.LogText();
    server.WriteFile("pub/readme.txt", "x");
    Connect(server);
    // Open gives back the window while the command that showed it is still running inside the
    // lambda. Finish therefore comes before any look at what the command did.
    HWND dialog = Open([](CTolvFTPDoc& doc) { RunNewFolderCommand(doc, nullptr); }, u"New Folder");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Text(dialog, IDC_FOLDER_NAME), u"New Folder");
    SetText(dialog, IDC_FOLDER_NAME, u"docs");
    Tap(dialog, IDOK);
    Finish();
    ASSERT_TRUE(harness.WaitFor(Idle));
    // The command sends the whole path, not just the typed name: the remote folder, then docs,
    // then a closing slash.
    const std::string expected = ">> MKD " + server.RemotePath("pub/") + "docs/";
    EXPECT_TRUE(harness.HistoryHas(expected)) << Narrow(harness.History());
    // The history proves what was sent; the folder on disk proves where the server made it.
    EXPECT_TRUE(std::filesystem::is_directory(server.Folder() + "/pub/docs"));
}

TEST_F(FileOpDialogsTest, RenameRefusesNamesTheDeviceCannotHold) {
    servers::PyFtpd server;
    ASSERT_TRUE(server.Started()) << server.LogText();
    server.WriteFile("pub/old.txt", "x");
    Connect(server);
    // The names cover both kinds of slash, a reserved device name and a wildcard character. Each
    // one gets a dialog of its own, which must open with the old name again.
    for (const char16_t* name : {u"a/b", u"con", u"a\\b", u"what?"}) {
        // Emptied in each round, so the count of one below belongs to this name and not to an
        // earlier refusal.
        ClearMessageBoxes();
        HWND dialog =
            Open([](CTolvFTPDoc& doc) { RunRenameCommand(doc, u"old.txt", nullptr); }, u"Rename");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Text(dialog, IDC_RENAME_NAME), u"old.txt");
        SetText(dialog, IDC_RENAME_NAME, name);
        Command(dialog, IDOK);
        Finish();
        const auto boxes = MessageBoxesShown();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, u"Invalid filename specified.");
        // The type also carries the button bits, so the mask leaves just the icon to compare.
        EXPECT_EQ(boxes[0].type & MB_ICONMASK, MB_ICONSTOP);
        // A refusal must come before anything is queued for the server.
        harness.Run([](CTolvFTPDoc& doc) { EXPECT_EQ(doc.GetCommandCount(), 0); });
    }
    // After four refusals a valid name still goes through, so they left neither the document nor
    // the file changed.
    HWND dialog =
        Open([](CTolvFTPDoc& doc) { RunRenameCommand(doc, u"old.txt", nullptr); }, u"Rename");
    SetText(dialog, IDC_RENAME_NAME, u"new.txt");
    Command(dialog, IDOK);
    Finish();
    ASSERT_TRUE(harness.WaitFor(Idle));
    EXPECT_TRUE(std::filesystem::exists(server.Folder() + "/pub/new.txt"));
    // The old name must be gone as well, or a copy would pass for a rename.
    EXPECT_FALSE(std::filesystem::exists(server.Folder() + "/pub/old.txt"));
}

TEST_F(FileOpDialogsTest, ChmodOpensWithTheListedBitsAndProftpdChangesTheMode) {
    servers::ProFtpd server;
    ASSERT_TRUE(server.Started()) << server.LogText();
    server.WriteFile("pub/tool.sh", "x");
    // The file belongs to the server's users (uid 65534), who may change its mode.
    ASSERT_EQ(chown((server.Folder() + "/pub/tool.sh").c_str(), 65534, 65534), 0);
    Connect(server);
    FileItem item;
    item.name = u"tool.sh";
    // The first character is the file type. The three triples after it give the digits: rwx is
    // 4+2+1=7, r-x is 4+1=5 and --- is 0. The item is filled by hand, so the dialog's start does
    // not depend on how the server lists the file.
    item.permissions = u"-rwxr-x---";
    HWND dialog = Open([&](CTolvFTPDoc& doc) { RunChmodCommand(doc, item, nullptr); }, u"Chmod");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Text(dialog, IDC_CHMOD_OWNER_EDIT), u"7");
    // The digit boxes have ids two apart, because each box's spin control takes the id in between.
    EXPECT_EQ(Text(dialog, IDC_CHMOD_OWNER_EDIT + 2), u"5");
    EXPECT_EQ(Text(dialog, IDC_CHMOD_OWNER_EDIT + 4), u"0");
    // Nine checks in the order read, write, execute for owner, group and others, so 750 reads 111
    // 101 000.
    const bool expected[9] = {true, true, true, true, false, true, false, false, false};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(Checked(dialog, IDC_CHMOD_FIRST_CHECK + k), expected[k]) << k;
    Confirm(dialog);
    Finish();
    ASSERT_TRUE(harness.WaitFor(Idle));
    EXPECT_TRUE(harness.HistoryHas(">> SITE CHMOD 750 tool.sh")) << Narrow(harness.History());
    struct stat info {};
    ASSERT_EQ(stat((server.Folder() + "/pub/tool.sh").c_str(), &info), 0);
    // st_mode also holds the file type, which 0777 masks away. The expected 0750 is octal, like
    // the digits sent.
    EXPECT_EQ(info.st_mode & 0777, 0750u) << Narrow(harness.History());
}

TEST_F(FileOpDialogsTest, ChmodDigitsStayOctalAndTheChecksFollowThem) {
    // One action on one digit box and the state expected after it. An empty typed text is real
    // input that clears the box; a null pointer is what selects the spin.
    struct Step {
        int group;
        const char16_t* typed; // null: the spin with the delta
        int delta;
        const char16_t* shown;
        const char16_t* octal;
    };
    // The steps build on each other, starting from 750. Typing 12 leaves 2, giving 250, and
    // clearing the group box gives 200. A positive spin delta counts down, so 0 wraps to 7 and -1
    // brings it back to 0. A delta of -3 then lifts the owner from 2 to 5. The 9 is no octal
    // digit, so the box stays empty.
    const Step steps[] = {
        {0, u"12", 0, u"2", u"250"},   // one digit a box: no special bits
        {1, u"", 0, u"", u"200"},      // an emptied box counts as 0
        {2, nullptr, 1, u"7", u"207"}, // the spin runs round within 0 to 7
        {2, nullptr, -1, u"0", u"200"}, {0, nullptr, -3, u"5", u"500"}, {1, u"9", 0, u"", u"500"},
    };
    CString octal;
    // The dialog is run directly, without a command or a server. The lambda fills octal after
    // DoModal returns, so it can be read once Finish is done.
    HWND dialog = Open(
        [&](CTolvFTPDoc&) {
            CChmodDlg chmod;
            chmod.SetPermissions(u"-rwxr-x---");
            if (chmod.DoModal() == IDOK)
                octal = chmod.GetOctal();
        },
        u"Chmod");
    ASSERT_NE(dialog, nullptr);
    for (const Step& step : steps) {
        SCOPED_TRACE(Narrow(step.octal));
        const int edit = IDC_CHMOD_OWNER_EDIT + step.group * 2;
        if (step.typed)
            SetText(dialog, edit, step.typed);
        else
            Spin(dialog, edit + 1, step.delta);
        EXPECT_EQ(Text(dialog, edit), step.shown);
        // All nine checks are compared after each step, so a change that spills into another group
        // is noticed.
        for (int g = 0; g < 3; ++g) {
            // 4 >> bit gives 4, 2 and 1 for read, write and execute. Digit 5 thus expects checks 0
            // and 2 on and check 1 off.
            const int digit = step.octal[g] - u'0';
            for (int bit = 0; bit < 3; ++bit)
                EXPECT_EQ(Checked(dialog, IDC_CHMOD_FIRST_CHECK + g * 3 + bit),
                          (digit & (4 >> bit)) != 0);
        }
    }
    // A tapped box writes its group's digit.
    Tap(dialog, IDC_CHMOD_FIRST_CHECK + 8);
    // Check 8 is the last bit of the third group, worth 1, so the 0 left by the steps becomes 1.
    EXPECT_EQ(Text(dialog, IDC_CHMOD_OWNER_EDIT + 4), u"1");
    Confirm(dialog);
    Finish();
    // The group box is still empty here, yet the result has three digits: the empty box gives the
    // 0 in the middle.
    EXPECT_EQ(octal, u"501");
}

TEST_F(FileOpDialogsTest, CommandSendsTheTypedLineButNeverAnEmptyOne) {
    servers::PyFtpd server;
    ASSERT_TRUE(server.Started()) << server.LogText();
    Connect(server);
    for (const char16_t* line : {u"", u"   "}) {
        HWND dialog = Open([](CTolvFTPDoc& doc) { RunSendCommand(doc, nullptr); }, u"Command");
        ASSERT_NE(dialog, nullptr);
        SetText(dialog, IDC_COMMAND_TEXT, line);
        Confirm(dialog);
        Finish();
        // An empty queue does not prove silence, since a command already sent may have left it. No
        // awaited reply closes that gap.
        harness.Run([](CTolvFTPDoc& doc) {
            EXPECT_EQ(doc.GetCommandCount(), 0);
            EXPECT_FALSE(doc.IsAwaitingReply());
        });
    }
    HWND dialog = Open([](CTolvFTPDoc& doc) { RunSendCommand(doc, nullptr); }, u"Command");
    // The blank line confirmed before must not come back as the proposed text.
    EXPECT_EQ(Text(dialog, IDC_COMMAND_TEXT), u"");
    harness.Run(
        [&](CTolvFTPDoc&) { EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_COMMAND_NOTE))); });
    SetText(dialog, IDC_COMMAND_TEXT, u"NOOP");
    Confirm(dialog);
    Finish();
    ASSERT_TRUE(harness.WaitFor(Idle));
    EXPECT_TRUE(harness.HistoryHas(">> NOOP")) << Narrow(harness.History());
}

} // namespace
