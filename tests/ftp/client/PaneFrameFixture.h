// The client's frame with its document's panes on a device thread, for the local and status
// pane tests: a fresh device root and a document that counts the mirror runs its status pane
// starts instead of connecting.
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

class PaneFrameTest : public testing_frame::FrameTest {
protected:
    std::unique_ptr<CFTPDoc> MakeDocument() override {
        return std::make_unique<CMirrorCountingDoc>();
    }
    CMirrorCountingDoc& Doc() { return static_cast<CMirrorCountingDoc&>(FrameTest::Doc()); }
    // The screen's pixels of the window.
    static std::vector<uint8_t> Pixels(HWND window, RECT& area) {
        ::GetWindowRect(window, &area);
        std::vector<uint8_t> rgb;
        EXPECT_TRUE(hh::gdi::ReadSurfaceRGB(*hh::gdi::Screen(), area, rgb));
        return rgb;
    }

    ScopedDeviceRoot root_;
};

} // namespace testing_panes
