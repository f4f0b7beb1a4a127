// The transfer pane as a form view on its template, in a frame of a program on the device: the
// texts of a running download in its controls, and its button.
#include "device/Device.h"
#include "ftp/client/TransferView.h"
#include "ftp/client/resources/FtpResources.h"
#include "ftp/engine/TransferStream.h"
#include "platform/gdi/GdiInternal.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Module.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class CountStream : public CTransferStream {
public:
    explicit CountStream(LPCWSTR name) { Open(CString(name), 0); }
};

class CPaneApp : public CWinApp {
public:
    BOOL InitInstance() override {
        auto* frame = new CFrameWnd;
        if (!frame->Create(nullptr, u"TransferPane", WS_VISIBLE, CRect(0, 26, 240, 294)))
            return FALSE;
        m_pMainWnd = frame;
        auto* view = new CTransferView;
        if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 240, 268), frame,
                          59653, nullptr))
            return FALSE;
        view->OnInitialUpdate();
        // A download of 1,000,000 bytes, 570,000 of them after three seconds.
        m_source.SetPosition(1000000);
        view->ResetTransfer();
        view->SetSource(&m_source);
        view->SetDestination(&m_destination);
        view->OnDataReadable();
        hh::DeviceClock::Advance(3000);
        m_destination.SetPosition(570000);
        view->UpdateTransfer();
        return TRUE;
    }

private:
    CountStream m_source{u"/pub/releases/2003/handheld-tools-1.2.tar.gz"};
    CountStream m_destination{u"\\My Documents\\handheld-tools-1.2.tar.gz"};
};

std::shared_ptr<hh::ResourceSet> PaneResources() {
    auto resources = std::make_shared<hh::ResourceSet>();
    resources->AddString(AFX_IDS_APP_TITLE, u"TransferPane");
    AddFtpResources(*resources);
    return resources;
}

std::u16string ItemText(HWND pane, UINT id) {
    WCHAR text[64] = {};
    GetDlgItemTextW(pane, static_cast<int>(id), text, 64);
    return text;
}

class TransferPaneTest : public ::testing::Test {
protected:
    static hh::DeviceOptions Options() {
        hh::RegisterProgram({u"transferpane.exe", HH_PROGRAM_ENTRY(CPaneApp), PaneResources()});
        hh::DeviceOptions options;
        options.manualClock = true;
        options.install = {u"\\Windows\\transferpane.exe"};
        return options;
    }
    hh::Device device{Options()};
};

TEST_F(TransferPaneTest, ARunningDownloadShowsInTheFormAndCancelFreezesIt) {
    ASSERT_NE(device.Start(u"\\Windows\\transferpane.exe"), 0u);
    HWND frame = device.WaitForWindow(nullptr, u"TransferPane");
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(device.RunUntilIdle());
    HWND pane = GetDlgItem(frame, 59653);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(ItemText(pane, IDC_TRANSFER_STATUS), u"570,000 / 1,000,000");
    EXPECT_EQ(ItemText(pane, IDC_TRANSFER_PERCENT), u"56%");
    EXPECT_EQ(ItemText(pane, IDC_TRANSFER_TIME), u"00:00:03 / 00:00:05 (Est.)");
    EXPECT_EQ(SendDlgItemMessageW(pane, static_cast<int>(IDC_TRANSFER_PROGRESS), PBM_GETPOS, 0, 0),
              56);
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(hh::gdi::ReadSurfaceRGB(*hh::gdi::Screen(), RECT{0, 0, 240, 320}, rgb));
    hh::test::ExpectMatchesGolden("ftp/transfer_pane.png", 240, 320, rgb);

    RECT button{};
    GetWindowRect(GetDlgItem(pane, static_cast<int>(IDC_TRANSFER_BUTTON)), &button);
    device.Tap((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    ASSERT_TRUE(device.RunUntilIdle());
    EXPECT_EQ(ItemText(pane, IDC_TRANSFER_STATUS), u"Cancelling...");
    EXPECT_EQ(ItemText(pane, IDC_TRANSFER_RATE), u"");
}

} // namespace
