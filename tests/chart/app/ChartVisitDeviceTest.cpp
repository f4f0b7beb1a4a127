// Chart visits against the real spreadsheet on the simulated device: what the visit hands to
// the chart dialog, when the button offers charts, and saving, renaming and deleting a graphic
// through the names dialog.
#include "chart/app/SheetDialogSubclass.h"
#include "tests/chart/app/ChartVisitFixture.h"

namespace {

// Drives chart visits through the fixture's taps and commands and checks the outcome in the chart
// dialog's list, the recorded message boxes and the saved workbook. Most tests boot a workbook,
// open the chart dialog, act on a row and then compare what the spreadsheet stored. The rename
// cases share one test body and differ in the new name, the stored line and the box. The names
// dialog of the spreadsheet stays open behind a visit, and some tests work on it directly.
struct RenameCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char16_t* newName;
    const char* lineAfter; // the graphic's name line in the saved workbook
    // The full text of the one message box the save may show.
    const char16_t* box;
};

TEST_F(ChartVisitDeviceTest, TheVisitHandsOverOnlyGraphicsAtMostAHundredInListOrder) {
    std::string book = "PocketSheet 1\nselection A1 A1\n";
    for (int i = 0; i < 103; ++i) {
        char line[64];
        // Each round adds a graphic and a plain name, 206 names in all. The plain ones must not be
        // listed, and of the 103 graphics G100 to G102 fall beyond the limit.
        std::snprintf(line, sizeof line, "name A1 G%03d_QMV5\nname A1 G%03dplain\n", i, i);
        book += line;
    }
    Boot(book);
    OpenGraphic();
    ASSERT_NE(Chart(), nullptr);
    std::vector<std::u16string> names = RowNames();
    // Must stop the test on failure, as the loop below reads 100 entries.
    ASSERT_EQ(names.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        char expected[8];
        std::snprintf(expected, sizeof expected, "G%03d", i);
        EXPECT_EQ(names[static_cast<size_t>(i)], CString(expected).Text());
    }
    // -1 means that no row is selected.
    EXPECT_EQ(SelectedRow(), -1);
}

TEST_F(ChartVisitDeviceTest, NewGraphicOpensTheNewDefinitionSelected) {
    Boot(kTwoGraphics);
    NewGraphic();
    ASSERT_NE(Chart(), nullptr);
    std::vector<std::u16string> names = RowNames();
    ASSERT_EQ(names.size(), 3u);
    // The list is in name order, so the new name falls between Costs and Sales, at row 1.
    EXPECT_EQ(names[1], u"Plotivanta01");
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_FALSE(IsWindowVisible(List()));
}

TEST_F(ChartVisitDeviceTest, ChartsAreNotOfferedWhileACellIsTypedOrTheNamesDialogIsOpen) {
    Boot(kTwoGraphics);
    device.Tap(100, 104); // cell B2
    // Leaves the cell in the middle of an entry, which Escape below drops again.
    device.Type(u"7");
    NewGraphic();
    EXPECT_EQ(Chart(), nullptr);
    device.Key(VK_ESCAPE);
    device.RunUntilIdle();
    Command(sheetMain, hh::sheet::ID_INSERT_NAME);
    // The spreadsheet's main window and its names dialog have the same caption, so the class tells
    // them apart.
    HWND names = FindWindowW(kDialogClass, kSheetCaption);
    ASSERT_NE(names, nullptr);
    OpenGraphic();
    EXPECT_EQ(Chart(), nullptr);
    Command(names, IDOK);
    // Once the spreadsheet is free again the charts are offered.
    OpenGraphic();
    EXPECT_NE(Chart(), nullptr);
    std::string saved = SavedBook();
    // The NewGraphic tapped during typing must not have left a definition behind.
    EXPECT_EQ(saved.find("Plotivanta"), std::string::npos);
}

class RenameDeviceTest : public ChartVisitDeviceTest,
                         public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RenameDeviceTest, TheOldRangeGoesUnderTheNewNameAndTheOldNameGoes) {
    Boot(kTwoGraphics);
    // Row 1 is Sales. The name Other is no graphic and takes no row, though it does take one in
    // the names dialog.
    OpenRow(1);
    SetRowName(1, GetParam().newName);
    Command(Chart(), ID_SAVE_GRAPHIC);
    // Compares the whole list, so a second box would fail the test too.
    EXPECT_EQ(Boxes(), std::vector<std::u16string>{GetParam().box});
    // The whole file is compared, so a leftover old name or a change to another name or a cell
    // would show. The graphic's line stays last in all the cases, since Regions, SALES and Sales
    // sort after Other.
    std::string expected = std::string("PocketSheet 1\nselection A1:C3 A1\n") +
                           "name A1:B3 Costs_QMV5010100b_QMTCosts\xC3\x8E"
                           "Euros\xC3\x8AMonth\nname D1 Other\n" +
                           GetParam().lineAfter +
                           "\ncell A1 Region\ncell B1 North\ncell A2 Q1\ncell B2 120\n";
    EXPECT_EQ(SavedBook(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Renames, RenameDeviceTest,
    ::testing::Values(RenameCase{"NewName", u"Regions",
                                 "name A1:C3 Regions_QMV1111111a_QMTQuarterly\xC3\x90Sales\xC3\x8E"
                                 "Euros\xC3\x8AQuarter",
                                 u"Graphic Saved."},
                      // A change of case only adds the new name, which takes the old one's place.
                      RenameCase{"CaseOnly", u"SALES",
                                 "name A1:C3 SALES_QMV1111111a_QMTQuarterly\xC3\x90Sales\xC3\x8E"
                                 "Euros\xC3\x8AQuarter",
                                 u"Graphic Saved."},
                      // A name the spreadsheet refuses leaves the stored graphic as it was.
                      RenameCase{
                          "Refused", u"Two words",
                          "name A1:C3 Sales_QMV1111111a_QMTQuarterly\xC3\x90Sales\xC3\x8E"
                          "Euros\xC3\x8AQuarter",
                          u"Pocket Excel refused the graphic's new definition. The graphic is kept "
                          u"as it was stored."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartVisitDeviceTest, AGraphicNoLongerInTheNamesDialogIsNeitherSavedNorDeleted) {
    for (WPARAM command : {ID_SAVE_GRAPHIC, ID_DELETE_GRAPHIC}) {
        SCOPED_TRACE(command);
        std::filesystem::remove(BookPath());
        if (HWND coordinator = FindWindowW(kDialogClass, u"Pocket Excel ")) {
            PostMessageW(coordinator, WM_COMMAND, ID_LINK_CLOSE, 0);
            ASSERT_TRUE(device.WaitGone(kDialogClass, u"Pocket Excel "));
            PostMessageW(sheetMain, WM_CLOSE, 0, 0);
            ASSERT_TRUE(device.WaitGone(kBookWindowClass, kSheetCaption));
            PostMessageW(FindWindowW(kDialogClass, kTrayCaption), WM_CLOSE, 0, 0);
            ASSERT_TRUE(device.WaitGone(kDialogClass, kTrayCaption));
        }
        {
            // The records outlive a round, and a box left from the save would otherwise satisfy
            // the check on the delete.
            std::lock_guard lock(theRecordLock);
            theBoxes.clear();
        }
        Boot(kTwoGraphics);
        OpenRow(1);
        SetRowName(1, u"Regions");
        // The names dialog loses the graphic's entry behind the chart program's back.
        HWND names = FindWindowW(kDialogClass, kSheetCaption);
        HWND namesList = GetDlgItem(names, hh::sheet::IDC_NAMES_LIST);
        // This list holds all the names, so Sales is entry 2 (Costs, Other, Sales) while it is row
        // 1 of the chart list.
        SendMessageW(namesList, LB_SETCURSEL, 2, 0);
        // Sent, so the entry is gone before the command reaches the chart dialog.
        SendMessageW(names, WM_COMMAND, hh::sheet::IDC_DELETE_NAME, 0);
        Command(Chart(), command);
        std::vector<std::u16string> boxes = Boxes();
        ASSERT_FALSE(boxes.empty());
        // Looks at the last box, which leaves room for a question asked before it; the fixture
        // answers Yes.
        EXPECT_EQ(boxes.back(), u"The graphic is no longer in the workbook. Nothing was changed.");
        std::string saved = SavedBook();
        EXPECT_NE(saved.find("name A1:B3 Costs_QMV"), std::string::npos);
        EXPECT_NE(saved.find("name D1 Other"), std::string::npos);
        // Neither command may store the name typed into the row.
        EXPECT_EQ(saved.find("Regions"), std::string::npos);
    }
}

// Which of two top-level windows is nearer the front.
bool InFrontOf(HWND window, HWND other) {
    // The walk goes from the front window to the back, so whichever of the two is met first is
    // nearer the front.
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (h == window)
            return true;
        if (h == other)
            return false;
    }
    // Neither window is among the top-level ones.
    return false;
}

TEST_F(ChartVisitDeviceTest, TheNamesDialogComingForwardHandsTheFrontBackToTheChartDialog) {
    Boot(kTwoGraphics);
    OpenGraphic();
    HWND chart = Chart();
    HWND names = FindWindowW(kDialogClass, kSheetCaption);
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(names, nullptr);
    // The hand-back depends on the chart program's procedure being in place on the spreadsheet's
    // dialog.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongW(names, GWL_WNDPROC)),
              &SheetDialogSubclassProc);
    // The chart dialog has the front and loses it; the names dialog then about to show itself
    // hands the front back to the chart dialog instead of drawing.
    SetForegroundWindow(chart);
    device.RunUntilIdle();
    SetForegroundWindow(sheetMain);
    device.RunUntilIdle();
    // Makes sure the chart dialog has really lost the front, or the checks below would prove
    // nothing.
    ASSERT_FALSE(InFrontOf(chart, sheetMain));
    // The answer 1 tells the system that the background is dealt with. The new window order is
    // checked after the device has run idle.
    EXPECT_EQ(SendMessageW(names, WM_ERASEBKGND, 0, 0), 1);
    device.RunUntilIdle();
    EXPECT_TRUE(InFrontOf(chart, sheetMain));
    EXPECT_TRUE(InFrontOf(chart, names));
    Command(chart, ID_BACK_TO_EXCEL);
    EXPECT_TRUE(device.WaitGone(kDialogClass, kChartCaption));
    EXPECT_TRUE(device.WaitGone(kDialogClass, kSheetCaption));
}

TEST_F(ChartVisitDeviceTest, ClosingDuringAVisitEndsTheChartDialogQuietlyAndThenTheProgram) {
    Boot(kTwoGraphics);
    OpenGraphic();
    ASSERT_NE(Chart(), nullptr);
    Command(FindWindowW(kDialogClass, u"Pocket Excel "), ID_LINK_CLOSE);
    EXPECT_TRUE(device.WaitGone(kDialogClass, kChartCaption));
    EXPECT_TRUE(device.WaitGone(kDialogClass, u"Pocket Excel "));
    // The spreadsheet's names dialog must not be left open once the visit is cut short.
    EXPECT_EQ(FindWindowW(kDialogClass, kSheetCaption), nullptr);
    std::lock_guard lock(theRecordLock);
    // A visit ended this way does not report to the launcher, unlike one ended by closing the
    // chart window.
    EXPECT_TRUE(theTrayCommands.empty());
}

} // namespace
