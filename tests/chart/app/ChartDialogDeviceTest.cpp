// The chart window on the simulated device, opened by a chart visit of the real chart program
// beside the real spreadsheet: its graphic list, the chart drawn from a row, what it tells the
// spreadsheet and the launcher when it closes, and the drawing objects a visit leaves behind.
#include "chart/app/ChartApp.h"
#include "chart/app/ChartDlgCommands.h"
#include "chart/app/ChartIds.h"
#include "device/Device.h"
#include "device/Programs.h"
#include "device/Snapshot.h"
#include "device/spreadsheet/SpreadsheetApp.h"
#include "device/traystandin/TrayStandIn.h"
#include "platform/gdi/GdiInternal.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>

namespace {

// "Sales" with series in columns and both label kinds, as a Bars 3D chart.
const char kWorkbookWithGraphic[] = "PocketSheet 1\n"
                                    "selection A1 A1\n"
                                    "name A1:C4 Sales_QMV1001111a_QMTRegional\xC3\x90Sales\xC3\x8E"
                                    "Amount\xC3\x8AQuarter\n"
                                    "cell B1 North\n"
                                    "cell C1 South\n"
                                    "cell A2 Q1\n"
                                    "cell B2 12\n"
                                    "cell C2 30\n"
                                    "cell A3 Q2\n"
                                    "cell B3 25\n"
                                    "cell C3 -8\n"
                                    "cell A4 Q3\n"
                                    "cell B4 18\n"
                                    "cell C4 22\n";

const char kWorkbookWithoutGraphic[] = "PocketSheet 1\n"
                                       "selection A1 A1\n"
                                       "name B2:B3 Totals\n"
                                       "cell B2 5\n"
                                       "cell B3 7\n";

constexpr const WCHAR* kChartCaption = u"Pocket Excel   ";
constexpr const WCHAR* kCoordinatorCaption = u"Pocket Excel ";

class ChartDialogDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        hh::RegisterDevicePrograms();
        hh::traystandin::SetTrayCommandListener([this](WORD command) {
            std::lock_guard lock(m_lock);
            m_trayCommands.push_back(command);
        });
    }
    void TearDown() override {
        hh::traystandin::SetTrayCommandListener(nullptr);
        if (m_device) {
            ASSERT_TRUE(OpenClipboard(nullptr));
            EmptyClipboard();
            CloseClipboard();
            EXPECT_TRUE(m_device->Shutdown());
        }
    }

    // Boots the device with the workbook open in the spreadsheet, the launcher stand-in and
    // the chart program's coordinator running.
    void Boot(const char* workbook) {
        hh::DeviceOptions options;
        options.install = hh::DefaultInstalledPrograms();
        m_device = std::make_unique<hh::Device>(options);
        std::filesystem::create_directories(m_device->Root() / "My Documents");
        std::ofstream(m_device->Root() / "My Documents" / "Book.pxl", std::ios::binary) << workbook;
        ASSERT_NE(m_device->Start(hh::traystandin::kTrayStandInPath), 0u);
        ASSERT_NE(m_device->WaitForWindow(u"Dialog", hh::traystandin::kTrayCaption), nullptr);
        ASSERT_NE(m_device->Start(hh::sheet::kSpreadsheetPath, u"\"\\My Documents\\Book.pxl\""),
                  0u);
        ASSERT_NE(m_device->WaitForWindow(u"BOOKWIN", u"Pocket Excel"), nullptr);
        ASSERT_NE(m_device->Start(kChartProgramPath), 0u);
        m_coordinator = m_device->WaitForWindow(u"Dialog", kCoordinatorCaption);
        ASSERT_NE(m_coordinator, nullptr);
        m_device->RunUntilIdle();
    }

    // Starts a chart visit and waits for the chart window.
    HWND OpenVisit() {
        PostMessageW(m_coordinator, WM_COMMAND, ID_LINK_OPENCHART, 0);
        HWND chart = AwaitWindow(u"Dialog", kChartCaption);
        m_device->RunUntilIdle();
        return chart;
    }

    // The visit waits for the spreadsheet's windows one message at a time; the device's clock
    // is moved on until the window is there (at most ten seconds of device time).
    HWND AwaitWindow(LPCWSTR className, LPCWSTR caption) {
        for (int step = 0; step < 200; ++step) {
            m_device->RunUntilIdle();
            if (HWND found = FindWindowW(className, caption))
                return found;
            m_device->Advance(50);
        }
        return nullptr;
    }

    std::vector<WORD> TrayCommands() {
        std::lock_guard lock(m_lock);
        return m_trayCommands;
    }

    // The text of the spreadsheet's name box (its first child's next sibling's first child).
    std::u16string NameBoxText() {
        HWND main = FindWindowW(u"BOOKWIN", u"Pocket Excel");
        HWND box = GetWindow(GetWindow(GetWindow(main, GW_CHILD), GW_HWNDNEXT), GW_CHILD);
        WCHAR text[128] = {};
        GetWindowTextW(box, text, 128);
        return text;
    }

    std::unique_ptr<hh::Device> m_device;
    HWND m_coordinator = nullptr;
    std::mutex m_lock;
    std::vector<WORD> m_trayCommands;
};

TEST_F(ChartDialogDeviceTest, ARowOfTheListDrawsItsChartAndClosingSelectsItsRange) {
    Boot(kWorkbookWithGraphic);
    size_t objectsBefore = hh::gdi::LiveObjectCount();
    HWND chart = OpenVisit();
    ASSERT_NE(chart, nullptr);
    HWND list = GetDlgItem(chart, IDC_GRAPHIC_LIST);
    ASSERT_TRUE(IsWindowVisible(list));
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 1);

    // The first row, below the list's header.
    m_device->Tap(40, 26 + 30);
    m_device->RunUntilIdle();
    EXPECT_FALSE(IsWindowVisible(list));
    std::vector<std::uint8_t> rgb;
    int width = 0;
    int height = 0;
    hh::ReadScreenRGB(rgb, width, height);
    hh::test::ExpectMatchesGolden("chart/app/chart_window_bars3d.png", width, height, rgb);

    PostMessageW(chart, WM_CLOSE, 0, 0);
    ASSERT_TRUE(m_device->WaitGone(u"Dialog", kChartCaption));
    m_device->RunUntilIdle();
    EXPECT_EQ(NameBoxText(), u"Sales_QMV1001111a_QMTRegional\u00D0Sales\u00CEAmount\u00CAQuarter");
    EXPECT_EQ(TrayCommands(), std::vector<WORD>{ID_TRAY_CHARTDONE});
    EXPECT_EQ(hh::gdi::LiveObjectCount(), objectsBefore);
}

TEST_F(ChartDialogDeviceTest, ANewGraphicIsDrawnAtStart) {
    std::string workbook = kWorkbookWithGraphic;
    workbook.replace(workbook.find("selection A1 A1"), 15, "selection A1:C4 A1");
    Boot(workbook.c_str());
    PostMessageW(m_coordinator, WM_COMMAND, ID_LINK_NEWCHART, 0);
    HWND chart = AwaitWindow(u"Dialog", kChartCaption);
    ASSERT_NE(chart, nullptr);
    m_device->RunUntilIdle();
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(chart, IDC_GRAPHIC_LIST)));
    std::vector<std::uint8_t> rgb;
    int width = 0;
    int height = 0;
    hh::ReadScreenRGB(rgb, width, height);
    hh::test::ExpectMatchesGolden("chart/app/chart_window_new_graphic.png", width, height, rgb);
    PostMessageW(chart, WM_COMMAND, ID_BACK_TO_EXCEL, 0);
    ASSERT_TRUE(m_device->WaitGone(u"Dialog", kChartCaption));
    m_device->RunUntilIdle();
    EXPECT_TRUE(TrayCommands().empty());
}

TEST_F(ChartDialogDeviceTest, ClosingWithNoGraphicOpenTypesA1) {
    Boot(kWorkbookWithGraphic);
    HWND chart = OpenVisit();
    ASSERT_NE(chart, nullptr);
    PostMessageW(chart, WM_CLOSE, 0, 0);
    ASSERT_TRUE(m_device->WaitGone(u"Dialog", kChartCaption));
    m_device->RunUntilIdle();
    EXPECT_EQ(NameBoxText(), u"A1");
    EXPECT_EQ(TrayCommands(), std::vector<WORD>{ID_TRAY_CHARTDONE});
}

TEST_F(ChartDialogDeviceTest, AWorkbookWithoutGraphicsSaysSoAndPostsNothing) {
    Boot(kWorkbookWithoutGraphic);
    PostMessageW(m_coordinator, WM_COMMAND, ID_LINK_OPENCHART, 0);
    HWND box = AwaitWindow(nullptr, u"Plotivanta2");
    ASSERT_NE(box, nullptr);
    bool saysSo = false;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        WCHAR text[64] = {};
        GetWindowTextW(child, text, 64);
        saysSo = saysSo || std::u16string(text) == u"Not Graphic available.";
    }
    EXPECT_TRUE(saysSo);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(m_device->WaitGone(u"Dialog", kChartCaption));
    m_device->RunUntilIdle();
    EXPECT_TRUE(TrayCommands().empty());
}

TEST_F(ChartDialogDeviceTest, DraggingAHiddenColumnsBorderWidensItsLeftNeighbour) {
    Boot(kWorkbookWithGraphic);
    HWND chart = OpenVisit();
    ASSERT_NE(chart, nullptr);
    HWND list = GetDlgItem(chart, IDC_GRAPHIC_LIST);
    // The border between column 0 (105 pixels) and the hidden column 1, dragged 20 to the right.
    m_device->Drag(105, 26 + 8, 125, 26 + 8);
    m_device->RunUntilIdle();
    // The header places the grab a pixel inside the border.
    EXPECT_NEAR(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), 125, 1);
    EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0), 0);
    PostMessageW(chart, WM_COMMAND, ID_BACK_TO_EXCEL, 0);
    ASSERT_TRUE(m_device->WaitGone(u"Dialog", kChartCaption));
}

} // namespace
