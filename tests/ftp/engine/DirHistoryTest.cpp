#include "ftp/engine/DirHistory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::u16string Text(const CString& text) {
    return text.Text();
}

TEST(DirHistoryTest, NormalizePathAndChildPaths) {
    struct {
        WCHAR separator;
        const char16_t* current;
        const char16_t* input;
        bool child; // MakeChildPath(input) instead of NormalizePath(input)
        const char16_t* expected;
    } cases[] = {
        {u'/', u"", u"", false, u"/"},
        {u'/', u"", u"pub\\incoming", false, u"pub/incoming/"},
        {u'\\', u"", u"\\", false, u"\\"},
        {u'/', u"", u"a//b", false, u"a//b/"},
        {u'/', u"/", u"..", true, u"/"},
        {u'/', u"/pub/", u"..", true, u"/"},
        {u'/', u"/pub/dir/", u"..", true, u"/pub/"},
        {u'/', u"/pub/dir/", u"sub", true, u"/pub/dir/sub/"},
        {u'/', u"/pub//", u"..", true, u"/pub//"},
        {u'/', u"/pub/dir/", u".", true, u"/pub/dir/./"},
        {u'\\', u"\\My Documents\\Work\\", u"..", true, u"\\My Documents\\"},
        {u'\\', u"\\Temp\\", u"a/b", true, u"\\Temp\\a\\b\\"},
    };
    for (const auto& c : cases) {
        CDirHistory pane(c.separator);
        pane.SetCurrentPath(c.current);
        SCOPED_TRACE(std::string(c.input, c.input + std::char_traits<char16_t>::length(c.input)));
        EXPECT_EQ(Text(c.child ? pane.MakeChildPath(c.input) : pane.NormalizePath(c.input)),
                  std::u16string(c.expected));
    }
}

TEST(DirHistoryTest, PathWordsOfQueuedFolderChanges) {
    CDirHistory pane(u'/');
    pane.SetCurrentPath(u"/pub/dir/");
    EXPECT_EQ(Text(pane.ResolvePathWord(u".")), u"/pub/dir/");
    EXPECT_EQ(Text(pane.ResolvePathWord(u"..")), u"/pub/");
    EXPECT_EQ(Text(pane.ResolvePathWord(u"/etc")), u"/etc");
}

TEST(DirHistoryTest, PushHistoryAppendsAndKeepsTheNewestEntries) {
    CDirHistory pane(u'/');
    for (const char16_t* folder : {u"/a/", u"/b/", u"/c/"})
        pane.PushHistory(folder);
    pane.SetHistoryIndex(0);
    pane.PushHistory(u"/d/");
    EXPECT_EQ(pane.GetHistoryCount(), 4);
    EXPECT_EQ(pane.GetHistoryIndex(), 3);
    EXPECT_EQ(Text(pane.GetHistoryEntry(1)), u"/b/");

    pane.ClearHistory();
    CString folder;
    for (int i = 1; i <= 34; ++i) {
        folder.Format(u"/%d/", i);
        pane.PushHistory(folder);
    }
    EXPECT_EQ(pane.GetHistoryCount(), 33);
    EXPECT_EQ(pane.GetHistoryIndex(), 32);
    EXPECT_EQ(Text(pane.GetHistoryEntry(0)), u"/2/");
    EXPECT_EQ(Text(pane.GetHistoryEntry(32)), u"/34/");
    EXPECT_EQ(Text(pane.GetHistoryEntry(-1)), u"");
    EXPECT_EQ(Text(pane.GetHistoryEntry(33)), u"");
}

} // namespace
