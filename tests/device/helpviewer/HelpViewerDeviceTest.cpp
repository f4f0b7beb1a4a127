// The help viewer started as the chart program and the launcher start it.
#include "device/Device.h"
#include "device/Programs.h"
#include "device/Snapshot.h"
#include "device/helpviewer/HelpViewer.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using hh::help::kHelpViewerClass;

// Welcome stands above the anchor, so finding it in the window would mean that the anchor was
// ignored. The &amp; in the list has to be decoded on its way to the screen.
constexpr char kHelpFile[] =
    "<html><head><title>Plotivanta2 Help</title></head><body>\n"
    "<h1>Welcome</h1><p>This part is above the anchor.</p>\n"
    "<a name=\"MAIN_CONTENTS\"></a><h2>Contents</h2>\n"
    "<ul><li>Opening a stored chart</li><li>Defining a new chart</li>"
    "<li>Zoom &amp; landscape views</li></ul>\n"
    "<p>Tap the chart button in Pocket Excel's window to open its menu. The charts stored in "
    "the workbook are listed by name.</p>\n"
    "</body></html>\n";

class HelpViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        hh::RegisterDevicePrograms();
        hh::DeviceOptions options;
        options.install = hh::DefaultInstalledPrograms();
        device_ = std::make_unique<hh::Device>(options);
        // The file goes under the device's root, which is known only once the device exists. The
        // temporary stream closes at the end of the statement, so the page is complete before a
        // viewer opens it.
        std::ofstream(device_->Root() / "Windows" / "Plotivanta2.htm", std::ios::binary)
            << kHelpFile;
    }

    // Starts the viewer as the programs do: a bare program name and one argument.
    HWND ShowHelp(const std::u16string& topic) {
        std::u16string arguments = topic;
        // CreateProcessW may write into its command line, so it gets the buffer of a copy, ended
        // with a zero.
        arguments.push_back(0);
        PROCESS_INFORMATION process{};
        EXPECT_TRUE(CreateProcessW(u"PegHelp.exe", arguments.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, nullptr, nullptr, &process));
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        // The class alone identifies the viewer, since its title depends on the page. Running
        // until idle lets it finish loading and painting before its text or the screen is read.
        HWND viewer = device_->WaitForWindow(kHelpViewerClass, nullptr);
        device_->RunUntilIdle();
        return viewer;
    }

    static std::u16string TextOf(HWND window) {
        std::u16string text(4096, u'\0');
        // GetWindowTextW returns the length without the terminating zero, and the string is cut to
        // that.
        text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), 4096)));
        return text;
    }

    std::unique_ptr<hh::Device> device_;
};

TEST_F(HelpViewerTest, ShowsTheTextFromTheAnchor) {
    HWND viewer = ShowHelp(u"Plotivanta2.htm#MAIN_CONTENTS");
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(TextOf(viewer), u"Plotivanta2 Help");
    std::u16string text = TextOf(GetDlgItem(viewer, hh::help::IDC_HELP_TEXT));
    EXPECT_EQ(text.find(u"Welcome"), std::u16string::npos);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(text.rfind(u"Contents\r\nOpening a stored chart\r\n", 0), 0u);
    std::vector<std::uint8_t> rgb;
    int width = 0;
    int height = 0;
    hh::ReadScreenRGB(rgb, width, height);
    hh::test::ExpectMatchesGolden("device/help_viewer.png", width, height, rgb);
}

TEST_F(HelpViewerTest, AMissingFileIsSaidSo) {
    HWND viewer = ShowHelp(u"Missing.htm#MAIN_CONTENTS");
    ASSERT_NE(viewer, nullptr);
    // The viewer still opens a window, and its message names the file as it was given, without the
    // \Windows folder or the anchor.
    EXPECT_EQ(TextOf(GetDlgItem(viewer, hh::help::IDC_HELP_TEXT)),
              u"The help file Missing.htm cannot be found.");
}

} // namespace
