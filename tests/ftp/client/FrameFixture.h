// The FTP client's frame on a device thread, shown: a small application that answers the
// frame's questions as the client's does (the pane-change rule and the path text), the
// document with its panes, and the device clock manual so that a tap is never taken for a
// held one.
#pragma once

#include "afx/MessageMap.h"
#include "afx/afx.h"
#include "ftp/client/MainFrame.h"
#include "ftp/client/resources/FtpResources.h"
#include "ftp/engine/FTPDoc.h"
#include "platform/kernel/Clock.h"
#include "tests/ftp/client/DocumentFrame.h"
#include "tests/platform/user/UiThread.h"

#include <gtest/gtest.h>

#include <memory>

namespace testing_frame {

class CFrameTestApp : public CWinApp {
public:
    CFrameTestApp() : CWinApp(u"TolvFTP") {}
    CFTPDoc* document = nullptr;

protected:
    // Panes may change while a browsing pane shows.
    void OnUpdateChangeView(CCmdUI* cmdUI) {
        const UINT pane = document != nullptr ? document->GetActivePane() : kHistoryPaneId;
        cmdUI->Enable(pane != kStatusPaneId && pane != kTransferPaneId);
    }
    void OnUpdatePathText(CCmdUI* cmdUI) { UpdatePathText(cmdUI, m_pMainWnd, document); }
    DECLARE_MESSAGE_MAP()
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        hh::DeviceClock::Reset(hh::ClockMode::Manual, 0, 0);
        ui_ = std::make_unique<testing_user::UiThread>();
        ui_->Run([this] {
            app_ = std::make_unique<CFrameTestApp>();
            doc_ = MakeDocument();
            app_->document = doc_.get();
            frame_ = std::make_unique<ftptest::DocumentFrame>();
            opened_ = frame_->Open(*doc_);
            if (!opened_)
                return;
            app_->m_pMainWnd = frame_->Frame();
            Frame().ShowWindow(SW_SHOW);
            Frame().UpdateWindow();
        });
        ASSERT_TRUE(opened_);
        Idle();
    }
    void TearDown() override {
        ui_->Run([this] {
            app_->m_pMainWnd = nullptr;
            frame_.reset();
            doc_.reset();
            app_.reset();
        });
        ui_.reset();
        hh::DeviceClock::Reset(hh::ClockMode::Real, 0, 0);
    }
    // The document the frame is made for.
    virtual std::unique_ptr<CFTPDoc> MakeDocument() { return std::make_unique<CFTPDoc>(); }
    CMainFrame& Frame() { return *frame_->Frame(); }
    CFTPDoc& Doc() { return *doc_; }
    static void Idle() { ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000)); }
    static BOOL HasVisibleStyle(HWND window) {
        return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
    }

    std::unique_ptr<testing_user::UiThread> ui_;
    std::unique_ptr<CFrameTestApp> app_;
    std::unique_ptr<CFTPDoc> doc_;
    std::unique_ptr<ftptest::DocumentFrame> frame_;
    BOOL opened_ = FALSE;
};

} // namespace testing_frame
