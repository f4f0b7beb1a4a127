// The device's shell: the input panel and its button, the taskbar's full-screen switches and
// its "ok" button, driven the way programs and a person drive them.
#include "device/Shell.h"
#include "TaskbarHook.h"
#include "device/Device.h"
#include "device/Snapshot.h"
#include "platform/gdi/GdiInternal.h"
#include "platform/kernel/Module.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/NotifyIconRecord.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

HWND Panel() {
    return FindWindowW(hh::kInputPanelClass, u"");
}
HWND PanelButton() {
    return FindWindowW(hh::kInputPanelButtonClass, hh::kInputPanelButtonClass);
}
bool PanelShown() {
    return IsWindowVisible(Panel()) != FALSE;
}

std::vector<uint8_t> ScreenPixels(RECT area) {
    std::vector<uint8_t> rgb;
    EXPECT_TRUE(hh::gdi::ReadSurfaceRGB(*hh::gdi::Screen(), area, rgb));
    return rgb;
}

// A window of the test's own thread, as the target of input-panel preferences and switches.
HWND MakeWindow(LPCWSTR caption) {
    WNDCLASSW c{};
    c.lpfnWndProc = DefWindowProcW;
    c.lpszClassName = u"ShellTestWindow";
    RegisterClassW(&c);
    return CreateWindowExW(0, u"ShellTestWindow", caption, WS_POPUP | WS_VISIBLE, 0,
                           hh::kTaskbarHeight, 240, 200, nullptr, nullptr, nullptr, nullptr);
}

class ShellTest : public ::testing::Test {
protected:
    ShellTest() : device(Options()) {}
    static hh::DeviceOptions Options() {
        hh::DeviceOptions options;
        options.manualClock = true;
        options.install = {u"\\Windows\\okdialog.exe", u"\\Windows\\trayicon.exe"};
        return options;
    }
    static void SetUpTestSuite();
    hh::Device device;
};

// The input panel, one script per line: each step sets a preference or lets the device clock
// run, and is followed by whether the panel shows.
TEST_F(ShellTest, InputPanelPreferences) {
    constexpr int kWait = -1;
    struct Step {
        int state; // a SIPSTATE, or kWait
        std::uint32_t waitMs;
        bool shown;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::uint32_t delay = hh::kInputPanelDownDelayMs;
    const Case cases[] = {
        {"up raises at once", {{SIP_UP, 0, true}}},
        {"down waits for the delay",
         {{SIP_UP, 0, true}, {SIP_DOWN, 0, true}, {kWait, delay - 10, true}, {kWait, 10, false}}},
        {"up within the delay keeps it",
         {{SIP_UP, 0, true},
          {SIP_DOWN, 0, true},
          {kWait, delay / 2, true},
          {SIP_UP, 0, true},
          {kWait, delay * 4, true}}},
        {"forced down lowers at once", {{SIP_UP, 0, true}, {SIP_FORCEDOWN, 0, false}}},
        {"unchanged cancels a pending down",
         {{SIP_UP, 0, true},
          {SIP_DOWN, 0, true},
          {SIP_UNCHANGED, 0, true},
          {kWait, delay * 4, true}}},
        {"down while down stays down", {{SIP_DOWN, 0, false}, {kWait, delay * 2, false}}},
    };
    HWND window = MakeWindow(u"Entry");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SHSipPreference(window, SIP_FORCEDOWN));
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            if (step.state == kWait)
                device.Advance(step.waitMs);
            else
                ASSERT_TRUE(SHSipPreference(window, static_cast<SIPSTATE>(step.state)));
            EXPECT_EQ(PanelShown(), step.shown) << "after step " << i;
        }
    }
    EXPECT_FALSE(SHSipPreference(nullptr, SIP_UP));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(ShellTest, InputPanelInfoRoundTrip) {
    SIPINFO info{};
    info.cbSize = sizeof(info);
    info.fdwFlags = SIPF_ON | SIPF_DISABLECOMPLETION;
    ASSERT_TRUE(SHSipInfo(SPI_SETSIPINFO, 0, &info, 0));
    EXPECT_TRUE(PanelShown());

    SIPINFO read{};
    read.cbSize = sizeof(read);
    ASSERT_TRUE(SHSipInfo(SPI_GETSIPINFO, 0, &read, 0));
    EXPECT_EQ(read.fdwFlags, SIPF_ON | SIPF_DISABLECOMPLETION);
    EXPECT_TRUE(SameRect(read.rcSipRect, {0, hh::kInputPanelRestingTop, 240,
                                          hh::kInputPanelRestingTop + hh::kInputPanelHeight}));
    EXPECT_TRUE(
        SameRect(read.rcVisibleDesktop, {0, hh::kTaskbarHeight, 240, hh::kInputPanelRestingTop}));

    // No flags: the panel goes down and completion is on again.
    read.fdwFlags = 0;
    ASSERT_TRUE(SipSetInfo(&read));
    EXPECT_FALSE(PanelShown());
    ASSERT_TRUE(SipGetInfo(&read));
    EXPECT_EQ(read.fdwFlags, SIPF_OFF);
    EXPECT_TRUE(
        SameRect(read.rcVisibleDesktop, {0, hh::kTaskbarHeight, 240, 320 - hh::kTaskbarHeight}));

    // A record of another size than this platform's is refused, whatever size it was meant to
    // have elsewhere.
    for (DWORD size : {DWORD{0}, DWORD{sizeof(SIPINFO) - 8}, DWORD{sizeof(SIPINFO) + 8}}) {
        read.cbSize = size;
        EXPECT_FALSE(SipGetInfo(&read)) << size;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
        EXPECT_FALSE(SHSipInfo(SPI_SETSIPINFO, 0, &read, 0)) << size;
    }
    EXPECT_FALSE(SipGetInfo(nullptr));
}

// A program parks the panel below the screen while it works with another program's windows:
// the shell leaves it there, so raising it shows nothing until it is moved back.
TEST_F(ShellTest, AParkedPanelStaysWhereItWasMoved) {
    HWND window = MakeWindow(u"Entry");
    HWND panel = Panel();
    ASSERT_TRUE(SetWindowPos(panel, HWND_NOTOPMOST, 0, 350, 0, 0, SWP_NOSIZE));
    RECT r{};
    GetWindowRect(panel, &r);
    EXPECT_EQ(r.top, 350);
    ASSERT_TRUE(device.RunUntilIdle());
    const RECT screen{0, 0, 240, 320};
    auto before = ScreenPixels(screen);

    ASSERT_TRUE(SHSipPreference(window, SIP_UP));
    ASSERT_TRUE(device.RunUntilIdle());
    EXPECT_TRUE(PanelShown());
    GetWindowRect(panel, &r);
    EXPECT_EQ(r.top, 350);
    EXPECT_EQ(ScreenPixels(screen), before);

    ASSERT_TRUE(MoveWindow(panel, 0, hh::kInputPanelRestingTop, 240, hh::kInputPanelHeight, TRUE));
    ASSERT_TRUE(device.RunUntilIdle());
    EXPECT_NE(ScreenPixels(screen), before);
}

TEST_F(ShellTest, TheInputPanelButtonTogglesAndItsCommandLowers) {
    RECT b{};
    GetWindowRect(PanelButton(), &b);
    int x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
    for (bool expected : {true, false, true}) {
        device.Tap(x, y);
        EXPECT_EQ(PanelShown(), expected);
    }
    // The command's lParam is an address from another device; it is never looked at.
    SendMessageW(PanelButton(), WM_COMMAND, hh::kInputPanelButtonLower,
                 static_cast<LPARAM>(0x00114878));
    EXPECT_FALSE(PanelShown());
}

TEST_F(ShellTest, FullScreenSwitchesFollowTheWindowInFront) {
    HWND taskbar = device.Taskbar();
    testing_device::HookTaskbar(taskbar);
    HWND a = MakeWindow(u"Chart");
    HWND b = MakeWindow(u"Sheet");
    SetForegroundWindow(a);
    ASSERT_TRUE(SHFullScreen(a, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON));
    EXPECT_FALSE(IsWindowVisible(taskbar));
    EXPECT_FALSE(IsWindowVisible(PanelButton()));
    ASSERT_TRUE(device.RunUntilIdle());

    struct Step {
        HWND front;
        bool shown;
    };
    for (const Step& step : {Step{b, true}, Step{a, false}, Step{b, true}, Step{a, false}}) {
        int notices = testing_device::foregroundNotices;
        SetForegroundWindow(step.front);
        ASSERT_TRUE(device.RunUntilIdle());
        EXPECT_EQ(IsWindowVisible(taskbar) != FALSE, step.shown);
        EXPECT_EQ(IsWindowVisible(PanelButton()) != FALSE, step.shown);
        // Hidden or not, the taskbar is there, still hooked, and hears of the change.
        EXPECT_EQ(FindWindowW(hh::kTaskbarClass, u""), taskbar);
        EXPECT_EQ(GetWindowLongW(taskbar, GWL_WNDPROC),
                  reinterpret_cast<LONG_PTR>(testing_device::TaskbarHook));
        EXPECT_EQ(testing_device::foregroundNotices, notices + 1);
    }
    // Showing the taskbar again for the window in front applies at once.
    ASSERT_TRUE(SHFullScreen(a, SHFS_SHOWTASKBAR));
    EXPECT_TRUE(IsWindowVisible(taskbar));
    EXPECT_FALSE(IsWindowVisible(PanelButton()));
    EXPECT_FALSE(SHFullScreen(nullptr, SHFS_HIDETASKBAR));
    testing_device::UnhookTaskbar(taskbar);
}

// A program whose dialog has the taskbar's "ok" button; with the argument "hide" the dialog
// hides the button.
std::atomic<INT_PTR> dialogResult{0};

INT_PTR CALLBACK OkDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        if (lParam)
            SHDoneButton(dialog, SHDB_HIDE);
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    return FALSE;
}

int OkDialogMain(HINSTANCE instance, HINSTANCE, LPWSTR arguments, int) {
    hh::DialogTemplate t;
    t.caption = u"Settings";
    t.style = WS_POPUP | WS_VISIBLE;
    t.exStyle = WS_EX_CAPTIONOKBTN;
    t.cx = 160;
    t.cy = 200;
    bool hide = arguments && std::u16string_view(arguments) == u"hide";
    dialogResult = DialogBoxIndirectParamW(instance, &t, nullptr, OkDialogProc, hide);
    return 0;
}

// A program with a notification icon, as the tray launcher and the FTP client have: the
// same id and callback for every copy; the argument names its window "Tray A", "Tray B".
using hh::test::kTrayIcon;
using hh::test::kTrayNotify;
using hh::test::kTrayNotifyMuted;

struct IconMessage {
    std::u16string owner;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const IconMessage&) const = default;
};
std::mutex iconLogLock;
std::vector<IconMessage> iconLog;

std::vector<IconMessage> TakeIconLog() {
    std::lock_guard lock(iconLogLock);
    return std::exchange(iconLog, {});
}

LRESULT CALLBACK TrayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kTrayNotify || message == kTrayNotifyMuted) {
        WCHAR caption[32] = {};
        GetWindowTextW(window, caption, 32);
        std::lock_guard lock(iconLogLock);
        iconLog.push_back({caption, message, wParam, lParam});
        return 0;
    }
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}

// A 16 x 16 disc of one colour with a white rim, on a see-through background.
HICON MakeDiscIcon(COLORREF colour) {
    HDC screen = GetDC(nullptr);
    HBITMAP picture = CreateCompatibleBitmap(screen, 16, 16);
    ReleaseDC(nullptr, screen);
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    RECT all{0, 0, 16, 16};
    HGDIOBJ old = SelectObject(dc, picture);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HBRUSH fill = CreateSolidBrush(colour);
    SelectObject(dc, fill);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    Ellipse(dc, 1, 1, 15, 15);
    SelectObject(dc, mask);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    Ellipse(dc, 1, 1, 15, 15);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(fill);
    ICONINFO info{TRUE, 0, 0, mask, picture};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(picture);
    return icon;
}

int TrayMain(HINSTANCE instance, HINSTANCE, LPWSTR arguments, int) {
    WNDCLASSW c{};
    c.lpfnWndProc = TrayProc;
    c.hInstance = instance;
    c.lpszClassName = u"TrayTest";
    RegisterClassW(&c);
    std::u16string caption = u"Tray " + std::u16string(arguments ? arguments : u"");
    HWND window = CreateWindowExW(0, u"TrayTest", caption.c_str(), WS_POPUP, 0, 350, 10, 10,
                                  nullptr, nullptr, instance, nullptr);
    bool first = caption == u"Tray A";
    HICON icon = MakeDiscIcon(first ? RGB(255, 0, 0) : RGB(0, 255, 0));
    auto data = hh::test::NotifyIconRecord(window, NIF_MESSAGE | NIF_ICON, kTrayNotify, icon);
    Shell_NotifyIcon(NIM_ADD, &data);
    // The shell keeps an icon of its own.
    DestroyIcon(icon);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    return 0;
}

void ShellTest::SetUpTestSuite() {
    hh::RegisterProgram({u"okdialog.exe", OkDialogMain, nullptr});
    hh::RegisterProgram({u"trayicon.exe", TrayMain, nullptr});
}

constexpr RECT kTaskbarArea{0, 0, 240, hh::kTaskbarHeight};
constexpr POINT kOkButton{240 - 2 - 12, hh::kTaskbarHeight / 2};

TEST_F(ShellTest, TheOkButtonClosesTheDialogInFront) {
    dialogResult = 0;
    ASSERT_NE(device.Start(u"\\Windows\\okdialog.exe"), 0u);
    ASSERT_NE(device.WaitForWindow(nullptr, u"Settings"), nullptr);
    ASSERT_TRUE(device.RunUntilIdle());
    hh::test::ExpectMatchesGolden("shell/taskbar_ok.png", 240, hh::kTaskbarHeight,
                                  ScreenPixels(kTaskbarArea));
    device.Tap(kOkButton.x, kOkButton.y);
    EXPECT_TRUE(device.WaitGone(nullptr, u"Settings"));
    EXPECT_EQ(dialogResult, IDOK);
}

TEST_F(ShellTest, SHDoneButtonRemovesTheOkButton) {
    ASSERT_NE(device.Start(u"\\Windows\\okdialog.exe", u"hide"), 0u);
    HWND dialog = device.WaitForWindow(nullptr, u"Settings");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(device.RunUntilIdle());
    // Where the button would be, the taskbar shows its plain background.
    auto strip = ScreenPixels(kTaskbarArea);
    auto at = [&](int x, int y) {
        size_t i = (static_cast<size_t>(y) * 240 + x) * 3;
        return RGB(strip[i], strip[i + 1], strip[i + 2]);
    };
    COLORREF background = hh::gdi::Screen()->Nearest(GetSysColor(COLOR_ACTIVECAPTION));
    for (int x = 240 - 2 - 24; x < 240 - 2; ++x)
        EXPECT_EQ(at(x, 3), background) << x;
    device.Tap(kOkButton.x, kOkButton.y);
    ASSERT_TRUE(device.RunUntilIdle());
    EXPECT_TRUE(IsWindow(dialog));
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(device.WaitGone(nullptr, u"Settings"));
}

// Icons of two programs under one id: a tap reaches only the icon's owner, from the taskbar's
// own procedure; a callback change alone mutes it; a removed icon leaves its place to the next.
TEST_F(ShellTest, NotificationIconsOfTwoProgramsUnderOneId) {
    ASSERT_NE(device.Start(u"\\Windows\\trayicon.exe", u"A"), 0u);
    ASSERT_NE(device.Start(u"\\Windows\\trayicon.exe", u"B"), 0u);
    HWND a = device.WaitForWindow(u"TrayTest", u"Tray A");
    HWND b = device.WaitForWindow(u"TrayTest", u"Tray B");
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(device.RunUntilIdle());
    hh::test::ExpectMatchesGolden("shell/taskbar_icons.png", 240, hh::kTaskbarHeight,
                                  ScreenPixels(kTaskbarArea));
    TakeIconLog();
    // Icons stand from the right in the order they were added: A's first, then B's.
    const POINT rightmost{240 - 2 - 8, hh::kTaskbarHeight / 2};
    const POINT next{240 - 2 - 16 - 2 - 8, hh::kTaskbarHeight / 2};
    auto tap = [&](POINT p) {
        device.Tap(p.x, p.y);
        return TakeIconLog();
    };
    using Log = std::vector<IconMessage>;
    EXPECT_EQ(tap(rightmost), (Log{{u"Tray A", kTrayNotify, kTrayIcon, WM_LBUTTONDOWN},
                                   {u"Tray A", kTrayNotify, kTrayIcon, WM_LBUTTONUP}}));
    EXPECT_EQ(tap(next), (Log{{u"Tray B", kTrayNotify, kTrayIcon, WM_LBUTTONDOWN},
                              {u"Tray B", kTrayNotify, kTrayIcon, WM_LBUTTONUP}}));

    // A subclass that passes everything on does not keep taps from the icons.
    testing_device::HookTaskbar(device.Taskbar());
    auto mute = hh::test::NotifyIconRecord(a, NIF_MESSAGE, kTrayNotifyMuted);
    ASSERT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &mute));
    EXPECT_EQ(tap(rightmost), (Log{{u"Tray A", kTrayNotifyMuted, kTrayIcon, WM_LBUTTONDOWN},
                                   {u"Tray A", kTrayNotifyMuted, kTrayIcon, WM_LBUTTONUP}}));

    auto removal = hh::test::NotifyIconRecord(a, 0, 0);
    EXPECT_TRUE(Shell_NotifyIcon(NIM_DELETE, &removal));
    EXPECT_FALSE(Shell_NotifyIcon(NIM_DELETE, &removal));
    ASSERT_TRUE(device.RunUntilIdle());
    EXPECT_EQ(tap(rightmost), (Log{{u"Tray B", kTrayNotify, kTrayIcon, WM_LBUTTONDOWN},
                                   {u"Tray B", kTrayNotify, kTrayIcon, WM_LBUTTONUP}}));
    EXPECT_EQ(tap(next), Log{});
    testing_device::UnhookTaskbar(device.Taskbar());
}

} // namespace
