// The chart window that the window tests drive: a chart window of the program's own resources
// made on a device program's thread, where each test body runs; and the steps they share.
#pragma once

#include "chart/app/ChartDlg.h"
#include "chart/app/ChartDlgCommands.h"
#include "chart/app/ChartIds.h"
#include "chart/app/resources/ChartResources.h"
#include "device/Device.h"
#include "device/Programs.h"
#include "device/Snapshot.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

inline std::function<void(CChartDlg&)> theBody;
inline std::promise<void>* theDone = nullptr;

// The chart window the tests drive: made from template IDD_CHART without a visit; with a
// preselection that the empty list does not hold, it opens nothing and builds its menus at once.
class ChartWindowApp : public CWinApp {
public:
    BOOL InitInstance() override {
        {
            CChartDlg dialog;
            dialog.m_model.m_preselectIndex = 0;
            if (dialog.Create(static_cast<UINT>(IDD_CHART))) {
                theBody(dialog);
                dialog.DestroyWindow();
            }
        }
        theDone->set_value();
        return FALSE;
    }
};

inline constexpr const WCHAR* kDriverPath = u"\\Windows\\chartwin.exe";

class ChartWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        hh::RegisterDevicePrograms();
        hh::RegisterProgram({u"chartwin.exe", HH_PROGRAM_ENTRY(ChartWindowApp), ChartResources()});
        hh::DeviceOptions options;
        options.install = hh::DefaultInstalledPrograms();
        options.install.push_back(kDriverPath);
        m_device = std::make_unique<hh::Device>(options);
        std::filesystem::create_directories(m_device->Root() / "My Documents");
        m_device->RunUntilIdle();
    }
    void TearDown() override {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        CloseClipboard();
        EXPECT_TRUE(m_device->Shutdown());
    }

    // Runs body on the chart window's thread; `meanwhile` runs on the test's thread while the
    // body runs (for a dialog the body opens).
    void Run(std::function<void(CChartDlg&)> body, std::function<void()> meanwhile = {}) {
        theBody = std::move(body);
        std::promise<void> done;
        theDone = &done;
        ASSERT_NE(m_device->Start(kDriverPath), 0u);
        if (meanwhile)
            meanwhile();
        ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    }

    std::unique_ptr<hh::Device> m_device;
};

// A small chart of two series over three categories with labels of its own.
inline void LoadSample(CChartDlg& dialog, ChartType type) {
    ChartModel& m = dialog.m_model;
    m.m_nSeries = 2;
    m.m_nCategories = 3;
    const double values[6] = {40, 75, 20, 60, -25, 50};
    for (int i = 0; i < 6; ++i)
        m.m_values[i] = values[i];
    const char16_t* categories[3] = {u"Jan", u"Feb", u"Mar"};
    for (int c = 0; c < 3; ++c)
        m.SetLabel(kCategoryLabel, c, categories[c]);
    m.SetLabel(kSeriesLabel, 0, u"North");
    m.SetLabel(kSeriesLabel, 1, u"South");
    m.m_valueMax = 75;
    m.m_valueMin = -25;
    m.m_strTitle = u"Sample";
    m.m_strName = u"Sample";
    m.m_chartType = type;
    dialog.Draw();
}

inline LRESULT Command(CChartDlg& dialog, UINT id) {
    return dialog.SendMessage(WM_COMMAND, id, 0);
}

inline void Press(CChartDlg& dialog, int x, int y) {
    dialog.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
}
inline void Release(CChartDlg& dialog, int x, int y) {
    dialog.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// The command that the window posted to itself, 0 when none.
inline UINT PostedCommand(CChartDlg& dialog) {
    MSG msg;
    UINT found = 0;
    while (PeekMessageW(&msg, dialog.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
        found = LOWORD(msg.wParam);
    return found;
}

// The screen within the chart window (the taskbar and the other programs' windows left out:
// their threads paint them in their own time).
inline void Snapshot(CChartDlg& dialog, const std::string& name) {
    std::vector<std::uint8_t> screen;
    int width = 0;
    int height = 0;
    hh::ReadScreenRGB(screen, width, height);
    RECT r;
    dialog.GetWindowRect(&r);
    std::vector<std::uint8_t> rgb;
    for (int y = r.top; y < r.bottom; ++y)
        rgb.insert(rgb.end(), screen.begin() + (y * width + r.left) * 3,
                   screen.begin() + (y * width + r.right) * 3);
    hh::test::ExpectMatchesGolden(name, r.right - r.left, r.bottom - r.top, rgb);
}
