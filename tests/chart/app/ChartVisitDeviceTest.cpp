// Chart visits against the real spreadsheet on the simulated device: what the visit hands to
// the chart dialog, when the button offers charts, and saving, renaming and deleting a graphic
// through the names dialog.
#include "chart/app/ChartApp.h"
#include "chart/app/ChartDlg.h"
#include "chart/app/ChartIds.h"
#include "chart/app/SheetDialogSubclass.h"
#include "chart/app/SheetLookup.h"
#include "device/Device.h"
#include "device/Programs.h"
#include "device/spreadsheet/SpreadsheetApp.h"
#include "device/traystandin/TrayStandIn.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <sstream>

namespace {

constexpr const WCHAR* kChartCaption = u"Pocket Excel   ";

const char kTwoGraphics[] = "PocketSheet 1\n"
                            "selection A1:C3 A1\n"
                            "name A1:B3 Costs_QMV5010100b_QMTCosts\xC3\x8E"
                            "Euros\xC3\x8AMonth\n"
                            "name D1 Other\n"
                            "name A1:C3 Sales_QMV1111111a_QMTQuarterly\xC3\x90Sales\xC3\x8E"
                            "Euros\xC3\x8AQuarter\n"
                            "cell A1 Region\ncell B1 North\ncell A2 Q1\ncell B2 120\n";

struct RenameCase {
    const char* name;
    const char16_t* newName;
    const char* lineAfter; // the graphic's name line in the saved workbook
    const char16_t* box;
};

std::mutex theRecordLock;
std::vector<std::u16string> theBoxes;
std::vector<WORD> theTrayCommands;

class ChartVisitDeviceTest : public ::testing::TestWithParam<RenameCase> {
protected:
    ChartVisitDeviceTest() : device(Options()) {}
    static hh::DeviceOptions Options() {
        hh::RegisterDevicePrograms();
        hh::DeviceOptions options;
        options.manualClock = true;
        options.install = hh::DefaultInstalledPrograms();
        return options;
    }
    void SetUp() override {
        theBoxes.clear();
        theTrayCommands.clear();
        hh::user::SetMessageBoxAnswerer([](const hh::user::MessageBoxRecord& box) {
            std::lock_guard lock(theRecordLock);
            theBoxes.push_back(box.text);
            return box.buttons == MB_YESNO ? IDYES : IDOK;
        });
        hh::traystandin::SetTrayCommandListener([](WORD command) {
            std::lock_guard lock(theRecordLock);
            theTrayCommands.push_back(command);
        });
    }
    void TearDown() override {
        hh::user::SetMessageBoxAnswerer(nullptr);
        hh::traystandin::SetTrayCommandListener(nullptr);
    }

    std::filesystem::path BookPath() const { return device.Root() / "My Documents" / "Book.pxl"; }

    // The spreadsheet on the workbook, the launcher's stand-in and the chart program attached.
    void Boot(const std::string& workbook) {
        std::filesystem::create_directories(device.Root() / "My Documents");
        std::ofstream(BookPath(), std::ios::binary) << workbook;
        ASSERT_NE(device.Start(hh::traystandin::kTrayStandInPath), 0u);
        ASSERT_NE(device.WaitForWindow(kDialogClass, kTrayCaption), nullptr);
        ASSERT_NE(device.Start(hh::sheet::kSpreadsheetPath, u"\"\\My Documents\\Book.pxl\""), 0u);
        sheetMain = device.WaitForWindow(kBookWindowClass, kSheetCaption);
        ASSERT_NE(sheetMain, nullptr);
        ASSERT_NE(device.Start(kChartProgramPath), 0u);
        ASSERT_NE(device.WaitForWindow(kDialogClass, u"Pocket Excel "), nullptr);
        ASSERT_TRUE(device.RunUntilIdle());
    }
    // Taps the button, then an item of its popup.
    void Choose(int itemY) {
        device.Tap(12, 80);
        device.Tap(120, itemY);
        device.RunUntilIdle();
    }
    void OpenGraphic() { Choose(268); }
    void NewGraphic() { Choose(286); }
    HWND Chart() const { return FindWindowW(kDialogClass, kChartCaption); }
    HWND List() const { return GetDlgItem(Chart(), IDC_GRAPHIC_LIST); }

    std::vector<std::u16string> RowNames() const {
        std::vector<std::u16string> names;
        int count = static_cast<int>(SendMessageW(List(), LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            WCHAR text[128] = {};
            LVITEMW item{};
            item.iSubItem = 0;
            item.pszText = text;
            item.cchTextMax = 128;
            SendMessageW(List(), LVM_GETITEMTEXTW, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(&item));
            names.push_back(text);
        }
        return names;
    }
    int SelectedRow() const {
        return static_cast<int>(
            SendMessageW(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }
    void Command(HWND window, WPARAM id) {
        PostMessageW(window, WM_COMMAND, id, 0);
        device.RunUntilIdle();
    }
    // Ends the chart dialog, saves the workbook and answers its file.
    std::string SavedBook() {
        if (Chart())
            Command(Chart(), ID_BACK_TO_EXCEL);
        EXPECT_TRUE(device.WaitGone(kDialogClass, kChartCaption));
        Command(sheetMain, hh::sheet::ID_FILE_SAVE);
        std::ifstream file(BookPath(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    std::vector<std::u16string> Boxes() {
        std::lock_guard lock(theRecordLock);
        return theBoxes;
    }
    // Opens the stored graphic of a row through the graphic list.
    void OpenRow(int row) {
        OpenGraphic();
        ASSERT_NE(Chart(), nullptr);
        RECT r{};
        SendMessageW(List(), LVM_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&r));
        POINT p{r.left + 20, (r.top + r.bottom) / 2};
        ClientToScreen(List(), &p);
        device.Tap(p.x, p.y);
        device.RunUntilIdle();
    }
    void SetRowName(int row, const std::u16string& name) {
        LVITEMW item{};
        item.iSubItem = 0;
        item.pszText = const_cast<LPWSTR>(name.c_str());
        SendMessageW(List(), LVM_SETITEMTEXTW, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item));
    }

    hh::Device device;
    HWND sheetMain = nullptr;
};

TEST_F(ChartVisitDeviceTest, TheVisitHandsOverOnlyGraphicsAtMostAHundredInListOrder) {
    std::string book = "PocketSheet 1\nselection A1 A1\n";
    for (int i = 0; i < 103; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "name A1 G%03d_QMV5\nname A1 G%03dplain\n", i, i);
        book += line;
    }
    Boot(book);
    OpenGraphic();
    ASSERT_NE(Chart(), nullptr);
    std::vector<std::u16string> names = RowNames();
    ASSERT_EQ(names.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        char expected[8];
        std::snprintf(expected, sizeof expected, "G%03d", i);
        EXPECT_EQ(names[static_cast<size_t>(i)], CString(expected).Text());
    }
    EXPECT_EQ(SelectedRow(), -1);
}

TEST_F(ChartVisitDeviceTest, NewGraphicOpensTheNewDefinitionSelected) {
    Boot(kTwoGraphics);
    NewGraphic();
    ASSERT_NE(Chart(), nullptr);
    std::vector<std::u16string> names = RowNames();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[1], u"Plotivanta01");
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_FALSE(IsWindowVisible(List()));
}

TEST_F(ChartVisitDeviceTest, ChartsAreNotOfferedWhileACellIsTypedOrTheNamesDialogIsOpen) {
    Boot(kTwoGraphics);
    device.Tap(100, 104); // cell B2
    device.Type(u"7");
    NewGraphic();
    EXPECT_EQ(Chart(), nullptr);
    device.Key(VK_ESCAPE);
    device.RunUntilIdle();
    Command(sheetMain, hh::sheet::ID_INSERT_NAME);
    HWND names = FindWindowW(kDialogClass, kSheetCaption);
    ASSERT_NE(names, nullptr);
    OpenGraphic();
    EXPECT_EQ(Chart(), nullptr);
    Command(names, IDOK);
    // Once the spreadsheet is free again the charts are offered.
    OpenGraphic();
    EXPECT_NE(Chart(), nullptr);
    std::string saved = SavedBook();
    EXPECT_EQ(saved.find("Plotivanta"), std::string::npos);
}

using RenameDeviceTest = ChartVisitDeviceTest;

TEST_P(RenameDeviceTest, TheOldRangeGoesUnderTheNewNameAndTheOldNameGoes) {
    Boot(kTwoGraphics);
    OpenRow(1);
    SetRowName(1, GetParam().newName);
    Command(Chart(), ID_SAVE_GRAPHIC);
    EXPECT_EQ(Boxes(), std::vector<std::u16string>{GetParam().box});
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
            std::lock_guard lock(theRecordLock);
            theBoxes.clear();
        }
        Boot(kTwoGraphics);
        OpenRow(1);
        SetRowName(1, u"Regions");
        // The names dialog loses the graphic's entry behind the chart program's back.
        HWND names = FindWindowW(kDialogClass, kSheetCaption);
        HWND namesList = GetDlgItem(names, hh::sheet::IDC_NAMES_LIST);
        SendMessageW(namesList, LB_SETCURSEL, 2, 0);
        SendMessageW(names, WM_COMMAND, hh::sheet::IDC_DELETE_NAME, 0);
        Command(Chart(), command);
        std::vector<std::u16string> boxes = Boxes();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back(), u"The graphic is no longer in the workbook. Nothing was changed.");
        std::string saved = SavedBook();
        EXPECT_NE(saved.find("name A1:B3 Costs_QMV"), std::string::npos);
        EXPECT_NE(saved.find("name D1 Other"), std::string::npos);
        EXPECT_EQ(saved.find("Regions"), std::string::npos);
    }
}

// Which of two top-level windows is nearer the front.
bool InFrontOf(HWND window, HWND other) {
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (h == window)
            return true;
        if (h == other)
            return false;
    }
    return false;
}

TEST_F(ChartVisitDeviceTest, TheNamesDialogComingForwardHandsTheFrontBackToTheChartDialog) {
    Boot(kTwoGraphics);
    OpenGraphic();
    HWND chart = Chart();
    HWND names = FindWindowW(kDialogClass, kSheetCaption);
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongW(names, GWL_WNDPROC)),
              &SheetDialogSubclassProc);
    // The chart dialog has the front and loses it; the names dialog then about to show itself
    // hands the front back to the chart dialog instead of drawing.
    SetForegroundWindow(chart);
    device.RunUntilIdle();
    SetForegroundWindow(sheetMain);
    device.RunUntilIdle();
    ASSERT_FALSE(InFrontOf(chart, sheetMain));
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
    EXPECT_EQ(FindWindowW(kDialogClass, kSheetCaption), nullptr);
    std::lock_guard lock(theRecordLock);
    EXPECT_TRUE(theTrayCommands.empty());
}

} // namespace
