// The client's frame with its document's panes on a device thread, for the local and status
// pane tests: a fresh device root, the device clock manual at a fixed time in UTC, and a
// document that counts the mirror runs its status pane starts instead of connecting.
#pragma once

#include "FrameFixture.h"

#include "platform/gdi/GdiInternal.h"
#include "platform/kernel/DevicePaths.h"

#include <filesystem>
#include <string>

namespace testing_panes {

// Counts the runs instead of connecting.
class CMirrorCountingDoc : public CFTPDoc {
public:
    void RunMirrorCycle() override { ++mirrorRuns; }
    int mirrorRuns = 0;
};

// A temporary host folder as the device root for the life of the object.
class ScopedDeviceRoot {
public:
    ScopedDeviceRoot() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ftp-panes-root-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            base_ = pattern;
        hh::SetDeviceRoot(base_);
    }
    ~ScopedDeviceRoot() {
        hh::SetDeviceRoot({});
        std::error_code error;
        std::filesystem::remove_all(base_, error);
    }
    ScopedDeviceRoot(const ScopedDeviceRoot&) = delete;
    ScopedDeviceRoot& operator=(const ScopedDeviceRoot&) = delete;
    const std::filesystem::path& Host() const { return base_; }

private:
    std::filesystem::path base_;
};

class PaneFrameTest : public ::testing::Test {
protected:
    // 2 January 2027, 10:30:00 UTC.
    static constexpr std::int64_t kNowMs = 1798885800000LL;

    void SetUp() override {
        hh::DeviceClock::Reset(hh::ClockMode::Manual, kNowMs, 0);
        ui_ = std::make_unique<testing_user::UiThread>();
        ui_->Run([this] {
            app_ = std::make_unique<testing_frame::CFrameTestApp>();
            doc_ = std::make_unique<CMirrorCountingDoc>();
            app_->document = doc_.get();
            frame_ = std::make_unique<ftptest::DocumentFrame>();
            opened_ = frame_->Open(*doc_);
            if (!opened_)
                return;
            app_->m_pMainWnd = frame_->Frame();
            frame_->Frame()->ShowWindow(SW_SHOW);
            frame_->Frame()->UpdateWindow();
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
    CMirrorCountingDoc& Doc() { return *doc_; }
    static void Idle() { ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000)); }
    // The screen's pixels of the window.
    static std::vector<uint8_t> Pixels(HWND window, RECT& area) {
        ::GetWindowRect(window, &area);
        std::vector<uint8_t> rgb;
        EXPECT_TRUE(hh::gdi::ReadSurfaceRGB(*hh::gdi::Screen(), area, rgb));
        return rgb;
    }

    ScopedDeviceRoot root_;
    std::unique_ptr<testing_user::UiThread> ui_;
    std::unique_ptr<testing_frame::CFrameTestApp> app_;
    std::unique_ptr<CMirrorCountingDoc> doc_;
    std::unique_ptr<ftptest::DocumentFrame> frame_;
    BOOL opened_ = FALSE;
};

} // namespace testing_panes
