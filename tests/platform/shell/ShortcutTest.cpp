/*
 * Checks the reading of text shortcuts, the lookup of the startup folder and the list of shortcuts
 * found there. A shortcut is a "Shortcut 1" line followed by one target record and an optional
 * arguments record. The parser is fed from a table, while the folder tests write files under root_
 * and ask for them through the shell and hh::StartupShortcuts.
 */
#include "platform/shell/Shortcut.h"
#include "tests/platform/kernel/DeviceRootFixture.h"

namespace {

// For a case that is not valid, target and arguments are not compared.
struct Case {
    const char* text;
    bool valid;
    const char16_t* target;
    const char16_t* arguments;
};

// A value runs to the end of its line, so "A B.exe" needs no quotes and the quotes in the
// arguments are kept. Lines may end in LF or CRLF, and the last one may have no ending. The bytes
// C3 A9 are UTF-8 for U+00E9.
constexpr Case kCases[] = {
    {"Shortcut 1\ntarget \\Windows\\tray.exe\n", true, u"\\Windows\\tray.exe", u""},
    {"Shortcut 1\r\ntarget \\Program Files\\A B.exe\r\narguments -x \"a b\"\r\n", true,
     u"\\Program Files\\A B.exe", u"-x \"a b\""},
    {"Shortcut 1\ntarget \\Windows\\\xC3\xA9t\xC3\xA9.exe", true, u"\\Windows\\\u00E9t\u00E9.exe",
     u""},
    {"Shortcut 1\narguments -x\n", false, u"", u""},               // no target
    {"Shortcut 1\ntarget a.exe\ntarget b.exe\n", false, u"", u""}, // two targets
    {"Shortcut 1\ntarget a.exe\nicon 3\n", false, u"", u""},       // unknown record
    {"Shortcut 2\ntarget a.exe\n", false, u"", u""},               // unknown version
    {"18#\\Windows\\a.exe", false, u"", u""},                      // not our format
    {"Shortcut 1\ntarget \\Windows\\\xFF.exe\n", false, u"", u""}, // not UTF-8
};

TEST(ShortcutTest, ParsesOnlyShortcutsOfOurFormat) {
    for (const auto& c : kCases) {
        hh::Shortcut shortcut;
        EXPECT_EQ(hh::ParseShortcut(c.text, shortcut), c.valid) << c.text;
        if (!c.valid)
            continue;
        EXPECT_EQ(shortcut.target, c.target);
        EXPECT_EQ(shortcut.arguments, c.arguments);
    }
}

class SpecialFolderTest : public DeviceRootTest {};

TEST_F(SpecialFolderTest, TheStartupFolderIsCreatedOnlyWhenAsked) {
    WCHAR path[MAX_PATH] = {};
    // The path is given even though nothing exists yet; FALSE just means that the folder is not
    // made.
    ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, CSIDL_STARTUP, FALSE));
    EXPECT_EQ(std::u16string(path), u"\\Windows\\StartUp");
    EXPECT_FALSE(std::filesystem::exists(root_ / "Windows"));
    // The Windows folder is missing as well, so creating StartUp has to create its parent too.
    ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, CSIDL_STARTUP, TRUE));
    EXPECT_TRUE(std::filesystem::is_directory(root_ / "Windows/StartUp"));
    EXPECT_FALSE(SHGetSpecialFolderPath(nullptr, path, 0x7F, FALSE));
}

TEST_F(SpecialFolderTest, StartupShortcutsInNameOrder) {
    // Written out of order, so the result cannot simply follow the order of creation. A.LNK shows
    // that the extension counts in either case. c.lnk has the right name but unreadable content,
    // and d.txt has good content but the wrong extension; both are passed over, which leaves two.
    WriteHost(root_ / "Windows/StartUp/b.lnk", "Shortcut 1\ntarget \\Windows\\b.exe\n");
    WriteHost(root_ / "Windows/StartUp/A.LNK",
              "Shortcut 1\ntarget \\Windows\\a.exe\narguments -quiet\n");
    WriteHost(root_ / "Windows/StartUp/c.lnk", "not a shortcut");
    WriteHost(root_ / "Windows/StartUp/d.txt", "Shortcut 1\ntarget \\Windows\\d.exe\n");
    auto shortcuts = hh::StartupShortcuts();
    ASSERT_EQ(shortcuts.size(), 2u);
    EXPECT_EQ(shortcuts[0].target, u"\\Windows\\a.exe");
    EXPECT_EQ(shortcuts[0].arguments, u"-quiet");
    EXPECT_EQ(shortcuts[1].target, u"\\Windows\\b.exe");
}

} // namespace
