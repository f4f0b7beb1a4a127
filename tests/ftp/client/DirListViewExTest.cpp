// The pane base: taps in both selection modes, taps while the document is busy, the
// tap-and-hold menu, the selection accessors, the entries' type texts and icons, and the panes
// of the document.
#include "PaneTestSupport.h"

#include "ftp/client/CmdStateProbe.h"
#include "ftp/client/FileTypeCache.h"
#include "ftp/client/LocalListView.h"
#include "ftp/client/RemoteListView.h"
#include "ftp/client/TolvFTPDoc.h"
#include "platform/shell/Gesture.h"
#include "platform/user/MessageBox.h"
#include "tests/ftp/client/DocumentFrame.h"
#include "tests/support/MenuWindows.h"

#include <gtest/gtest.h>

#include <mutex>

using namespace testing_panes;

namespace {

// The names table holds seven entries, so count may be at most 7. The names ascend and the dates
// are all 1000, so in a pane sorted by name row i shows entry i, and its size is i as well.
std::vector<EntrySpec> Rows(int count) {
    static const char16_t* const names[] = {u"a0", u"a1", u"a2", u"a3", u"a4", u"a5", u"a6"};
    std::vector<EntrySpec> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({names[i], FILE_ITEM_FILE, static_cast<ULONGLONG>(i), 1000});
    return rows;
}

TEST_F(PaneTest, MultiSelectTapsToggleRowsAndShiftAddsTheRangeFromTheAnchor) {
    MakePane(Rows(7));
    // The standard mode: a tap selects only the tapped row.
    Select({0, 1});
    Tap(RowPoint(3));
    EXPECT_EQ(Selected(), std::vector<int>{3});

    ui_->Run([&] { pane_->SetMultiSelect(TRUE); });
    Tap(RowPoint(0));
    EXPECT_EQ(Selected(), (std::vector<int>{0, 3}));
    Tap(RowPoint(3));
    EXPECT_EQ(Selected(), std::vector<int>{0});
    Tap(RowPoint(2));
    EXPECT_EQ(Selected(), (std::vector<int>{0, 2}));
    EXPECT_EQ(Focused(), 2);
    // Shift adds the rows from the anchor (the selected row with the focus) to the tapped one.
    hh::SetKeyHeld(VK_SHIFT, true);
    // Row 2 has both the focus and the selection, so it is the anchor and rows 3, 4 and 5 are
    // added. Row 0 lies outside the range and stays selected.
    Tap(RowPoint(5));
    hh::SetKeyHeld(VK_SHIFT, false);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 2, 3, 4, 5}));
    EXPECT_EQ(Focused(), 5);
    EXPECT_EQ(ui_->Get([&] { return List().GetSelectionMark(); }), 5);
    Tap(RowPoint(3));
    EXPECT_EQ(Selected(), (std::vector<int>{0, 2, 4, 5}));
    // Without an anchor Shift only toggles the tapped row.
    Tap(RowPoint(3));
    // Together with the tap before it, this one selects row 3 and clears it again. That leaves the
    // focus on an unselected row, so there is no anchor.
    Tap(RowPoint(3));
    EXPECT_EQ(Focused(), 3);
    hh::SetKeyHeld(VK_SHIFT, true);
    // A range from row 3 to row 6 would have brought row 3 back. Only 6 is added to 0, 2, 4 and 5,
    // which shows that the focus alone does not make an anchor.
    Tap(RowPoint(6));
    hh::SetKeyHeld(VK_SHIFT, false);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 2, 4, 5, 6}));
    // Beside the rows the standard handling clears the selection.
    Tap(POINT{40, 140});
    EXPECT_TRUE(Selected().empty());
}

// The document is made on the UI thread and handed to the pane, because the running transfer is
// set on the document and the pane has to react to it. The selection has to stay at row 1 in both
// modes while the tap point still follows the stylus.
TEST_F(PaneTest, ATapWhileTheDocumentIsBusyOnlyMovesTheTapPoint) {
    auto doc = ui_->Get([] { return new CTolvFTPDoc; });
    MakePane(Rows(4), FALSE, doc);
    Select({1});
    ui_->Run([&] { doc->SetTransferRunning(TRUE); });
    for (BOOL multiSelect : {FALSE, TRUE}) {
        ui_->Run([&] { pane_->SetMultiSelect(multiSelect); });
        // x is 50 in the first pass and 51 in the second, so a tap point left over from the first
        // pass cannot satisfy the second check.
        const POINT at = RowPoint(3, 50 + multiSelect);
        Tap(at);
        EXPECT_EQ(Selected(), std::vector<int>{1});
        EXPECT_EQ(pane_->GetTapPoint(), CPoint(at));
    }
    // Nor does a double tap.
    const POINT twice = RowPoint(2);
    // The two presses hit the same point with no clock step between them in this loop, which is
    // what makes them a double tap.
    for (int i = 0; i < 2; ++i) {
        Stylus(hh::StylusKind::Down, pane_->GetSafeHwnd(), twice);
        Stylus(hh::StylusKind::Up, pane_->GetSafeHwnd(), twice);
        Idle();
    }
    EXPECT_EQ(Selected(), std::vector<int>{1});
    // Moving the clock on keeps the next tap from being joined to the earlier ones as another
    // double tap.
    ASSERT_TRUE(hh::StepClock(1000, 500));
    ui_->Run([&] { doc->SetTransferRunning(FALSE); });
    // Multi-select is still on from the last pass of the loop, so this tap adds row 3 to row 1
    // instead of replacing it.
    Tap(RowPoint(3));
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
    // The pane's window goes before the document it was made with, and both go on the UI thread
    // that created them.
    ui_->Run([&] {
        pane_->DestroyWindow();
        delete doc;
    });
}

// Each item as "text id", a pop-up's items indented, a separator as "-".
void DescribeMenu(HMENU menu, const std::string& indent, std::vector<std::string>& out) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        WCHAR text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        const std::u16string wide(text);
        // Each UTF-16 unit is cut down to one char, so the result is exact only for ASCII texts,
        // which the expected menu texts are.
        const std::string narrow(wide.begin(), wide.end());
        // The pop-up test has to come before the separator test. For a pop-up, GetMenuState puts
        // the item count in the high byte, so a pop-up of 8 items gives 0x0800, the same bit as
        // MF_SEPARATOR, and would be listed as "-".
        if (HMENU inner = GetSubMenu(menu, i)) {
            out.push_back(indent + narrow);
            DescribeMenu(inner, indent + "  ", out);
        } else if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) {
            out.push_back(indent + "-");
        } else {
            out.push_back(indent + narrow + " " + std::to_string(GetMenuItemID(menu, i)));
        }
    }
}

// Each pass holds the stylus down past the hold delay, compares the menu's place and its full
// content, then closes it. The selection is not reset between the passes, so the second one starts
// with row 2 selected.
TEST_F(PaneTest, TapAndHoldOpensTheContextMenuAtTheTapPoint) {
    MakePane(Rows(5));
    const std::vector<std::string> items = {"Send... 32777",
                                            "Receive... 32776",
                                            "-",
                                            "View",
                                            "  Remote 32787",
                                            "  Local 32788",
                                            "  History 32789",
                                            "Refresh 32790",
                                            "-",
                                            "File",
                                            "  New Folder... 32784",
                                            "  Rename... 32785",
                                            "  Chmod... 32806",
                                            "  Delete file(s) 32786",
                                            "-",
                                            "Select All 32791",
                                            "Invert Selection 32792",
                                            "Select None 32793"};
    for (BOOL multiSelect : {FALSE, TRUE}) {
        ui_->Run([&] { pane_->SetMultiSelect(multiSelect); });
        // Cleared so that the check further down cannot pass on the menu of the previous pass.
        main_->shownMenu = nullptr;
        const POINT at = RowPoint(2, 30 + 10 * multiSelect);
        Stylus(hh::StylusKind::Down, pane_->GetSafeHwnd(), at);
        Idle();
        ASSERT_TRUE(hh::StepClock(kHoldDelayMs + 20, 10));
        Idle();
        const auto menus = hh::test::OpenMenuWindows();
        ASSERT_EQ(menus.size(), 1u) << multiSelect;
        // GetWindowRect answers in screen coordinates while the tap point is relative to the pane,
        // so the point is converted before the corners are compared.
        POINT screen = at;
        ClientToScreen(pane_->GetSafeHwnd(), &screen);
        RECT placed{};
        GetWindowRect(menus[0], &placed);
        EXPECT_EQ(placed.left, screen.x);
        EXPECT_EQ(placed.top, screen.y);
        ASSERT_NE(main_->shownMenu.load(), nullptr);
        std::vector<std::string> shown;
        DescribeMenu(main_->shownMenu, "", shown);
        EXPECT_EQ(shown, items);
        // The lift and a tap beside the menu close it without a command.
        hh::InjectStylus(hh::StylusKind::Up, POINT{235, 315});
        Idle();
        // The loop stops as soon as no menu window is left. The limit of three taps makes a menu
        // that stays open fail the check below instead of hanging the test.
        for (int i = 0; i < 3 && !hh::test::OpenMenuWindows().empty(); ++i) {
            hh::InjectStylus(hh::StylusKind::Down, POINT{235, 315});
            hh::InjectStylus(hh::StylusKind::Up, POINT{235, 315});
            Idle();
        }
        EXPECT_TRUE(hh::test::OpenMenuWindows().empty());
        EXPECT_TRUE(main_->commands.empty());
        // The press selected the row (a multi-select press toggled it back off).
        EXPECT_EQ(Selected(), multiSelect ? std::vector<int>{} : std::vector<int>{2});
        ASSERT_TRUE(hh::StepClock(1000, 500));
    }
}

TEST_F(PaneTest, AMenuThatCannotBeLoadedIsReportedAndNothingOpens) {
    MakePane(Rows(3));
    std::mutex mutex;
    std::vector<hh::user::MessageBoxRecord> boxes;
    // Records that already carry an answer are skipped, so a box is counted only by a record with
    // answer 0; one with IDOK, which is 1, is left out. The mutex guards the list because the
    // listener may run on a different thread from the test body.
    hh::user::SetMessageBoxListener([&](const hh::user::MessageBoxRecord& record) {
        std::lock_guard lock(mutex);
        if (record.answer == 0)
            boxes.push_back(record);
    });
    hh::user::SetMessageBoxAnswerer([](const hh::user::MessageBoxRecord&) { return IDOK; });
    // A module with an empty resource set becomes the resource module, so loading the context menu
    // finds nothing.
    auto empty = hh::CreateModule(u"\\Windows\\empty.exe", std::make_shared<hh::ResourceSet>());
    ui_->Run([&] { AfxSetResourceHandle(empty->handle); });
    Stylus(hh::StylusKind::Down, pane_->GetSafeHwnd(), RowPoint(1));
    Idle();
    ASSERT_TRUE(hh::StepClock(kHoldDelayMs + 20, 10));
    Idle();
    Stylus(hh::StylusKind::Up, pane_->GetSafeHwnd(), RowPoint(1));
    Idle();
    // The listener refers to the local mutex and list, so it has to be taken out before they go
    // out of scope.
    hh::user::SetMessageBoxListener(nullptr);
    hh::user::SetMessageBoxAnswerer(nullptr);
    ui_->Run([&] { AfxSetResourceHandle(module_->handle); });
    std::lock_guard lock(mutex);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"Failed to load context menu!");
    EXPECT_EQ(boxes[0].icon, MB_ICONSTOP);
    EXPECT_TRUE(hh::test::OpenMenuWindows().empty());
    EXPECT_EQ(main_->shownMenu.load(), nullptr);
}

// The index these accessors take counts selected rows, not list rows: with rows 0 and 2 selected,
// index 0 is pub and index 1 is zeta in row 2.
TEST_F(PaneTest, TheSelectionAccessorsCountSelectedRowsInRowOrder) {
    MakePane({{u"readme", FILE_ITEM_FILE, 120, 5, u"-rw-r--r--"},
              {u"pub", FILE_ITEM_FOLDER, 512, 5, u"drwxr-xr-x"},
              {u"zeta", FILE_ITEM_LINK, 7, 5, u"lrwxrwxrwx"}});
    // Rows: pub, readme, zeta.
    Select({2, 0});
    ui_->Run([&] {
        EXPECT_EQ(pane_->GetSelectedCount(), 2u);
        EXPECT_EQ(pane_->GetSelectedItemName(0), CString(u"pub"));
        EXPECT_EQ(pane_->GetSelectedItemType(0), FILE_ITEM_FOLDER);
        EXPECT_EQ(pane_->GetSelectedItemName(1), CString(u"zeta"));
        EXPECT_EQ(pane_->GetSelectedItemType(1), FILE_ITEM_LINK);
        EXPECT_EQ(pane_->GetSelectedItemSize(1), 7u);
        EXPECT_EQ(pane_->GetSelectedItemPermissions(1), CString(u"lrwxrwxrwx"));
        // Past the selection: the neutral answers.
        EXPECT_EQ(pane_->GetSelectedItemName(2), CString());
        EXPECT_EQ(pane_->GetSelectedItemType(2), FILE_ITEM_FILE);
        EXPECT_EQ(pane_->GetSelectedItemSize(2), 0u);
        EXPECT_EQ(pane_->GetSelectedItemPermissions(-1), CString());
        EXPECT_EQ(pane_->FindItemByName(CString(u"readme")), 1);
        EXPECT_EQ(pane_->FindItemByName(CString(u"README")), -1);
        EXPECT_EQ(pane_->GetEntrySize(1), 120u);
        EXPECT_EQ(pane_->GetEntrySize(-1), 0u);
        // An index at or past the entry count reads nothing outside the entries.
        EXPECT_EQ(pane_->GetEntrySize(3), 0u);
        EXPECT_EQ(pane_->GetEntrySize(1000000), 0u);
        pane_->ClearList();
        EXPECT_EQ(List().GetItemCount(), 0);
        EXPECT_EQ(pane_->GetEntryCount(), 0);
        EXPECT_EQ(pane_->GetSelectedItemName(0), CString());
    });
}

// The pane stays empty: FillItemInfo works on the entry it is given, which needs no row in the
// list.
TEST_F(PaneTest, EntriesGetBuiltInTypeTextsAndIconsOrTheFileTypeCaches) {
    MakePane({});
    const time32_t march5 = CTime(2004, 3, 5, 9, 7, 0).GetTime();
    struct InfoCase {
        BYTE type;
        const char16_t* text;
        int icon;
    };
    const InfoCase cases[] = {{FILE_ITEM_FILE, u"File", ICON_FILE},
                              {FILE_ITEM_FOLDER, u"Folder", ICON_FOLDER},
                              {FILE_ITEM_LINK, u"Link", ICON_LINK}};
    ui_->Run([&] {
        for (const InfoCase& c : cases) {
            FileItem entry = MakeEntry({u"name.txt", c.type, 1, march5});
            pane_->FillItemInfo(entry);
            EXPECT_EQ(entry.typeText.Text(), c.text);
            EXPECT_EQ(entry.iconIndex, c.icon);
            EXPECT_EQ(entry.dateText, CString(u"Mar 05 2004  09:07"));
        }
        // With system icons the cache answers, telling files from folders.
        CFileTypeCache cache;
        cache.Create(0, FALSE);
        pane_->SetFileTypeCache(&cache);
        pane_->SetUseSystemIcons(TRUE);
        for (const InfoCase& c : cases) {
            FileItem entry = MakeEntry({u"notes.txt", c.type, 1, march5});
            pane_->FillItemInfo(entry);
            CString expectedText;
            int expectedIcon = -1;
            // A second cache supplies the expected text without touching the pane's. Only the text
            // is compared; an icon index belongs to the image list of its own cache, so the
            // entry's icon just has to be zero or more.
            CFileTypeCache reference;
            reference.Create(0, FALSE);
            // Only a folder passes FALSE as the last argument, so a link is looked up as a file.
            reference.GetTypeInfo(u"notes.txt", expectedText, expectedIcon,
                                  c.type != FILE_ITEM_FOLDER);
            EXPECT_EQ(entry.typeText, expectedText);
            EXPECT_GE(entry.iconIndex, 0);
        }
        // The cache is a local of this lambda, so the pane has to drop its pointer before the
        // cache is destroyed.
        pane_->SetFileTypeCache(nullptr);
    });
}

TEST_F(PaneTest, PanesStartAtTheirRootWithTheirSeparator) {
    for (BOOL local : {TRUE, FALSE}) {
        MakePane({}, local);
        ui_->Run([&] {
            EXPECT_EQ(pane_->GetCurrentPath(), CString(local ? u"\\" : u"/"));
            EXPECT_EQ(pane_->GetHistoryIndex(), -1);
            EXPECT_FALSE(pane_->CanGoBack());
            EXPECT_FALSE(pane_->CanGoForward());
            // The first push moves the index from -1 to 0 and the second to 1, so there is one
            // step back. Setting index 0 then leaves a step forward and none back.
            pane_->PushHistory(CString(u"/a/"));
            pane_->PushHistory(CString(u"/b/"));
            EXPECT_TRUE(pane_->CanGoBack());
            pane_->SetHistoryIndex(0);
            EXPECT_TRUE(pane_->CanGoForward());
            EXPECT_FALSE(pane_->CanGoBack());
            EXPECT_TRUE(pane_->IsSortHeaderAttached());
            EXPECT_NE(List().GetImageList(LVSIL_SMALL), nullptr);
            EXPECT_EQ(List().GetImageList(LVSIL_SMALL)->GetImageCount(), 5);
            pane_->DestroyWindow();
        });
    }
}

TEST_F(PaneTest, TheDocumentsFilePanesAreListWindowsUnderTheFrame) {
    ui_->Run([] {
        // Locals are destroyed in reverse order, so the frame closes its windows while the
        // document still exists. Swapping these two declarations would destroy the document first.
        CTolvFTPDoc doc;
        ftptest::DocumentFrame frame;
        ASSERT_TRUE(frame.Open(doc));
        CDirListViewEx* panes[] = {doc.GetRemoteView(), doc.GetLocalView()};
        const UINT ids[] = {kRemotePaneId, kLocalPaneId};
        for (int i = 0; i < 2; ++i) {
            HWND window = panes[i]->GetSafeHwnd();
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(GetParent(window), frame.Frame()->GetSafeHwnd());
            EXPECT_EQ(static_cast<UINT>(GetDlgCtrlID(window)), ids[i]);
            WCHAR name[32] = {};
            GetClassNameW(window, name, 32);
            EXPECT_EQ(std::u16string(name), u"SysListView32");
            EXPECT_TRUE(panes[i]->GetStyle() & LVS_OWNERDATA);
            EXPECT_EQ(panes[i]->GetListCtrl().GetHeaderCtrl()->GetItemCount(), 4);
        }
        EXPECT_EQ(doc.GetRemoteView()->GetCurrentPath(), CString(u"/"));
        EXPECT_FALSE(doc.GetRemoteView()->IsLocal());
        EXPECT_EQ(doc.GetLocalView()->GetCurrentPath(), CString(u"\\"));
        EXPECT_TRUE(doc.GetLocalView()->IsLocal());
    });
}

// A window that answers command 100: enabled, checked, with a text.
class CAnsweringWnd : public CWnd {
public:
    int executed = 0;

protected:
    void OnUpdateGo(CCmdUI* ui) {
        ui->Enable(TRUE);
        ui->SetCheck(1);
        ui->SetText(u"Go");
    }
    void OnGo() { ++executed; }
    DECLARE_MESSAGE_MAP()
};

// Only command 100 has entries here, which makes 200 the command that the target does not answer.
BEGIN_MESSAGE_MAP(CAnsweringWnd, CWnd)
ON_UPDATE_COMMAND_UI(100, OnUpdateGo)
ON_COMMAND(100, OnGo)
END_MESSAGE_MAP()

TEST_F(PaneTest, AProbeAsksTheTargetsUpdateHandlerAndSendsTheCommand) {
    ui_->Run([] {
        CAnsweringWnd target;
        ASSERT_TRUE(target.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        CCmdStateProbe answered(100, &target);
        EXPECT_TRUE(answered.IsEnabled());
        EXPECT_EQ(answered.IsChecked(), 1);
        // OnUpdateGo calls SetCheck and not SetRadio, yet the probe reports the radio state as set
        // too.
        EXPECT_TRUE(answered.IsRadioSet());
        EXPECT_EQ(answered.GetText(), CString(u"Go"));
        // The count is checked right after, with no messages pumped in between, so Execute has to
        // deliver the command before it returns.
        answered.Execute();
        EXPECT_EQ(target.executed, 1);
        CCmdStateProbe unanswered(200, &target);
        EXPECT_FALSE(unanswered.IsEnabled());
        EXPECT_EQ(unanswered.IsChecked(), 0);
        EXPECT_EQ(unanswered.GetText(), CString());
        target.DestroyWindow();
    });
    // Without a target the main window answers: it has no handler for the command.
    ui_->Run([] { EXPECT_FALSE(CCmdStateProbe(100).IsEnabled()); });
}

} // namespace
