// The chart program's visits on the simulated device beside the real spreadsheet, with a
// workbook of two graphics: boots the device, opens a stored graphic through the button and its
// list, records the message boxes (answering them at once) and reads the saved workbook.
#pragma once

#include "chart/app/ChartApp.h"
#include "chart/app/ChartDlg.h"
#include "chart/app/ChartIds.h"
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

// Runs the chart program beside the spreadsheet on one device per test and gives tests short calls
// to open, change and save graphics. Boot must come first, as it writes the workbook, starts the
// programs and sets sheetMain. After that OpenGraphic, NewGraphic or OpenRow starts a visit, and
// SavedBook ends it and answers the stored file. Callbacks set in SetUp put message boxes and
// launcher commands into shared records, which are read under theRecordLock.
constexpr const WCHAR* kChartCaption = u"Pocket Excel   ";

// Names stand in sorted order, as the spreadsheet saves them. The literals are split after \x8E
// because the E of "Euros" is a hex digit and would be taken into the escape.
const char kTwoGraphics[] = "PocketSheet 1\n"
                            "selection A1:C3 A1\n"
                            "name A1:B3 Costs_QMV5010100b_QMTCosts\xC3\x8E"
                            "Euros\xC3\x8AMonth\n"
                            "name D1 Other\n"
                            "name A1:C3 Sales_QMV1111111a_QMTQuarterly\xC3\x90Sales\xC3\x8E"
                            "Euros\xC3\x8AQuarter\n"
                            "cell A1 Region\ncell B1 North\ncell A2 Q1\ncell B2 120\n";

// Guards the records and the answer below, which the callbacks use while the programs run. It is
// not recursive, so Boxes and AnswerYesNo must not be called with it held.
std::mutex theRecordLock;
std::vector<std::u16string> theBoxes;
std::vector<WORD> theTrayCommands;
// How the fixture answers a Yes/No question.
int theYesNoAnswer = IDYES;

class ChartVisitDeviceTest : public ::testing::Test {
protected:
    ChartVisitDeviceTest() : device(Options()) {}
    static hh::DeviceOptions Options() {
        // The programs are registered before the device is constructed, which is why this is done
        // here, in the constructor's initializer, and not in SetUp. The method is static as no
        // member exists yet.
        hh::RegisterDevicePrograms();
        hh::DeviceOptions options;
        options.manualClock = true;
        options.install = hh::DefaultInstalledPrograms();
        return options;
    }
    void SetUp() override {
        // The records are globals and still hold the previous test's entries. They are emptied
        // before the callbacks that fill them are set.
        theBoxes.clear();
        theTrayCommands.clear();
        AnswerYesNo(IDYES);
        hh::user::SetMessageBoxAnswerer([](const hh::user::MessageBoxRecord& box) {
            std::lock_guard lock(theRecordLock);
            theBoxes.push_back(box.text);
            // A box whose buttons are not exactly MB_YESNO is answered with OK.
            return box.buttons == MB_YESNO ? theYesNoAnswer : IDOK;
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
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before the spreadsheet opens it.
        std::ofstream(BookPath(), std::ios::binary) << workbook;
        ASSERT_NE(device.Start(hh::traystandin::kTrayStandInPath), 0u);
        ASSERT_NE(device.WaitForWindow(kDialogClass, kTrayCaption), nullptr);
        // The path has a space, so it is passed in quotes.
        ASSERT_NE(device.Start(hh::sheet::kSpreadsheetPath, u"\"\\My Documents\\Book.pxl\""), 0u);
        sheetMain = device.WaitForWindow(kBookWindowClass, kSheetCaption);
        ASSERT_NE(sheetMain, nullptr);
        ASSERT_NE(device.Start(kChartProgramPath), 0u);
        ASSERT_NE(device.WaitForWindow(kDialogClass, u"Pocket Excel "), nullptr);
        ASSERT_TRUE(device.RunUntilIdle());
    }
    // Taps the button, then an item of its popup.
    void Choose(int itemY) {
        // The points are fixed screen positions: the first tap opens the popup, the second picks
        // the item at itemY. The two items lie 18 pixels apart, at 268 and 286.
        device.Tap(12, 80);
        device.Tap(120, itemY);
        device.RunUntilIdle();
    }
    void OpenGraphic() { Choose(268); }
    void NewGraphic() { Choose(286); }
    // Looked up afresh on each call, so it is null before a visit and after its end.
    HWND Chart() const { return FindWindowW(kDialogClass, kChartCaption); }
    HWND List() const { return GetDlgItem(Chart(), IDC_GRAPHIC_LIST); }

    std::vector<std::u16string> RowNames() const {
        std::vector<std::u16string> names;
        int count = static_cast<int>(SendMessageW(List(), LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // Holds 127 characters and the final null; a longer name would come back cut.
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
        // Starting from -1 searches from the first row on, and -1 comes back when no row is
        // selected.
        return static_cast<int>(
            SendMessageW(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }
    void Command(HWND window, WPARAM id) {
        PostMessageW(window, WM_COMMAND, id, 0);
        device.RunUntilIdle();
    }
    // Ends the chart dialog, saves the workbook and answers its file.
    std::string SavedBook() {
        // The visit must end before the save, as it holds the spreadsheet's names dialog open.
        if (Chart())
            Command(Chart(), ID_BACK_TO_EXCEL);
        // An EXPECT, since an ASSERT cannot be used in a method that returns a value. It also
        // holds when no visit was open.
        EXPECT_TRUE(device.WaitGone(kDialogClass, kChartCaption));
        Command(sheetMain, hh::sheet::ID_FILE_SAVE);
        // Read as binary, so that tests can compare the bytes, line ends included.
        std::ifstream file(BookPath(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // How the next Yes/No questions are answered (Yes unless told).
    void AnswerYesNo(int answer) {
        std::lock_guard lock(theRecordLock);
        theYesNoAnswer = answer;
    }
    std::vector<std::u16string> Boxes() {
        std::lock_guard lock(theRecordLock);
        // A copy made under the lock, so the caller can read it while the programs run on.
        return theBoxes;
    }
    // Opens the stored graphic of a row through the graphic list.
    void OpenRow(int row) {
        OpenGraphic();
        ASSERT_NE(Chart(), nullptr);
        RECT r{};
        SendMessageW(List(), LVM_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&r));
        // A point 20 pixels into the row at half its height, converted from the list's client
        // coordinates to the screen's for the tap.
        POINT p{r.left + 20, (r.top + r.bottom) / 2};
        ClientToScreen(List(), &p);
        device.Tap(p.x, p.y);
        device.RunUntilIdle();
    }
    void SetRowName(int row, const std::u16string& name) {
        LVITEMW item{};
        item.iSubItem = 0;
        // LVITEMW has no const text pointer, but setting an item's text just reads it.
        item.pszText = const_cast<LPWSTR>(name.c_str());
        SendMessageW(List(), LVM_SETITEMTEXTW, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item));
    }

    hh::Device device;
    // Null until Boot has found the spreadsheet's main window.
    HWND sheetMain = nullptr;
};

} // namespace
