// The setup file and removal list formats of the application installer.
#include "device/installer/SetupInfo.h"

#include <gtest/gtest.h>

namespace {

using hh::installer::ParseSetupInfo;
using hh::installer::SetupInfo;

// These lines end in CR LF, while the other texts below use LF alone, and both are read. The CR
// must not end up in a value: the product has to come out as exactly "Demo Suite", with its inner
// space kept.
constexpr char kDemo[] = "Setup 1\r\n"
                         "product Demo Suite\r\n"
                         "folder \\Program Files\\Demo\r\n"
                         "file Demo.exe\r\n"
                         "file DemoSetup.dll\r\n"
                         "shortcut \\Windows\\StartUp\\Demo.lnk > Demo.exe\r\n"
                         "library DemoSetup.dll\r\n";

TEST(SetupInfoTest, ReadsEveryRecord) {
    SetupInfo info;
    ASSERT_TRUE(ParseSetupInfo(kDemo, info));
    EXPECT_EQ(info.product, u"Demo Suite");
    EXPECT_EQ(info.folder, u"\\Program Files\\Demo");
    EXPECT_EQ(info.files, (std::vector<std::u16string>{u"Demo.exe", u"DemoSetup.dll"}));
    ASSERT_EQ(info.shortcuts.size(), 1u);
    EXPECT_EQ(info.shortcuts[0].link, u"\\Windows\\StartUp\\Demo.lnk");
    // The record is split at the ">" and the spaces around it belong to neither part. The target
    // stays relative here, since the parser does not join it to the folder.
    EXPECT_EQ(info.shortcuts[0].target, u"Demo.exe");
    EXPECT_EQ(info.library, u"DemoSetup.dll");
}

TEST(SetupInfoTest, RefusesWhatCouldReachBeyondTheProduct) {
    // Complete and valid by itself, which the last check of this test confirms. A text made of
    // this head and a tail can therefore be refused only because of the tail.
    const std::string head = "Setup 1\nproduct Demo\nfolder \\Demo\nfile a.exe\n";
    const char* refused[] = {
        "product Demo\nfolder \\Demo\n",                 // no header
        "Setup 1\nfolder \\Demo\n",                      // no product
        "Setup 1\nproduct Demo\n",                       // no folder
        "Setup 1\nproduct ..\\Windows\nfolder \\Demo\n", // a product that is a path
        "Setup 1\nproduct Demo\nfolder Demo\n",          // a folder that is no device path
        "Setup 1\nproduct Demo\nproduct Other\nfolder \\Demo\n",
    };
    // Each text breaks one rule. A missing record and a repeated one are both refused, so a second
    // product does not replace the first.
    for (const char* text : refused) {
        SetupInfo info;
        EXPECT_FALSE(ParseSetupInfo(text, info)) << text;
    }
    const char* refusedTails[] = {
        "file ..\\..\\Windows\\pxl.exe\n", // files come from the package only
        "file \\Windows\\pxl.exe\n",
        "library \\Windows\\Other.dll\n", // only the product's own library
        "library Other.dll\n",            // not one of its files
        "library a.exe\nlibrary a.exe\n",
        "shortcut \\Windows\\StartUp\\b.lnk > b.exe\n", // not a file of the product
        "shortcut \\Windows\\StartUp\\a.lnk\n",
        "unknown record\n",
        "file a.exe\n", // twice
    };
    for (const char* tail : refusedTails) {
        // A new info for each text, so that no earlier parse can influence the result.
        SetupInfo info;
        EXPECT_FALSE(ParseSetupInfo(head + tail, info)) << tail;
    }
    SetupInfo info;
    EXPECT_TRUE(ParseSetupInfo(head, info));
}

TEST(SetupInfoTest, ARemovalListReadsBackAsWritten) {
    // The values stand in the order product, folder, library, files, shortcuts. The library is
    // kept apart from the other files, and all paths are full device paths, so the list can be
    // used without the setup file.
    hh::installer::RemovalList list{u"Demo",
                                    u"\\Program Files\\Demo",
                                    u"\\Program Files\\Demo\\DemoSetup.dll",
                                    {u"\\Program Files\\Demo\\Demo.exe"},
                                    {u"\\Windows\\StartUp\\Demo.lnk"}};
    hh::installer::RemovalList back;
    // Writing and reading are checked against each other, not against a fixed text, so a change to
    // the format has to be made on both sides.
    ASSERT_TRUE(ParseRemovalList(RemovalListText(list), back));
    EXPECT_EQ(back.product, list.product);
    EXPECT_EQ(back.folder, list.folder);
    EXPECT_EQ(back.library, list.library);
    EXPECT_EQ(back.files, list.files);
    EXPECT_EQ(back.shortcuts, list.shortcuts);
}

} // namespace
