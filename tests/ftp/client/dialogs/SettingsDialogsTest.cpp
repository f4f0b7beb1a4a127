// The Mirror and Advanced Network dialogs and the option sheet's pages: what they open with,
// what their checks keep, and what OK stores and saves.
#include "DialogFixture.h"

#include "ftp/client/ClientCommands.h"
#include "ftp/client/MirrorDialogs.h"
#include "ftp/client/resources/FtpDialogs.h"
#include "ftp/engine/AddrBook.h"
#include "ftp/engine/PropertyMap.h"

namespace {

// A site with a login of its own, so the Mirror test can follow address, name and password into
// the connect request.
CSite Site(const char16_t* address, const char16_t* directory) {
    CSite site;
    site.SetString(u"Address", address);
    site.SetString(u"Username", u"bob");
    site.SetString(u"Password", u"secret");
    site.SetString(u"UseAnonLogin", u"false");
    site.SetString(u"Directory", directory);
    return site;
}

std::u16string SelectedText(DialogFixture& fixture, EngineHarness& harness, HWND dialog, int id) {
    (void)fixture;
    WCHAR text[100] = {};
    harness.Run([&](CTolvFTPDoc&) {
        HWND combo = GetDlgItem(dialog, id);
        const LRESULT item = SendMessageW(combo, CB_GETCURSEL, 0, 0);
        // Without a selection the combo box answers CB_ERR, which is negative. The buffer then
        // stays zeroed and the result is an empty text.
        if (item >= 0)
            SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(item),
                         reinterpret_cast<LPARAM>(text));
    });
    return text;
}

class SettingsDialogsTest : public DialogFixture {
protected:
    // The order matters: one.example becomes site 0 and two.example site 1. The Mirror list has
    // "Choose site" in front, so a list item is one above its site number.
    void AddSites() {
        harness.Run([](CTolvFTPDoc&) {
            theAddrBook.Add(Site(u"one.example", u"/one/"));
            theAddrBook.Add(Site(u"two.example", u"/two/"));
        });
    }
    std::u16string Selected(HWND dialog, int id) {
        return SelectedText(*this, harness, dialog, id);
    }
    void Choose(HWND dialog, int id, int item) {
        harness.Run([&](CTolvFTPDoc&) {
            HWND combo = GetDlgItem(dialog, id);
            // CB_SETCURSEL does not notify the parent by itself. The message below is sent by
            // hand, as it would follow a user's choice, so that the dialog reacts to the new site.
            SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(combo));
        });
    }
    // Types into a box and moves the focus away, which runs the box's check.
    void Enter(HWND dialog, int id, const std::u16string& text) {
        SetText(dialog, id, text);
        Notify(dialog, id, EN_KILLFOCUS);
    }
};

TEST_F(SettingsDialogsTest, MirrorOpensOnTheSavedChoiceAndKeepsRefusedValues) {
    AddSites();
    // A saved site number and what the dialog must make of it at opening.
    struct Case {
        int mirrorSite;
        const char16_t* shown;
        bool enabled;
    };
    // With two sites the valid numbers are 0 and 1. So 2 lies just past the end and -1 means no
    // site, and both open on "Choose site" with the other controls disabled.
    for (const Case& c : {Case{2, u"Choose site", false}, Case{-1, u"Choose site", false},
                          Case{1, u"two.example", true}}) {
        SCOPED_TRACE(c.mirrorSite);
        harness.Run([&](CTolvFTPDoc&) {
            SetSettingInt(u"MirrorSite", c.mirrorSite);
            SetSetting(u"MirrorFolder", CString(u"/kept/"));
            SetSettingInt(u"MirrorTimer", 15);
            // 7 is none of the modes; the dialog falls back to Skip, unlike the option sheet,
            // which falls back to rename.
            SetSettingInt(u"MirrorMode", 7);
        });
        CConnectRequest request;
        HWND dialog =
            Open([&](CTolvFTPDoc&) { RunMirrorSiteCommand(nullptr, request); }, u"Mirror");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Selected(dialog, IDC_MIRROR_SITE), c.shown);
        for (int id : {IDC_FOLDER_NAME, IDC_MIRROR_TIMER, IDC_MODE_OVERWRITE, IDC_MODE_RESUME,
                       IDC_MODE_SKIP})
            EXPECT_EQ(Enabled(dialog, id), c.enabled) << id;
        // The saved folder is shown at opening, over the site's.
        EXPECT_EQ(Text(dialog, IDC_FOLDER_NAME), u"/kept/");
        // Disabled boxes show their saved values too, so this holds in all three cases.
        EXPECT_EQ(Text(dialog, IDC_MIRROR_TIMER), u"15");
        EXPECT_TRUE(Checked(dialog, IDC_MODE_SKIP));
        Command(dialog, IDCANCEL);
        Finish();
    }

    // The dialog now starts on the first site, which makes the choice of the second a real change.
    // Folder, timer and mode still hold what the loop set.
    harness.Run([](CTolvFTPDoc&) { SetSettingInt(u"MirrorSite", 0); });
    CConnectRequest request;
    // The lambda writes start when the command returns, after the dialog has closed. Both
    // variables must therefore live past Finish and are read after it.
    BOOL start = FALSE;
    HWND dialog =
        Open([&](CTolvFTPDoc&) { start = RunMirrorSiteCommand(nullptr, request); }, u"Mirror");
    ASSERT_NE(dialog, nullptr);
    Choose(dialog, IDC_MIRROR_SITE, 2);
    // Choosing a site replaces the saved folder with the site's own, unlike at opening.
    EXPECT_EQ(Text(dialog, IDC_FOLDER_NAME), u"/two/");
    Enter(dialog, IDC_FOLDER_NAME, u"/a<b/");
    EXPECT_EQ(Text(dialog, IDC_FOLDER_NAME), u"/two/");
    Enter(dialog, IDC_FOLDER_NAME, u"/pub/./data/../files");
    // The dot is dropped, the two dots cancel data, and a closing slash is added.
    EXPECT_EQ(Text(dialog, IDC_FOLDER_NAME), u"/pub/files/");
    // Zero, a negative number and a word are refused alike, and the box returns to the 15 it
    // opened with.
    for (const char16_t* refused : {u"0", u"-4", u"soon"}) {
        Enter(dialog, IDC_MIRROR_TIMER, refused);
        EXPECT_EQ(Text(dialog, IDC_MIRROR_TIMER), u"15");
    }
    Enter(dialog, IDC_MIRROR_TIMER, u"5");
    Tap(dialog, IDC_MODE_RESUME);
    Confirm(dialog);
    Finish();
    ASSERT_TRUE(start);
    EXPECT_EQ(request.m_address, u"two.example");
    EXPECT_EQ(request.m_userName, u"bob");
    EXPECT_EQ(request.m_password, u"secret");
    EXPECT_EQ(request.m_remoteFolder, u"/pub/files/");
    EXPECT_EQ(request.m_localFolder, u"\\My Documents\\");
    // The timer box counts minutes and the request seconds: 5 * 60 = 300.
    EXPECT_EQ(request.m_mirrorInterval, 300);
    EXPECT_EQ(request.m_writeMode, 2);
    // List item 2 is saved as site number 1, without the "Choose site" line.
    EXPECT_EQ(Saved(u"MirrorSite"), u"1");
    EXPECT_EQ(Saved(u"MirrorFolder"), u"/pub/files/");
    EXPECT_EQ(Saved(u"MirrorTimer"), u"5");
    // Resume is 2 both in the request and in the settings.
    EXPECT_EQ(Saved(u"MirrorMode"), u"2");
}

TEST_F(SettingsDialogsTest, MirrorOkWithoutASiteSavesAndStartsNothing) {
    AddSites();
    harness.Run([](CTolvFTPDoc&) { SetSettingInt(u"MirrorSite", 0); });
    CConnectRequest request;
    // Starts as TRUE, so that the FALSE expected below must come from the command.
    BOOL start = TRUE;
    HWND dialog =
        Open([&](CTolvFTPDoc&) { start = RunMirrorSiteCommand(nullptr, request); }, u"Mirror");
    ASSERT_NE(dialog, nullptr);
    Choose(dialog, IDC_MIRROR_SITE, 0);
    EXPECT_FALSE(Enabled(dialog, IDC_FOLDER_NAME));
    Confirm(dialog);
    Finish();
    EXPECT_FALSE(start);
    // The "Choose site" line is item 0, which gives 0 - 1 = -1. OK thus saves the choice even
    // though no mirror starts.
    EXPECT_EQ(Saved(u"MirrorSite"), u"-1");
}

TEST_F(SettingsDialogsTest, AdvancedNetworkClampsTheRateAndChecksBeforeItStores) {
    harness.Run([](CTolvFTPDoc&) {
        SetSetting(u"ThrottleState", CString(u"false"));
        SetSetting(u"ThrottleRate", CString(u"64"));
    });
    // The dialog is run directly, as no command is needed to reach it.
    auto open = [&] {
        return Open(
            [](CTolvFTPDoc&) {
                CAdvancedNetworkDlg dialog;
                dialog.DoModal();
            },
            u"Advanced Network Settings");
    };
    HWND dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Checked(dialog, IDC_THROTTLE));
    EXPECT_EQ(Text(dialog, IDC_THROTTLE_RATE), u"64");
    // While throttling is off, the rate, its spin, the unit and the note are disabled; the tap
    // below brings the rate back.
    for (int id : {IDC_THROTTLE_RATE, IDC_THROTTLE_SPIN, IDC_THROTTLE_UNIT, IDC_THROTTLE_NOTE})
        EXPECT_FALSE(Enabled(dialog, id)) << id;
    Tap(dialog, IDC_THROTTLE);
    EXPECT_TRUE(Checked(dialog, IDC_THROTTLE));
    EXPECT_TRUE(Enabled(dialog, IDC_THROTTLE_RATE));
    struct Case {
        const char16_t* typed;
        const char16_t* shown;
    };
    // The rate is held within 1 to 9000 as soon as the text changes, with no loss of focus needed.
    // The last case leaves 250 in the box for the spin.
    for (const Case& c :
         {Case{u"0", u"1"}, Case{u"9001", u"9000"}, Case{u"9000", u"9000"}, Case{u"250", u"250"}}) {
        SetText(dialog, IDC_THROTTLE_RATE, c.typed);
        EXPECT_EQ(Text(dialog, IDC_THROTTLE_RATE), c.shown);
    }
    // A negative delta counts up: 250 + 5 = 255.
    Spin(dialog, IDC_THROTTLE_SPIN, -5);
    EXPECT_EQ(Text(dialog, IDC_THROTTLE_RATE), u"255");

    // An empty box is refused at OK before anything is stored.
    SetText(dialog, IDC_THROTTLE_RATE, u"");
    Confirm(dialog);
    // The refused OK must leave the dialog open, so the same window can be corrected and confirmed
    // below.
    harness.Run([&](CTolvFTPDoc&) { EXPECT_TRUE(IsWindow(dialog)); });
    EXPECT_EQ(Saved(u"ThrottleRate"), u"");
    // The throttle box is checked by now, yet the setting is still false: the rate is checked
    // before the state is stored.
    harness.Run([](CTolvFTPDoc&) { EXPECT_EQ(GetSetting(u"ThrottleState"), u"false"); });
    SetText(dialog, IDC_THROTTLE_RATE, u"128");
    Confirm(dialog);
    Finish();
    EXPECT_EQ(Saved(u"ThrottleRate"), u"128");
    EXPECT_EQ(Saved(u"ThrottleState"), u"true");
}

} // namespace
