// The FTP client's input-panel set-up for edit boxes and its shell "open", on a booted device.
#include "device/Device.h"
#include "device/Programs.h"
#include "ftp/engine/DeviceFiles.h"

#include <gtest/gtest.h>

namespace {

HWND MakeWindow() {
    WNDCLASSW c{};
    c.lpfnWndProc = DefWindowProcW;
    c.lpszClassName = u"DeviceServicesTestWindow";
    RegisterClassW(&c);
    return CreateWindowExW(0, c.lpszClassName, u"Entry", WS_POPUP | WS_VISIBLE, 0, 26, 240, 200,
                           nullptr, nullptr, nullptr, nullptr);
}

DWORD PanelFlags() {
    SIPINFO info = {};
    info.cbSize = sizeof info;
    EXPECT_TRUE(SipGetInfo(&info));
    return info.fdwFlags;
}

class DeviceServicesTest : public ::testing::Test {
protected:
    static hh::DeviceOptions Options() {
        hh::RegisterDevicePrograms();
        hh::DeviceOptions options;
        options.manualClock = true;
        options.install = hh::DefaultInstalledPrograms();
        return options;
    }
    hh::Device device{Options()};
};

TEST_F(DeviceServicesTest, InputPanelRisesWithWordCompletionAsAsked) {
    HWND window = MakeWindow();
    ASSERT_TRUE(SHSipPreference(window, SIP_FORCEDOWN));
    const DWORD raised = ShowInputPanel(window, FALSE);
    EXPECT_TRUE(raised & SIPF_ON);
    EXPECT_TRUE(PanelFlags() & SIPF_ON);
    EXPECT_TRUE(PanelFlags() & SIPF_DISABLECOMPLETION);
    // Already up: left as it is, word completion included.
    EXPECT_EQ(ShowInputPanel(window, TRUE), raised);
    EXPECT_TRUE(PanelFlags() & SIPF_DISABLECOMPLETION);
    ASSERT_TRUE(SHSipPreference(window, SIP_FORCEDOWN));
    EXPECT_FALSE(ShowInputPanel(window, TRUE) & SIPF_DISABLECOMPLETION);
    EXPECT_FALSE(PanelFlags() & SIPF_DISABLECOMPLETION);
    DestroyWindow(window);
}

TEST_F(DeviceServicesTest, ShellOpenStartsADeviceProgramOrFails) {
    EXPECT_TRUE(ShellOpen(u"\\Windows\\", u"PegHelp.exe", u"missing.htm#TOP", FALSE, 0));
    EXPECT_FALSE(ShellOpen(u"\\Windows\\", u"nothing.exe", u"", FALSE, 0));
}

} // namespace
