#include "ftp/engine/DeviceFiles.h"
#include "ftp/engine/FileFinder.h"

#include "platform/kernel/Clock.h"
#include "tests/platform/kernel/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

namespace {

std::u16string Text(const CString& text) {
    return text.Text();
}

TEST(DeviceFilesTest, SplitCanonicalizeAndValidate) {
    CStringArray parts;
    SplitPath(parts, u"//a//b/", u'/');
    ASSERT_EQ(parts.GetSize(), 2);
    EXPECT_EQ(Text(parts[0]), u"a");
    EXPECT_EQ(Text(parts[1]), u"b");

    struct {
        const char16_t* text;
        const char16_t* canonical;
    } paths[] = {{u"a/b/../c", u"/a/c/"},
                 {u"../x", u"/x/"},
                 {u"./", u"/"},
                 {u"", u"/"},
                 {u"/a/./b/", u"/a/b/"}};
    for (const auto& c : paths)
        EXPECT_EQ(Text(CanonicalizePath(c.text, u'/')), std::u16string(c.canonical));

    struct {
        std::u16string text;
        BOOL valid;
    } names[] = {
        {u"\\My Documents\\CON\\x.txt", FALSE},
        {u"\\a\\Lpt1", FALSE},
        {u"\\Storage Card\\a:b", TRUE},
        {u"\\" + std::u16string(256, u'n'), FALSE},
        {u"\\" + std::u16string(255, u'n'), TRUE},
        {u"\\a\\b*c", FALSE},
        {u"\\a\\b\"c", FALSE},
        {u"", TRUE},
        {u"\\console\\x", TRUE},
    };
    for (const auto& c : names)
        EXPECT_EQ(IsValidPath(CString(c.text), u'\\'), c.valid)
            << std::string(c.text.begin(), c.text.end());
    EXPECT_FALSE(IsValidPath(u"/a/b\\c", u'/'));
}

class FileFinderTest : public DeviceRootTest {};

TEST_F(FileFinderTest, OneEntryManyEntriesAndAttributes) {
    WriteHost(root_ / "one" / "only.txt", "12345");
    CFileFinder finder;
    ASSERT_TRUE(finder.FindFile(u"\\one\\*.*"));
    EXPECT_EQ(finder.GetStatus(), 0u);
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_EQ(Text(finder.GetFileName()), u"only.txt");
    EXPECT_EQ(finder.GetLength(), 5u);
    EXPECT_EQ(Text(finder.GetRoot()), u"\\one\\");
    EXPECT_FALSE(finder.IsDirectory());

    for (int i = 0; i < 70; ++i)
        WriteHost(root_ / "many" / ("f" + std::to_string(i)), "x");
    std::filesystem::create_directories(root_ / "many" / "sub");
    ASSERT_TRUE(SetFileAttributesW(u"\\many\\f7", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    std::set<std::u16string> seen;
    BOOL more = finder.FindFile(u"\\many\\*.*");
    ASSERT_TRUE(more);
    while (more) {
        more = finder.FindNextFile();
        seen.insert(Text(finder.GetFileName()));
        const bool f7 = Text(finder.GetFileName()) == u"f7";
        EXPECT_EQ(finder.IsReadOnly(), f7);
        EXPECT_EQ(finder.IsHidden(), f7);
        EXPECT_EQ(finder.IsDirectory(), Text(finder.GetFileName()) == u"sub");
        EXPECT_FALSE(finder.IsDots());
    }
    EXPECT_EQ(seen.size(), 71u);

    EXPECT_FALSE(finder.FindFile(u"\\missing\\*.*"));
    EXPECT_EQ(finder.GetLength(), 0u);
    EXPECT_FALSE(finder.IsDirectory());
    EXPECT_EQ(Text(finder.GetFileName()), u"");
    CTime time;
    EXPECT_FALSE(finder.GetTime(time));
}

TEST_F(FileFinderTest, LargeFilesAndTimesOutOfRange) {
    // A sparse file: 5 GiB of size, hardly any disk.
    const auto big = root_ / "big.bin";
    WriteHost(big, "");
    std::filesystem::resize_file(big, 5ull << 30);
    const auto old = root_ / "old.txt";
    WriteHost(old, "x");
    std::filesystem::last_write_time(old, std::filesystem::file_time_type::clock::now() -
                                              std::chrono::hours(24 * 365 * 80));

    CFileFinder finder;
    ASSERT_TRUE(finder.FindFile(u"\\big.bin"));
    finder.FindNextFile();
    EXPECT_EQ(finder.GetLength(), 5ull << 30);

    hh::DeviceClock::Reset(hh::ClockMode::Manual, 1700000000000, 0);
    ASSERT_TRUE(finder.FindFile(u"\\old.txt"));
    finder.FindNextFile();
    CTime time;
    EXPECT_TRUE(finder.GetTime(time));
    EXPECT_EQ(time.GetTime(), 1700000000);
    hh::DeviceClock::ResetToHost();
}

} // namespace
