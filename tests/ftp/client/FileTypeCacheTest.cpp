/*
 * Asks a cache for the type text and image index of file names and checks which names share an
 * entry. Each test builds its own cache. Create comes before the first GetTypeInfo, and the counts
 * checked at the end cover that test's names alone.
 */
#include "ftp/client/FileTypeCache.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::u16string Text(const CString& text) {
    return text.Text();
}

TEST(FileTypeCacheTest, OneImagePerKindAndDerivedNames) {
    CFileTypeCache cache;
    ASSERT_TRUE(cache.Create(0, FALSE));
    CString type;
    int first = -1, second = -1, folder = -1, unknown = -1, again = -1, bare = -1;
    ASSERT_TRUE(cache.GetTypeInfo(u"a.txt", type, first, TRUE));
    const std::u16string textType = Text(type);
    EXPECT_FALSE(textType.empty());
    cache.GetTypeInfo(u"b.txt", type, second, TRUE);
    EXPECT_EQ(second, first);
    EXPECT_EQ(Text(type), textType);
    // The same name asked for as a folder gets an image of its own.
    cache.GetTypeInfo(u"a.txt", type, folder, FALSE);
    EXPECT_NE(folder, first);
    cache.GetTypeInfo(u"notes.xyz", type, unknown, TRUE);
    EXPECT_EQ(Text(type), u"xyz File");
    const int images = cache.GetImageList().GetImageCount();
    cache.GetTypeInfo(u"other.xyz", type, again, TRUE);
    EXPECT_EQ(again, unknown);
    EXPECT_EQ(cache.GetImageList().GetImageCount(), images);
    // README has no extension, so the whole name stands in for it. That makes four kinds: txt,
    // folder, xyz and README.
    cache.GetTypeInfo(u"README", type, bare, TRUE);
    EXPECT_EQ(Text(type), u"README File");
    EXPECT_EQ(cache.GetEntryCount(), 4);
    EXPECT_EQ(cache.GetImageList().GetImageCount(), 4);
}

TEST(FileTypeCacheTest, LongTypeNamesAreKeptTo79Characters) {
    CFileTypeCache cache;
    ASSERT_TRUE(cache.Create(0, FALSE));
    const std::u16string extension(100, u'e');
    CString type;
    int index = -1, same = -1;
    cache.GetTypeInfo(CString(u"a." + extension), type, index, TRUE);
    // The text itself is not cut; only the comparison of kinds stops at 79 characters.
    EXPECT_EQ(Text(type), extension + u" File");
    // A name that differs only past the 79th character is the same kind.
    cache.GetTypeInfo(CString(u"b." + extension + u"x"), type, same, TRUE);
    EXPECT_EQ(same, index);
    EXPECT_EQ(cache.GetEntryCount(), 1);
    cache.Reset();
    EXPECT_EQ(cache.GetEntryCount(), 0);
    EXPECT_EQ(cache.GetImageList().GetImageCount(), 0);
}

} // namespace
