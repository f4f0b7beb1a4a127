// Opening a connection as a new user does: the Open dialog typed and tapped, and the Address
// Book's sites, against real servers on 127.0.0.1.
#include "DialogFixture.h"
#include "ServerFixtures.h"

#include "ftp/client/ClientCommands.h"
#include "ftp/client/ConnectDialogs.h"
#include "ftp/client/resources/FtpDialogs.h"
#include "ftp/engine/AddrBook.h"
#include "ftp/engine/PropertyMap.h"

#include <filesystem>

namespace {

// Predicate for harness.WaitFor(). A document that is not connected also counts as settled, so a
// refused or dropped connection ends the wait too; the tests therefore check IsLoggedIn() again
// afterwards. The empty command queue and the idle check hold the wait until the login's own
// commands are through and the history can be read.
bool LoggedIn(CTolvFTPDoc& doc) {
    return !doc.IsConnected() || (doc.IsLoggedIn() && doc.GetCommandCount() == 0 && !doc.IsBusy());
}

// Every property goes in as text: the port as digits and the anonymous flag as "true" or "false".
// The port is a narrow string so that a server's port can be passed straight from
// std::to_string().
CSite Site(const char16_t* name, const char16_t* address, const std::string& port,
           const char16_t* user, const char16_t* password, const char16_t* anonymous) {
    CSite site;
    site.SetString(u"Name", name);
    site.SetString(u"Address", address);
    site.SetString(u"Port", Wide(port));
    site.SetString(u"Username", user);
    site.SetString(u"Password", password);
    site.SetString(u"UseAnonLogin", anonymous);
    return site;
}

// Null when the tree has no items, which lets the listing loop end before its first pass.
HTREEITEM Root(HWND tree) {
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
}

// Gives the next sibling, and null after the last one, which is what ends the listing loop.
HTREEITEM Next(HWND tree, HTREEITEM item) {
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
}

// TVGN_CARET moves the tree's real selection, not just a highlight, so the dialog then sees the
// item as the chosen one.
void Select(HWND tree, HTREEITEM item) {
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

class ConnectDialogsTest : public DialogFixture {};

TEST_F(ConnectDialogsTest, OpenTypedAndTappedLogsInAnonymouslyWithTheDefaultPassword) {
    // proftpd's "anonymous" is a user whose password is the one the settings give.
    servers::ProFtpd server;
    ASSERT_TRUE(server.Started()) << server.LogText();
    // The settings must be in place before the dialog opens, since it takes its starting values
    // from them; the "/" expected below comes from here.
    harness.Run([](CTolvFTPDoc&) {
        SetSetting(u"DefaultPassword", CString(servers::kAnonymousPassword));
        SetSetting(u"DirectoryRemote", CString(u"/"));
    });
    HWND dialog = Open([](CTolvFTPDoc& doc) { RunOpenSiteCommand(doc, nullptr); }, u"Open...");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Text(dialog, IDC_OPEN_PORT), u"21");
    EXPECT_EQ(Text(dialog, IDC_OPEN_DIRECTORY), u"/");
    EXPECT_TRUE(Checked(dialog, IDC_OPEN_ANONYMOUS));
    EXPECT_FALSE(Checked(dialog, IDC_OPEN_SAVE));
    for (int id : {IDC_OPEN_NAME, IDC_OPEN_PASSWORD, IDC_OPEN_ACCOUNT})
        EXPECT_TRUE(ReadOnly(dialog, id)) << id;
    EXPECT_FALSE(Enabled(dialog, IDOK));

    // The tap gives the address box the focus, which is where the typed keys then go. One
    // character typed and deleted again shows that OK follows the text both ways.
    Tap(dialog, IDC_OPEN_ADDRESS);
    device.Type(u"1");
    EXPECT_TRUE(Enabled(dialog, IDOK));
    device.Key(VK_BACK);
    device.RunUntilIdle();
    EXPECT_FALSE(Enabled(dialog, IDOK));
    device.Type(u"127.0.0.1");
    EXPECT_TRUE(Enabled(dialog, IDOK));
    // The server's port is known only at run time, so it replaces the default 21 here, set
    // directly instead of typed.
    SetText(dialog, IDC_OPEN_PORT, Wide(std::to_string(server.Port())).Text());

    // Unchecked and checked again: the boxes follow, and what they hold is not sent.
    Tap(dialog, IDC_OPEN_ANONYMOUS);
    EXPECT_FALSE(ReadOnly(dialog, IDC_OPEN_NAME));
    // With the box writable again, real keystrokes reach it; they leave "alice" behind for the
    // anonymous login to ignore.
    Tap(dialog, IDC_OPEN_NAME);
    device.Type(u"alice");
    SetText(dialog, IDC_OPEN_PASSWORD, u"wonderland");
    SetText(dialog, IDC_OPEN_ACCOUNT, u"acct");
    Tap(dialog, IDC_OPEN_ANONYMOUS);
    EXPECT_TRUE(Checked(dialog, IDC_OPEN_ANONYMOUS));
    EXPECT_TRUE(ReadOnly(dialog, IDC_OPEN_NAME));

    Tap(dialog, IDOK);
    Finish();
    // Finish() ends the command's step, but the login exchange carries on after it, so the history
    // is read only once the document has settled.
    ASSERT_TRUE(harness.WaitFor(LoggedIn)) << Narrow(harness.History());
    const std::string history = Narrow(harness.History());
    // "anonymous" here shows that the typed "alice" was dropped; the missing ACCT below shows the
    // same for the account.
    EXPECT_TRUE(harness.HistoryHas(">> USER anonymous")) << history;
    EXPECT_FALSE(harness.HistoryHas("ACCT")) << history;
    harness.Run([](CTolvFTPDoc& doc) { EXPECT_TRUE(doc.IsLoggedIn()); });
}

TEST_F(ConnectDialogsTest, CancelConnectsNothing) {
    HWND dialog = Open([](CTolvFTPDoc& doc) { RunOpenSiteCommand(doc, nullptr); }, u"Open...");
    ASSERT_NE(dialog, nullptr);
    // With an address filled in, the dialog has something to connect to, so it is the Cancel
    // button alone that is being tested.
    SetText(dialog, IDC_OPEN_ADDRESS, u"127.0.0.1");
    Tap(dialog, IDCANCEL);
    Finish();
    harness.Run([](CTolvFTPDoc& doc) { EXPECT_FALSE(doc.IsConnected()); });
}

TEST_F(ConnectDialogsTest, AddressBookListsTheSitesAndConnectsWithTheChosenOnesLogin) {
    servers::PyFtpd server;
    ASSERT_TRUE(server.Started()) << server.LogText();
    const std::string port = std::to_string(server.Port());
    // Both sites point at the same server and differ in their login, so the USER line in the
    // history tells which one was used. The second has no name on purpose.
    harness.Run([&](CTolvFTPDoc&) {
        theAddrBook.Add(Site(u"Anonymous", u"127.0.0.1", port, u"", u"", u"true"));
        theAddrBook.Add(Site(u"", u"127.0.0.1", port, u"alice", u"wonderland", u"false"));
    });
    HWND dialog =
        Open([](CTolvFTPDoc& doc) { RunAddressBookCommand(doc, nullptr); }, u"Address Book");
    ASSERT_NE(dialog, nullptr);
    std::vector<std::u16string> names;
    HWND tree = nullptr;
    harness.Run([&](CTolvFTPDoc&) {
        tree = GetDlgItem(dialog, IDC_SITE_TREE);
        for (HTREEITEM item = Root(tree); item != nullptr; item = Next(tree, item)) {
            // The buffer and cchTextMax must agree; 64 characters hold either label with room to
            // spare.
            WCHAR text[64] = {};
            TVITEMW record{};
            record.mask = TVIF_TEXT | TVIF_STATE;
            record.hItem = item;
            record.pszText = text;
            record.cchTextMax = 64;
            // Limits the returned state to the state image index, kept in bits 12 to 15. Index 1
            // is therefore 0x1000, the value each item is compared with.
            record.stateMask = TVIS_STATEIMAGEMASK;
            SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&record));
            names.emplace_back(text);
            EXPECT_EQ(record.state & TVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(1));
        }
    });
    // The items stand in the order they were added, and the nameless site is listed by its
    // address.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Anonymous", u"127.0.0.1"}));

    // Nothing chosen: Connect does nothing and the dialog stays.
    Command(dialog, IDOK);
    harness.Run([&](CTolvFTPDoc&) { EXPECT_TRUE(IsWindow(dialog)); });

    // The second item is the nameless site with alice's login.
    harness.Run([&](CTolvFTPDoc&) { Select(tree, Next(tree, Root(tree))); });
    Tap(dialog, IDOK);
    Finish();
    ASSERT_TRUE(harness.WaitFor(LoggedIn)) << Narrow(harness.History());
    EXPECT_TRUE(harness.HistoryHas(">> USER alice")) << Narrow(harness.History());
    harness.Run([](CTolvFTPDoc& doc) { EXPECT_TRUE(doc.IsLoggedIn()); });
}

TEST_F(ConnectDialogsTest, DeleteForgetsOrMovesTheMirroredSiteAndSavesBoth) {
    // Positions in the address book, counted from 0; a mirror of -1 means that no site is
    // mirrored.
    struct Case {
        int mirror;
        int deleted;
        int mirrorAfter;
    };
    // In turn: the mirrored site itself goes, so the mirror becomes -1; a site before it goes, so
    // 2 moves down to 1; a site after it goes, so 0 stays; and with no mirror, -1 stays.
    for (const Case& c : {Case{1, 1, -1}, Case{2, 0, 1}, Case{0, 2, 0}, Case{-1, 0, -1}}) {
        SCOPED_TRACE(testing::Message() << c.mirror << " " << c.deleted);
        // SetUp() runs once for the whole test, so each pass has to rebuild the three sites and
        // the mirror itself.
        harness.Run([&](CTolvFTPDoc&) {
            theAddrBook.RemoveAll();
            for (const char16_t* name : {u"one", u"two", u"three"})
                theAddrBook.Add(Site(name, u"127.0.0.1", "21", u"u", u"p", u"false"));
            SetSettingInt(u"MirrorSite", c.mirror);
        });
        HWND dialog =
            Open([](CTolvFTPDoc& doc) { RunAddressBookCommand(doc, nullptr); }, u"Address Book");
        ASSERT_NE(dialog, nullptr);
        harness.Run([&](CTolvFTPDoc&) {
            HWND tree = GetDlgItem(dialog, IDC_SITE_TREE);
            HTREEITEM item = Root(tree);
            // With three sites and at most two steps from the root, the item cannot run off the
            // end of the list.
            for (int i = 0; i < c.deleted; ++i)
                item = Next(tree, item);
            Select(tree, item);
        });
        Tap(dialog, IDC_DELETE_SITE);
        int count = 0;
        harness.Run([&](CTolvFTPDoc&) {
            count = static_cast<int>(
                SendMessageW(GetDlgItem(dialog, IDC_SITE_TREE), TVM_GETCOUNT, 0, 0));
            EXPECT_EQ(GetSettingInt(u"MirrorSite"), c.mirrorAfter);
        });
        EXPECT_EQ(count, 2);
        // The saved value is checked only where the deletion changes the setting: in the first two
        // cases, 1 >= 1 and 2 >= 0.
        if (c.mirror >= c.deleted && c.mirror >= 0) {
            EXPECT_EQ(Saved(u"MirrorSite"), Wide(std::to_string(c.mirrorAfter)).Text());
        }
        // Read into a separate book, so that the count comes from the file and not from
        // theAddrBook in memory. The dialog is still open, so the deletion was saved without
        // waiting for it to close.
        CAddrBook reread;
        harness.Run([&](CTolvFTPDoc&) { EXPECT_TRUE(LoadAddrBook(kAddrBookPath, reread)); });
        ASSERT_EQ(reread.GetSize(), 2);
        Tap(dialog, IDCANCEL);
        Finish();
    }
}

TEST_F(ConnectDialogsTest, AFailedSaveOfTheAddressBookIsReported) {
    harness.Run([](CTolvFTPDoc&) {
        for (const char16_t* name : {u"one", u"two"})
            theAddrBook.Add(Site(name, u"127.0.0.1", "21", u"u", u"p", u"false"));
        // This first save must come before the folder is made. It leaves a good file with two
        // sites, against which the failed save is measured.
        ASSERT_TRUE(SaveAddrBook(kAddrBookPath, theAddrBook));
        // The mirror points at the first site, the one deleted below, so it is expected to end at
        // -1.
        SetSettingInt(u"MirrorSite", 0);
        // The new file cannot be made where a folder of its name stands.
        ASSERT_TRUE(CreateDirectoryW((CString(kAddrBookPath) + u".new"), nullptr));
    });
    HWND dialog =
        Open([](CTolvFTPDoc& doc) { RunAddressBookCommand(doc, nullptr); }, u"Address Book");
    ASSERT_NE(dialog, nullptr);
    harness.Run([&](CTolvFTPDoc&) {
        HWND tree = GetDlgItem(dialog, IDC_SITE_TREE);
        Select(tree, Root(tree));
    });
    Tap(dialog, IDC_DELETE_SITE);
    const auto boxes = MessageBoxesShown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"The address book could not be saved.");
    // The settings were saved first, so the mirror forgot the site all the same.
    EXPECT_EQ(Saved(u"MirrorSite"), u"-1");
    CAddrBook reread;
    harness.Run([&](CTolvFTPDoc&) {
        EXPECT_TRUE(LoadAddrBook(kAddrBookPath, reread));
        // The device is shared and SetUp() deletes only the address book file, so a folder left
        // here would make saves fail in later tests.
        RemoveDirectoryW(CString(kAddrBookPath) + u".new");
    });
    // The failed save left the earlier file whole, with the deleted site still in it.
    EXPECT_EQ(reread.GetSize(), 2);
    Command(dialog, IDCANCEL);
    Finish();
}

TEST_F(ConnectDialogsTest, ADoubleTapOnASiteConnectsToIt) {
    harness.Run([](CTolvFTPDoc&) {
        SetSetting(u"DefaultPassword", CString(u"me@home.example"));
        theAddrBook.Add(Site(u"Home", u"home.example", "2121", u"bob", u"secret", u"false"));
        // This site carries bob's login as well as the anonymous flag, so the values checked at
        // the end show that the flag wins over the stored name and password.
        CSite anonymous = Site(u"Public", u"public.example", "21", u"bob", u"secret", u"true");
        anonymous.SetString(u"Directory", u"/pub/");
        theAddrBook.Add(anonymous);
    });
    // Declared outside the command because the dialog's step fills it by reference and runs on
    // until Finish().
    CConnectRequest request;
    HWND dialog = Open(
        [&](CTolvFTPDoc&) {
            // The dialog is run directly instead of through its command, so the request can be
            // inspected without any connection being made.
            CAddressBookDlg book;
            if (book.DoModal() == IDOK)
                request = book.m_request;
        },
        u"Address Book");
    ASSERT_NE(dialog, nullptr);
    harness.Run([&](CTolvFTPDoc&) {
        HWND tree = GetDlgItem(dialog, IDC_SITE_TREE);
        Select(tree, Next(tree, Root(tree)));
        // The tree reports a double tap to its parent with this notification; sending it by hand
        // needs no timing of two taps. The selection is made first because the header names only
        // the tree, not an item.
        NMHDR header{tree, static_cast<UINT_PTR>(IDC_SITE_TREE), NM_DBLCLK};
        SendMessageW(dialog, WM_NOTIFY, IDC_SITE_TREE, reinterpret_cast<LPARAM>(&header));
    });
    // Must come before the checks: the request is copied only after DoModal() has returned within
    // the step.
    Finish();
    EXPECT_EQ(request.m_address, u"public.example");
    EXPECT_EQ(request.m_port, u"21");
    EXPECT_EQ(request.m_userName, u"anonymous");
    EXPECT_EQ(request.m_password, u"me@home.example");
    EXPECT_EQ(request.m_account, u"");
    EXPECT_EQ(request.m_remoteFolder, u"/pub/");
}

} // namespace
