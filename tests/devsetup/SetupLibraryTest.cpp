// The chart product's setup library, loaded by the application installer from the product's
// package: which windows it closes, which shortcut it moves, which boxes it shows and what it
// starts, around installing and removing the product.
#include "platform/kernel/Module.h"
#include "tests/support/InstallerSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using hh::installer::Outcome;

constexpr const WCHAR* kLauncher = u"Plotivanta2Tray";
constexpr const WCHAR* kOlderLauncher = u"PlotivantaTray";
constexpr const WCHAR* kCoordinator = u"Pocket Excel ";
constexpr const WCHAR* kChartDialog = u"Pocket Excel   ";
constexpr UINT ID_BACK_TO_EXCEL = 32883;

// Stand-ins for the launchers and the chart program: plain dialogs with their titles. A
// dialog closes on WM_CLOSE (which arrives as IDCANCEL); the chart dialog also on "back to the
// spreadsheet".
INT_PTR CALLBACK StandInProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND &&
        (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == ID_BACK_TO_EXCEL)) {
        DestroyWindow(dialog);
        return TRUE;
    }
    return FALSE;
}

HWND StandInDialog(HINSTANCE instance, const WCHAR* title) {
    hh::DialogTemplate dialog;
    dialog.caption = title;
    dialog.cx = 80;
    dialog.cy = 30;
    dialog.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    return CreateDialogIndirectParamW(instance, &dialog, nullptr, StandInProc, 0);
}

// Runs until the first window is gone.
int RunStandIn(HINSTANCE instance, std::initializer_list<const WCHAR*> titles) {
    std::vector<HWND> windows;
    for (const WCHAR* title : titles)
        windows.push_back(StandInDialog(instance, title));
    MSG msg;
    while (IsWindow(windows.front()) && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    for (HWND window : windows)
        if (IsWindow(window))
            DestroyWindow(window);
    return 0;
}

int LauncherMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    return RunStandIn(instance, {kLauncher});
}

int OlderLauncherMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    return RunStandIn(instance, {kOlderLauncher});
}

// The chart program lives as long as its coordinator; its chart dialog may be open above it.
int ChartMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    return RunStandIn(instance, {kCoordinator, kChartDialog});
}

constexpr char kPackageSetup[] = "Setup 1\n"
                                 "product Plotivanta2\n"
                                 "folder \\Program Files\\Plotivanta2\n"
                                 "file Plotivanta2Tray.exe\n"
                                 "file Plotivanta2.exe\n"
                                 "file QivSetupX.dll\n"
                                 "library QivSetupX.dll\n";

constexpr char kOlderShortcut[] = "\\Windows\\StartUp\\Plotivanta.LNK";
constexpr char kParkedShortcut[] = "\\windows\\Plotivanta.LNK";
constexpr const WCHAR* kBoxUnavailable =
    u"QivSetupX: Zirarivedar1.1 will be unavailable until you uninstall Plotivanta2.";
constexpr const WCHAR* kBoxAvailable =
    u"QivSetupX: Zirarivedar1.1 will be available when you Soft Reset the PocketPC.";
constexpr const WCHAR* kInstallQuestion =
    u"Application Installer: Install \"Plotivanta2\" from \\Windows\\AppMgr\\Plotivanta2 into "
    u"\\Program Files\\Plotivanta2?";
constexpr const WCHAR* kRemoveQuestion =
    u"Application Installer: Remove \"Plotivanta2\" from \\Program Files\\Plotivanta2?";

enum class Entry { Install, Remove };

struct Case {
    const char* name;
    Entry entry;
    bool olderShortcut;  // in the Startup folder
    bool parkedShortcut; // in \windows
    bool olderRunning;
    bool launcherRunning;
    bool chartRunning;
    // Expected afterwards.
    std::vector<std::u16string> boxes;
    bool shortcutInStartup;
    bool shortcutParked;
    bool launcherStarted;
};

const Case kCases[] = {
    {"install without the older version",
     Entry::Install,
     false,
     false,
     false,
     false,
     false,
     {kInstallQuestion},
     false,
     false,
     true},
    {"install with the older version's shortcut and launchers running",
     Entry::Install,
     true,
     false,
     true,
     true,
     true,
     {kInstallQuestion, kBoxUnavailable},
     false,
     true,
     true},
    // The shortcut cannot be parked where a file of that name is: no message about it.
    {"install with the parking place taken",
     Entry::Install,
     true,
     true,
     false,
     false,
     false,
     {kInstallQuestion},
     true,
     true,
     true},
    {"removal with the launcher and the chart program running",
     Entry::Remove,
     false,
     false,
     false,
     true,
     true,
     {kRemoveQuestion},
     false,
     false,
     false},
    {"removal putting the shortcut back",
     Entry::Remove,
     false,
     true,
     false,
     false,
     false,
     {kRemoveQuestion, kBoxAvailable},
     true,
     false,
     false},
};

class SetupLibraryTest : public ::testing::TestWithParam<Case> {
protected:
    // The stand-ins replace the device's own launcher and chart program, which the session
    // registers as it boots.
    void SetUp() override {
        hh::RegisterProgram({u"Plotivanta2Tray.exe", &LauncherMain, nullptr});
        hh::RegisterProgram({u"PlotivantaTray.exe", &OlderLauncherMain, nullptr});
        hh::RegisterProgram({u"Plotivanta2.exe", &ChartMain, nullptr});
    }
    void TearDown() override { hh::RegisterDevicePrograms(); }

    void MakePackage() {
        // Every handheld has its Startup folder.
        std::filesystem::create_directories(session_.Host("\\Windows\\StartUp"));
        session_.WriteFile("\\Windows\\AppMgr\\Plotivanta2\\Plotivanta2.inf", kPackageSetup);
        hh::InstallProgram(u"\\Windows\\AppMgr\\Plotivanta2\\Plotivanta2Tray.exe");
        hh::InstallProgram(u"\\Windows\\AppMgr\\Plotivanta2\\Plotivanta2.exe");
        std::filesystem::copy_file(QIVSETUPX_LIBRARY,
                                   session_.Host("\\Windows\\AppMgr\\Plotivanta2\\QivSetupX.dll"));
    }

    static bool LauncherStarted() {
        auto starts = hh::ProcessStarts();
        return std::any_of(starts.begin(), starts.end(), [](const hh::ProcessStart& s) {
            return s.succeeded &&
                   s.imagePath == u"\\Program Files\\Plotivanta2\\Plotivanta2Tray.exe";
        });
    }

    hh::test::InstallerSession session_;
};

TEST_P(SetupLibraryTest, ClosesMovesShowsAndStarts) {
    const Case& c = GetParam();
    MakePackage();
    if (c.entry == Entry::Remove) {
        ASSERT_EQ(session_.RunInstaller(u"\\Windows\\AppMgr\\Plotivanta2\\Plotivanta2.inf").outcome,
                  Outcome::Installed);
        ASSERT_TRUE(session_.device->WaitForWindow(u"Dialog", kLauncher));
        SendMessageW(FindWindowW(u"Dialog", kLauncher), WM_CLOSE, 0, 0);
        session_.TakeBoxes();
    }
    if (c.olderShortcut)
        session_.WriteFile(kOlderShortcut, "Shortcut 1\ntarget \\Windows\\PlotivantaTray.exe\n");
    if (c.parkedShortcut)
        session_.WriteFile(kParkedShortcut, "Shortcut 1\ntarget \\Windows\\PlotivantaTray.exe\n");
    hh::InstallProgram(u"\\Windows\\PlotivantaTray.exe");
    if (c.olderRunning) {
        ASSERT_NE(session_.device->Start(u"\\Windows\\PlotivantaTray.exe"), 0u);
    }
    // Running programs of the product are those of an earlier installation.
    hh::InstallProgram(u"\\Program Files\\Plotivanta2\\Plotivanta2Tray.exe");
    hh::InstallProgram(u"\\Program Files\\Plotivanta2\\Plotivanta2.exe");
    if (c.launcherRunning) {
        ASSERT_NE(session_.device->Start(u"\\Program Files\\Plotivanta2\\Plotivanta2Tray.exe"), 0u);
    }
    if (c.chartRunning) {
        ASSERT_NE(session_.device->Start(u"\\Program Files\\Plotivanta2\\Plotivanta2.exe"), 0u);
    }
    hh::ClearProcessStarts();
    HWND oldLauncher = FindWindowW(u"Dialog", kLauncher);

    auto event = session_.RunInstaller(c.entry == Entry::Install
                                           ? u"\\Windows\\AppMgr\\Plotivanta2\\Plotivanta2.inf"
                                           : u"-u \"Plotivanta2\"");
    EXPECT_EQ(event.outcome, c.entry == Entry::Install ? Outcome::Installed : Outcome::Removed);

    EXPECT_EQ(session_.TakeBoxes(), c.boxes);
    EXPECT_EQ(session_.Exists(kOlderShortcut), c.shortcutInStartup);
    EXPECT_EQ(session_.Exists(kParkedShortcut), c.shortcutParked);
    // Every window of the product that ran before is gone: the setup library waited for them.
    EXPECT_EQ(FindWindowW(u"Dialog", kCoordinator), nullptr);
    EXPECT_EQ(FindWindowW(u"Dialog", kChartDialog), nullptr);
    EXPECT_TRUE(session_.device->WaitGone(u"Dialog", kOlderLauncher));
    if (oldLauncher) {
        EXPECT_FALSE(IsWindow(oldLauncher));
    }
    EXPECT_EQ(LauncherStarted(), c.launcherStarted);
    if (c.launcherStarted) {
        EXPECT_TRUE(session_.device->WaitForWindow(u"Dialog", kLauncher));
    } else {
        EXPECT_EQ(FindWindowW(u"Dialog", kLauncher), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SetupLibraryTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.name;
                             for (auto& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace
