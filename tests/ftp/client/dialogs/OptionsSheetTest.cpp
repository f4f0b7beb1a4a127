// The option sheet: each page opens with the settings, checks its boxes, and only the pages
// shown write at OK; the command then saves and the document follows SkipALLO.
#include "DialogFixture.h"

#include "ftp/client/ClientCommands.h"
#include "ftp/client/resources/FtpDialogs.h"
#include "ftp/engine/PropertyMap.h"
#include "platform/commctrl/CommonControls.h"

namespace {

// Gives each test the same known settings, then drives the sheet as a user would: pages are
// changed by tapping their tabs, and the tests compare what was saved after the sheet closed.
class OptionsSheetTest : public DialogFixture {
protected:
    void SetUp() override {
        // The base goes first, because the harness is used right after it.
        DialogFixture::SetUp();
        harness.Run([](CTolvFTPDoc& doc) {
            SetSetting(u"DefaultPassword", CString(u"me@home.example"));
            SetSetting(u"DirectoryRemote", CString(u"/pub/"));
            SetSetting(u"DirectoryLocal", CString(u"\\My Documents\\"));
            SetSetting(u"StartAddressBook", CString(u"false"));
            SetSetting(u"UseSystemIcons", CString(u"true"));
            SetSetting(u"DefaultResumeMode", CString(u"true"));
            SetSetting(u"DefaultHistoryColor", CString(u"3"));
            SetSetting(u"SkipALLO", CString(u"false"));
            // 7 matches none of the mode buttons. Left alone it must stay 7, while the Transfer
            // page shows it as rename and writes 0, so the saved value tells whether that page
            // wrote.
            SetSettingInt(u"WriteMode", 7);
            SetSetting(u"UseProxy", CString(u"false"));
            SetSetting(u"ProxyAddress", CString(u"proxy.example"));
            SetSetting(u"ProxyPort", CString(u"8021"));
            SetSettingInt(u"RasConnection", 2);
            SetSetting(u"RasDialOnStartup", CString(u"true"));
            SetSetting(u"RasCloseOnExit", CString(u"true"));
            // The document has a SkipALLO flag of its own beside the setting. Both start out
            // false, so a later change in the document must come from the command.
            doc.SetSkipAllo(FALSE);
        });
    }

    HWND OpenSheet() {
        return Open([](CTolvFTPDoc& doc) { RunSettingsCommand(doc, nullptr); }, u"Settings");
    }
    // The page the sheet shows.
    // The sheet's visible child of the class: the page shown ("Dialog"), or the tabs.
    HWND ShownChild(HWND sheet, const std::u16string& className) {
        // Several children can share a class, so visibility decides. The loop does not stop at a
        // match: the last visible one counts, and null comes back if there is none.
        HWND shown = nullptr;
        harness.Run([&](CTolvFTPDoc&) {
            for (HWND w = GetWindow(sheet, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
                WCHAR name[32] = {};
                GetClassNameW(w, name, 32);
                if (name == className && IsWindowVisible(w))
                    shown = w;
            }
        });
        return shown;
    }
    HWND Page(HWND sheet) { return ShownChild(sheet, u"Dialog"); }
    // Page must be asked again after this, since the window it gave before belongs to the page
    // that was left.
    void ShowPage(HWND sheet, int index) {
        HWND tabs = ShownChild(sheet, WC_TABCONTROL);
        RECT tab{};
        harness.Run([&](CTolvFTPDoc&) {
            // The rectangle comes back in the tab control's own coordinates, but the tap below
            // needs screen coordinates.
            SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(&tab));
            // A RECT is laid out as two points, hence the count of 2; the null target window means
            // the screen.
            MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&tab), 2);
        });
        // The middle of the tab is hit: one that runs from 40 to 100 on the screen is tapped at x
        // 70.
        device.Tap((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
        // The tap has to be worked off before a caller asks for the new page.
        device.RunUntilIdle();
    }
    // Setting the text does not by itself run the check of a folder box; the message for lost
    // focus does. Tests use SetText alone to leave a value unchecked until OK.
    void Enter(HWND page, int id, const std::u16string& text) {
        SetText(page, id, text);
        Notify(page, id, EN_KILLFOCUS);
    }
    // An entry is a subkey of RasBook, and its bare existence is enough, so the key is closed
    // without a value. The test calls this before it opens the sheet, so the list can pick the
    // entries up.
    static void AddDialUpEntries() {
        for (const char16_t* name : {u"My ISP", u"Office"}) {
            HKEY key = nullptr;
            RegCreateKeyExW(HKEY_CURRENT_USER, (std::u16string(u"Comm\\RasBook\\") + name).c_str(),
                            0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
            RegCloseKey(key);
        }
    }
};

TEST_F(OptionsSheetTest, OnlyTheGeneralPageShownWritesItsValues) {
    HWND sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    HWND general = Page(sheet);
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(Text(general, IDC_DEFAULT_PASSWORD), u"me@home.example");
    EXPECT_EQ(Text(general, IDC_REMOTE_FOLDER), u"/pub/");
    EXPECT_FALSE(Checked(general, IDC_START_ADDRESS_BOOK));
    EXPECT_TRUE(Checked(general, IDC_SYSTEM_ICONS));

    // A refused folder gives way to the previous one, which OK then stores.
    Enter(general, IDC_REMOTE_FOLDER, u"/a|b/");
    EXPECT_EQ(Text(general, IDC_REMOTE_FOLDER), u"/pub/");
    // No focus message follows for this box, so the reserved name is still in it later. That /pub/
    // is saved anyway shows that OK does not store it as typed.
    SetText(general, IDC_REMOTE_FOLDER, u"/con/");
    Enter(general, IDC_LOCAL_FOLDER, u"\\Storage Card\\.\\ftp");
    // The check tidies the path: the single dot segment is dropped and a closing backslash is
    // added.
    EXPECT_EQ(Text(general, IDC_LOCAL_FOLDER), u"\\Storage Card\\ftp\\");
    SetText(general, IDC_DEFAULT_PASSWORD, u"guest@example.com");
    Tap(general, IDC_START_ADDRESS_BOOK);
    Confirm(sheet);
    Finish();
    // WriteMode is the telling value: had the Transfer page written, 7 would have become 0.
    ExpectSaved({{u"DefaultPassword", u"guest@example.com"},
                 {u"DirectoryRemote", u"/pub/"},
                 {u"DirectoryLocal", u"\\Storage Card\\ftp\\"},
                 {u"StartAddressBook", u"true"},
                 {u"UseSystemIcons", u"true"},
                 // The Transfer and Connection pages were never shown.
                 {u"DefaultResumeMode", u"true"},
                 {u"DefaultHistoryColor", u"3"},
                 {u"WriteMode", u"7"},
                 {u"RasConnection", u"2"}});
}

TEST_F(OptionsSheetTest, TransferPageShowsRenameForAnUnknownModeAndSkipAlloReachesTheDocument) {
    HWND sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    // Tab 2 is the Transfer page and tab 1 the Connection page; the sheet opens on the General
    // page.
    ShowPage(sheet, 2);
    HWND transfer = Page(sheet);
    ASSERT_NE(transfer, nullptr);
    EXPECT_TRUE(Checked(transfer, IDC_MODE_RENAME));
    EXPECT_FALSE(Checked(transfer, IDC_SKIP_ALLO));
    // SetUp of this class sets neither of these two, so the boxes show what applies without it.
    EXPECT_TRUE(Checked(transfer, IDC_BINARY));
    EXPECT_TRUE(Checked(transfer, IDC_PASSIVE));
    Tap(transfer, IDC_SKIP_ALLO);
    Confirm(sheet);
    Finish();
    // Just one box was tapped, yet the page writes all its values once it has been shown. Mode 7
    // becomes 0, and the seeded resume mode and history color are replaced as well.
    ExpectSaved({{u"WriteMode", u"0"},
                 {u"SkipALLO", u"true"},
                 {u"DefaultResumeMode", u"false"},
                 {u"DefaultHistoryColor", u"0"},
                 {u"DefaultBinaryMode", u"true"}});
    harness.Run([](CTolvFTPDoc& doc) { EXPECT_TRUE(doc.IsSkipAllo()); });

    // The second round starts from the saved values and goes the other way, so that clearing the
    // flag is seen to reach the document too.
    sheet = OpenSheet();
    ShowPage(sheet, 2);
    transfer = Page(sheet);
    EXPECT_TRUE(Checked(transfer, IDC_SKIP_ALLO));
    Tap(transfer, IDC_SKIP_ALLO);
    Tap(transfer, IDC_MODE_RESUME);
    Confirm(sheet);
    Finish();
    EXPECT_EQ(Saved(u"WriteMode"), u"2");
    harness.Run([](CTolvFTPDoc& doc) { EXPECT_FALSE(doc.IsSkipAllo()); });
}

TEST_F(OptionsSheetTest, ConnectionPageKeepsTheEntryPositionAndTheValuesOfDisabledControls) {
    AddDialUpEntries();
    HWND sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    ShowPage(sheet, 1);
    HWND connection = Page(sheet);
    ASSERT_NE(connection, nullptr);
    WCHAR shown[32] = {};
    int count = 0;
    harness.Run([&](CTolvFTPDoc&) {
        HWND list = GetDlgItem(connection, IDC_RAS_ENTRY);
        count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
        // CB_GETLBTEXT copies without a length limit, so the buffer must have room for the longest
        // entry.
        SendMessageW(list, CB_GETLBTEXT,
                     static_cast<WPARAM>(SendMessageW(list, CB_GETCURSEL, 0, 0)),
                     reinterpret_cast<LPARAM>(shown));
    });
    // The two entries made above and the extra line "none".
    EXPECT_EQ(count, 3);
    EXPECT_EQ(std::u16string(shown), u"none");
    // Without a proxy the address is read-only, not disabled.
    EXPECT_TRUE(ReadOnly(connection, IDC_PROXY_ADDRESS));
    Tap(connection, IDC_USE_PROXY);
    EXPECT_FALSE(ReadOnly(connection, IDC_PROXY_ADDRESS));
    EXPECT_TRUE(Enabled(connection, IDC_RAS_ENTRY));
    // Dialing was set to on, so this tap turns it off. The controls that depend on it are
    // disabled, but the check in the close box stays.
    Tap(connection, IDC_RAS_DIAL);
    EXPECT_FALSE(Enabled(connection, IDC_RAS_ENTRY));
    EXPECT_FALSE(Enabled(connection, IDC_RAS_CLOSE));
    EXPECT_TRUE(Checked(connection, IDC_RAS_CLOSE));
    SetText(connection, IDC_PROXY_PORT, u"2121");
    Confirm(sheet);
    Finish();
    // Disabled controls keep their say: the entry position is still 2 and closing at exit still
    // true, although dialing is now off.
    ExpectSaved({{u"RasConnection", u"2"},
                 {u"RasDialOnStartup", u"false"},
                 {u"RasCloseOnExit", u"true"},
                 {u"UseProxy", u"true"},
                 {u"ProxyAddress", u"proxy.example"},
                 {u"ProxyPort", u"2121"}});
}

TEST_F(OptionsSheetTest, CancelChangesNothing) {
    HWND sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    SetText(Page(sheet), IDC_DEFAULT_PASSWORD, u"other@example.com");
    Command(sheet, IDCANCEL);
    Finish();
    // Saved gives an empty text for a value that was not written out. Together with the seed still
    // found by GetSetting, this shows that the edit reached neither the file nor the memory.
    EXPECT_EQ(Saved(u"DefaultPassword"), u"");
    harness.Run(
        [](CTolvFTPDoc&) { EXPECT_EQ(GetSetting(u"DefaultPassword"), u"me@home.example"); });
}

} // namespace
