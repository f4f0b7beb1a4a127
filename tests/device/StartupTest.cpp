// Every boot starts the programs of the Startup folder's shortcuts.
#include "device/Device.h"
#include "platform/kernel/Module.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

int QuietMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    return 0;
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The text file SetUp writes as quiet.exe holds no code. What runs is QuietMain,
        // registered under the file name that the shortcut's target ends in.
        hh::RegisterProgram({u"quiet.exe", QuietMain, nullptr});
        // mkdtemp overwrites the six X's in place, so the pattern is a writable string and names
        // the real folder only after the call.
        std::string pattern = (fs::temp_directory_path() / "hh-startup-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "Windows/StartUp");
        std::ofstream(root_ / "Windows/quiet.exe") << "handheld program image\n";
        std::ofstream(root_ / "Windows/StartUp/Quiet.lnk")
            << "Shortcut 1\ntarget \\Windows\\quiet.exe\narguments -boot\n";
        // A shortcut with a header but no target. Boot has to pass over it, or the count of one
        // start in the test would not hold.
        std::ofstream(root_ / "Windows/StartUp/Broken.lnk") << "Shortcut 1\n";
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(root_, error);
    }

    // The programs started while the device booted.
    std::vector<hh::ProcessStart> Boot() {
        hh::DeviceOptions options;
        options.root = root_;
        hh::Device device(options);
        // The list is copied out before the local device is destroyed, and that device is gone
        // before the next boot begins.
        return hh::ProcessStarts();
    }

    fs::path root_;
};

TEST_F(StartupTest, EachBootStartsTheShortcutsPrograms) {
    for (int boot = 0; boot < 2; ++boot) {
        auto starts = Boot();
        ASSERT_EQ(starts.size(), 1u) << "boot " << boot;
        EXPECT_EQ(starts[0].imagePath, u"\\Windows\\quiet.exe");
        EXPECT_EQ(starts[0].commandLine, u"-boot");
        EXPECT_TRUE(starts[0].succeeded);
    }
}

} // namespace
