// What the dialogs look like, and the input panel that their edit boxes raise.
#include "DialogFixture.h"

#include "ftp/client/ClientCommands.h"
#include "ftp/client/FileOpDialogs.h"
#include "ftp/client/MirrorDialogs.h"
#include "ftp/client/resources/FtpDialogs.h"
#include "ftp/engine/AddrBook.h"
#include "ftp/engine/PropertyMap.h"
#include "platform/gdi/GdiInternal.h"
#include "platform/shell/Shell.h"
#include "tests/support/GoldenImage.h"

namespace {

// SipGetInfo() needs cbSize set beforehand. The rest starts at zero, so a call that fills nothing
// in reads as a panel that is down.
DWORD PanelFlags() {
    SIPINFO info = {};
    info.cbSize = sizeof info;
    SipGetInfo(&info);
    return info.fdwFlags;
}

class DialogPicturesTest : public DialogFixture {
protected:
    // The dialog as the screen shows it, with the input panel down.
    void ExpectGolden(const std::string& name, HWND dialog) {
        // The panel would otherwise cover the lower part of the screen and show up in the picture.
        harness.Run([&](CTolvFTPDoc&) { SHSipPreference(dialog, SIP_FORCEDOWN); });
        // The area uncovered by the panel has to be repainted before the pixels are read.
        device.RunUntilIdle();
        RECT area{};
        std::vector<uint8_t> rgb;
        harness.Run([&](CTolvFTPDoc&) {
            // Only the dialog's own rectangle is read from the screen, and its width and height
            // are the size of the golden image.
            GetWindowRect(dialog, &area);
            ASSERT_TRUE(hh::gdi::ReadSurfaceRGB(*hh::gdi::Screen(), area, rgb));
        });
        hh::test::ExpectMatchesGolden(name, area.right - area.left, area.bottom - area.top, rgb);
    }
};

TEST_F(DialogPicturesTest, EditBoxesRaiseThePanelWithTheirWordCompletion) {
    // One dialog, the edit box to enter in it, and whether the panel should offer word completion
    // there.
    struct Case {
        std::function<void(CTolvFTPDoc&)> command;
        const char16_t* caption;
        int edit;
        bool completion;
    };
    const Case cases[] = {
        {[](CTolvFTPDoc& doc) { RunNewFolderCommand(doc, nullptr); }, u"New Folder",
         IDC_FOLDER_NAME, true},
        {[](CTolvFTPDoc& doc) { RunOpenSiteCommand(doc, nullptr); }, u"Open...", IDC_OPEN_PORT,
         true},
        {[](CTolvFTPDoc&) { CChmodDlg().DoModal(); }, u"Chmod", IDC_CHMOD_OWNER_EDIT + 2, false},
        {[](CTolvFTPDoc& doc) { RunSendCommand(doc, nullptr); }, u"Command", IDC_COMMAND_TEXT,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.caption));
        HWND dialog = Open(c.command, c.caption);
        ASSERT_NE(dialog, nullptr);
        harness.Run([&](CTolvFTPDoc&) {
            // The dialog may open with its edit box already focused. Moving the focus to Cancel
            // first makes the later SetFocus() a real change, which is what raises the panel.
            SetFocus(GetDlgItem(dialog, IDCANCEL));
            SHSipPreference(dialog, SIP_FORCEDOWN);
        });
        // Checked before the focus moves, so that a panel already up cannot pass for one raised by
        // the edit box.
        ASSERT_FALSE(PanelFlags() & SIPF_ON);
        harness.Run([&](CTolvFTPDoc&) { SetFocus(GetDlgItem(dialog, c.edit)); });
        device.RunUntilIdle();
        EXPECT_TRUE(PanelFlags() & SIPF_ON);
        // The flag is a negative one: completion is on when the bit is clear. For the Chmod box,
        // where completion is false, the bit must be set.
        EXPECT_EQ((PanelFlags() & SIPF_DISABLECOMPLETION) == 0, c.completion);
        // Leaving the box for a button lowers it, after the shell's short delay.
        harness.Run([&](CTolvFTPDoc&) { SetFocus(GetDlgItem(dialog, IDCANCEL)); });
        EXPECT_TRUE(harness.WaitFor([](CTolvFTPDoc&) { return !(PanelFlags() & SIPF_ON); }, 5000));
        Command(dialog, IDCANCEL);
        Finish();
    }
}

TEST_F(DialogPicturesTest, ConnectionDialogs) {
    harness.Run([](CTolvFTPDoc&) {
        SetSetting(u"DirectoryRemote", CString(u"/pub/"));
        // The site in the middle has no name, so the picture also covers how a nameless entry is
        // listed.
        for (const char16_t* name : {u"Home server", u"", u"Archive"}) {
            CSite site;
            site.SetString(u"Name", name);
            site.SetString(u"Address", u"ftp.example.org");
            theAddrBook.Add(site);
        }
    });
    HWND open = Open([](CTolvFTPDoc& doc) { RunOpenSiteCommand(doc, nullptr); }, u"Open...");
    ASSERT_NE(open, nullptr);
    // OK is disabled while the address is empty, so the text must go in before OK can take the
    // focus.
    SetText(open, IDC_OPEN_ADDRESS, u"ftp.example.org");
    // Focus on a button keeps an edit box's blinking caret out of the picture, which would
    // otherwise differ from run to run.
    harness.Run([&](CTolvFTPDoc&) { SetFocus(GetDlgItem(open, IDOK)); });
    ExpectGolden("ftp/open_dialog.png", open);
    Command(open, IDCANCEL);
    Finish();

    // The first dialog's step has been finished by now; the harness is free to begin the next
    // command.
    HWND book =
        Open([](CTolvFTPDoc& doc) { RunAddressBookCommand(doc, nullptr); }, u"Address Book");
    ASSERT_NE(book, nullptr);
    ExpectGolden("ftp/address_book_dialog.png", book);
    Command(book, IDCANCEL);
    Finish();
}

TEST_F(DialogPicturesTest, FileOperationDialogs) {
    HWND chmod = Open(
        [](CTolvFTPDoc&) {
            CChmodDlg dialog;
            // Set before DoModal(), so the dialog opens with it. The string gives the owner rwx,
            // the group r-x and others nothing, which is 750 in octal.
            dialog.SetPermissions(u"-rwxr-x---");
            dialog.DoModal();
        },
        u"Chmod");
    ASSERT_NE(chmod, nullptr);
    harness.Run([&](CTolvFTPDoc&) { SetFocus(GetDlgItem(chmod, IDCANCEL)); });
    ExpectGolden("ftp/chmod_dialog.png", chmod);
    Command(chmod, IDCANCEL);
    Finish();

    HWND command = Open([](CTolvFTPDoc& doc) { RunSendCommand(doc, nullptr); }, u"Command");
    ASSERT_NE(command, nullptr);
    // Fixed text, so the picture shows the box filled; the dialog is cancelled afterwards and the
    // command is not sent.
    SetText(command, IDC_COMMAND_TEXT, u"SITE HELP");
    harness.Run([&](CTolvFTPDoc&) { SetFocus(GetDlgItem(command, IDCANCEL)); });
    ExpectGolden("ftp/command_dialog.png", command);
    Command(command, IDCANCEL);
    Finish();
}

TEST_F(DialogPicturesTest, MirrorAndSettingsDialogs) {
    // Stored before either dialog opens, since both pictures depend on these values. MirrorSite 0
    // is the position of the single site added here, which has an address but no name.
    harness.Run([](CTolvFTPDoc&) {
        CSite site;
        site.SetString(u"Address", u"ftp.example.org");
        site.SetString(u"Directory", u"/pub/");
        theAddrBook.Add(site);
        SetSettingInt(u"MirrorSite", 0);
        SetSetting(u"MirrorFolder", CString(u"/pub/daily/"));
        SetSettingInt(u"MirrorTimer", 30);
        SetSettingInt(u"MirrorMode", 2);
        SetSetting(u"ThrottleState", CString(u"true"));
        SetSetting(u"ThrottleRate", CString(u"64"));
    });
    // Captured by reference, so it has to outlive the command's step, which ends at Finish(). The
    // test cancels the dialog and does not look at the request.
    CConnectRequest request;
    HWND mirror = Open([&](CTolvFTPDoc&) { RunMirrorSiteCommand(nullptr, request); }, u"Mirror");
    ASSERT_NE(mirror, nullptr);
    harness.Run([&](CTolvFTPDoc&) { SetFocus(GetDlgItem(mirror, IDCANCEL)); });
    ExpectGolden("ftp/mirror_dialog.png", mirror);
    Command(mirror, IDCANCEL);
    Finish();

    HWND advanced =
        Open([](CTolvFTPDoc&) { CAdvancedNetworkDlg().DoModal(); }, u"Advanced Network Settings");
    ASSERT_NE(advanced, nullptr);
    // As with the other pictures, the focus rests on Cancel so that no edit box shows a caret or
    // raises the panel.
    harness.Run([&](CTolvFTPDoc&) { SetFocus(GetDlgItem(advanced, IDCANCEL)); });
    ExpectGolden("ftp/advanced_network_dialog.png", advanced);
    Command(advanced, IDCANCEL);
    Finish();
}

} // namespace
