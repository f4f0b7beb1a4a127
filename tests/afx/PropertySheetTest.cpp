// Property sheets as the FTP client's option sheet uses them: three pages in order, the first
// shown; a page is made when it is first shown, and OK runs the OnOK of the pages made only.
#include "AfxTestSupport.h"
#include "WindowGolden.h"

#include "platform/user/WindowManager.h"

#include <string>

using afxtest::TheJournal;

namespace {

// Runs a small program whose whole life is one modal property sheet, and checks which pages are
// made, accepted or cancelled. The pages and the app write to the shared journal, so its entries
// give the exact order of events. Each case clears the journal, starts the program anew, taps some
// tabs, presses a button and compares the journal once the sheet has ended.
constexpr int IDC_FIELD = 1026;

void Note(const std::string& entry) {
    TheJournal().Add(entry);
}

std::shared_ptr<hh::ResourceSet> SheetResources() {
    auto resources = std::make_shared<hh::ResourceSet>();
    resources->AddString(AFX_IDS_APP_TITLE, u"Sheets");
    struct Page {
        UINT id;
        const char16_t* caption;
    };
    // The ids must match those given to the pages in InitInstance. The order here sets nothing, as
    // the tabs follow the AddPage calls.
    for (Page page : {Page{142, u"General"}, Page{144, u"Connection"}, Page{143, u"Transfer"}})
        AfxAddDialogTemplate(*resources, {.id = page.id,
                                          .caption = page.caption,
                                          .cx = 140,
                                          .cy = 120,
                                          .style = WS_CHILD,
                                          .fontFace = u"Tahoma",
                                          .items = {{u"EDIT", IDC_FIELD, u"", 10, 10, 100, 12,
                                                     WS_VISIBLE | WS_BORDER | WS_TABSTOP}}});
    return resources;
}

// A page that loads its field when made and notes what the sheet asks of it.
class CNotingPage : public CPropertyPage {
public:
    CNotingPage(UINT id, std::string name) : CPropertyPage(id), m_name(std::move(name)) {}

protected:
    BOOL OnInitDialog() override {
        // Noted before the base call, which loads the field through DoDataExchange.
        Note(m_name + " made");
        return CPropertyPage::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, IDC_FIELD, m_field); }
    // The length shows that the field's text is still there: "abc" gives "General OK 3". A page
    // that was not made would leave no such entry.
    void OnOK() override { Note(m_name + " OK " + std::to_string(m_field.GetLength())); }
    void OnCancel() override { Note(m_name + " cancel"); }

    std::string m_name;
    CString m_field = u"abc";
};

class CSheetApp : public CWinApp {
public:
    BOOL InitInstance() override {
        CNotingPage general(142, "General");
        CNotingPage connection(144, "Connection");
        CNotingPage transfer(143, "Transfer");
        // The sheet is given pointers to the pages, so they are declared before it and stay alive
        // until DoModal has returned.
        CPropertySheet sheet(u"Settings");
        sheet.AddPage(&general);
        sheet.AddPage(&connection);
        sheet.AddPage(&transfer);
        Note("sheet ended " + std::to_string(sheet.DoModal()));
        // DoModal has already run the sheet's own message loop. FALSE ends the program without
        // entering the main one, which is what Ended waits for.
        return FALSE;
    }
};

class PropertySheetTest : public afxtest::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        hh::RegisterProgram({u"sheet.exe", HH_PROGRAM_ENTRY(CSheetApp), SheetResources()});
        ASSERT_TRUE(hh::InstallProgram(u"\\Windows\\sheet.exe"));
    }
    // The index counts tabs in AddPage order from 0, so 2 is Transfer although its id is 143. The
    // tab control is found by class among the sheet's direct children.
    static void TapTab(HWND sheet, int index) {
        HWND tabs = nullptr;
        for (HWND w = GetWindow(sheet, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
            WCHAR name[32] = {};
            GetClassNameW(w, name, 32);
            if (std::u16string(name) == WC_TABCONTROL)
                tabs = w;
        }
        ASSERT_NE(tabs, nullptr);
        RECT r{};
        SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&r));
        // The item's rectangle is in the tab control's client coordinates while the stylus works
        // in screen coordinates, so the middle is converted before the tap.
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(tabs, &p);
        hh::InjectStylus(hh::StylusKind::Down, p);
        hh::InjectStylus(hh::StylusKind::Up, p);
        ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000));
    }
};

TEST_F(PropertySheetTest, OkRunsOnlyThePagesThatWereShown) {
    struct Case {
        std::vector<int> visits;
        UINT button;
        std::vector<std::string> expected;
    };
    // A sheet ended by OK answers IDOK, which is 1, and one ended by Cancel answers IDCANCEL,
    // which is 2. Pages left out of visits must not appear in expected.
    const Case cases[] = {
        {{}, IDOK, {"General made", "General OK 3", "sheet ended 1"}},
        {{2},
         IDOK,
         {"General made", "Transfer made", "General OK 3", "Transfer OK 3", "sheet ended 1"}},
        {{1},
         IDCANCEL,
         {"General made", "Connection made", "General cancel", "Connection cancel",
          "sheet ended 2"}},
    };
    for (const auto& c : cases) {
        TheJournal().Clear();
        auto program = Start(u"\\Windows\\sheet.exe");
        HWND sheet = afxtest::WaitForWindow(u"Dialog", u"Settings");
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(afxtest::WaitUntil([&] { return IsWindowVisible(sheet) != FALSE; }));
        ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000));
        for (int page : c.visits)
            TapTab(sheet, page);
        if (c.visits == std::vector<int>{2})
            afxtest::ExpectWindowGolden("afx/property_sheet_transfer.png", sheet);
        // Posted rather than sent, so the test does not wait inside the sheet's handler.
        PostMessageW(sheet, WM_COMMAND, c.button, 0);
        // The app notes "sheet ended" last, so once it is the newest entry the journal is
        // complete. The empty check must come first, because back() needs an entry.
        ASSERT_TRUE(afxtest::WaitUntil([&] {
            return !TheJournal().Entries().empty() &&
                   TheJournal().Entries().back().rfind("sheet ended", 0) == 0;
        }));
        EXPECT_EQ(TheJournal().Entries(), c.expected);
        EXPECT_TRUE(Ended(program));
    }
}

} // namespace
