#include "ftp/engine/ListingParser.h"

#include "platform/kernel/Clock.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// Local time of the fixture's device clock: Saturday 15 June 2024, 12:00, in a zone one hour
// west of UTC, so that every date below is read as local time.
constexpr int kBiasMinutes = 60;

class ListingParserTest : public ::testing::Test {
protected:
    void SetUp() override {
        hh::DeviceClock::Reset(hh::ClockMode::Manual, Utc(2024, 6, 15, 13, 0), kBiasMinutes);
    }
    void TearDown() override { hh::DeviceClock::ResetToHost(); }

    static std::int64_t Utc(int year, int month, int day, int hour, int minute) {
        return afx::SecondsFromFields(year, month, day, hour, minute, 0) * 1000;
    }
};

// The moment of a local date and time on the fixture's clock.
std::int64_t Local(int year, int month, int day, int hour, int minute) {
    return afx::UtcSecondsFromLocal(afx::SecondsFromFields(year, month, day, hour, minute, 0));
}

constexpr std::int64_t kLastMoment = std::numeric_limits<time32_t>::max();

struct LineCase {
    const char16_t* line;
    int columns; // the listing's UNIX column count before the line; after it for UNIX lines
    int result;
    BYTE type;
    const char16_t* name;
    const char16_t* permissions;
    ULONGLONG size;
    std::int64_t time;
    int columnsAfter;
};

TEST_F(ListingParserTest, ALinkKeepsItsTargetBesideItsName) {
    const struct {
        const char16_t* line;
        const char16_t* name;
        const char16_t* target;
    } cases[] = {
        {u"lrwxrwxrwx 1 o g 7 Jan 01 2001 bin -> usr/bin", u"bin", u"usr/bin"},
        {u"lrwxrwxrwx 1 o g 1 Jan 01 2001 self -> .", u"self", u"."},
        {u"lrwxrwxrwx 1 o g 5 Jan 01 2001 up->../..", u"up", u"../.."},
        {u"lrwxrwxrwx 1 o g 5 Jan 01 2001 bare", u"bare", u""},
        {u"-rw-r--r-- 1 o g 5 Jan 01 2001 a -> b", u"a -> b", u""},
    };
    for (const auto& c : cases) {
        FileItem entry;
        int columns = -1;
        ASSERT_EQ(ParseListLine(columns, CString(c.line), entry), 1)
            << static_cast<int>(&c - cases);
        EXPECT_EQ(entry.name, CString(c.name)) << static_cast<int>(&c - cases);
        EXPECT_EQ(entry.linkTarget, CString(c.target)) << static_cast<int>(&c - cases);
    }
}

TEST_F(ListingParserTest, LinesOfEveryStyle) {
    const LineCase cases[] = {
        // UNIX, nine columns: blanks in the name kept; a date after today is last year's.
        {u"-rw-r--r--   1 owner group  1234 Jan 05 12:34 my file.txt", -1, 1, FILE_ITEM_FILE,
         u"my file.txt", u"-rw-r--r--", 1234, Local(2024, 1, 5, 12, 34), 9},
        {u"-rw-r--r--   1 owner group  1234 Dec 05 12:34 late", 9, 1, FILE_ITEM_FILE, u"late",
         u"-rw-r--r--", 1234, Local(2023, 12, 5, 12, 34), 9},
        {u"-rw-r--r--   1 owner group  1234 Jun 15 11:00 today", 9, 1, FILE_ITEM_FILE, u"today",
         u"-rw-r--r--", 1234, Local(2024, 6, 15, 11, 0), 9},
        // Eight columns (no group), counted from a line without a time of day.
        {u"drwxr-xr-x   2 owner  512 Mar  1  1999 pub", -1, 1, FILE_ITEM_FOLDER, u"pub",
         u"drwxr-xr-x", 512, Local(1999, 3, 1, 0, 0), 8},
        // A permission field glued to the links.
        {u"-rw-r--r--12 owner group 7 Jan 01 2001 glued", -1, 1, FILE_ITEM_FILE, u"glued",
         u"-rw-r--r--", 7, Local(2001, 1, 1, 0, 0), 9},
        {u"lrwxrwxrwx 1 owner group 11 Jan 01 2001 bin -> usr/bin", -1, 1, FILE_ITEM_LINK, u"bin",
         u"lrwxrwxrwx", 11, Local(2001, 1, 1, 0, 0), 11},
        // A link named "->..." gives an empty name, which the pane skips.
        {u"lrwxrwxrwx 1 owner group 11 Jan 01 2001 -> usr/bin", 9, 1, FILE_ITEM_LINK, u"",
         u"lrwxrwxrwx", 11, Local(2001, 1, 1, 0, 0), 9},
        // Device entries: "major, minor" is no size and no date.
        {u"crw-rw-rw- 1 root sys 13, 2 Jan 01 2001 null", 9, 1, FILE_ITEM_FILE, u"null",
         u"crw-rw-rw-", 0, Local(2001, 1, 1, 0, 0), 9},
        {u"brw-rw---- 1 root disk 8,0 Feb 02 2002 sda", 9, 1, FILE_ITEM_FILE, u"sda", u"brw-rw----",
         0, Local(2002, 2, 2, 0, 0), 9},
        // A first line of six columns or fewer makes the listing's UNIX lines unreadable.
        {u"a b c d e f", -1, 0, 0, nullptr, nullptr, 0, 0, 6},
        {u"-rw-r--r--   1 owner group  1234 Jan 05 12:34 x", 6, 0, 0, nullptr, nullptr, 0, 0, 6},
        // Capitals are no month name: the current month stays. A year below 1970 is 1970.
        {u"-rw-r--r-- 1 o g 5 JAN 05 2001 caps", 9, 1, FILE_ITEM_FILE, u"caps", u"-rw-r--r--", 5,
         Local(2001, 6, 5, 0, 0), 9},
        {u"-rw-r--r-- 1 o g 5 Jan 05 1960 old", 9, 1, FILE_ITEM_FILE, u"old", u"-rw-r--r--", 5,
         Local(1970, 1, 1, 0, 0), 9},
        // Years the 32-bit time cannot hold give its last moment.
        {u"-rw-r--r-- 1 o g 5 Jan 05 2040 future", 9, 1, FILE_ITEM_FILE, u"future", u"-rw-r--r--",
         5, kLastMoment, 9},
        // MS-DOS: folders, AM, PM, no marker (a 24-hour listing), two-digit years.
        {u"01-31-99  10:30AM       <DIR>          Windows", 9, 1, FILE_ITEM_FOLDER, u"Windows",
         u"drwxrwxrwx", 0, Local(1999, 1, 31, 10, 30), 9},
        {u"01-31-2001  12:15PM 1024 a b.txt", -1, 1, FILE_ITEM_FILE, u"a b.txt", u"-rw-rw-rw-",
         1024, Local(2001, 1, 31, 12, 15), -1},
        {u"01-31-2001  12:15am 1024 a", -1, 1, FILE_ITEM_FILE, u"a", u"-rw-rw-rw-", 1024,
         Local(2001, 1, 31, 0, 15), -1},
        {u"01-31-2001  01:15PM 1024 a", -1, 1, FILE_ITEM_FILE, u"a", u"-rw-rw-rw-", 1024,
         Local(2001, 1, 31, 13, 15), -1},
        {u"01-31-2001  12:30 1024 noon", -1, 1, FILE_ITEM_FILE, u"noon", u"-rw-rw-rw-", 1024,
         Local(2001, 1, 31, 12, 30), -1},
        {u"06-01-70  09:00 42 seventy", -1, 1, FILE_ITEM_FILE, u"seventy", u"-rw-rw-rw-", 42,
         Local(1970, 6, 1, 9, 0), -1},
        {u"06-01-69  09:00 42 sixtynine", -1, 1, FILE_ITEM_FILE, u"sixtynine", u"-rw-rw-rw-", 42,
         kLastMoment, -1},
        // Month 13 carries into the next year.
        {u"13-01-2001  09:00 1 m13", -1, 1, FILE_ITEM_FILE, u"m13", u"-rw-rw-rw-", 1,
         Local(2002, 1, 1, 9, 0), -1},
        // NetWare.
        {u"d [RWCEAFMS] owner  512 Jan 16 2004 login", -1, 1, FILE_ITEM_FOLDER, u"login",
         u"d [RWCEAFM", 512, Local(2004, 1, 16, 0, 0), -1},
        {u"- [RWCEAFMS] owner  99 Jan 16 18:53 notes.txt", -1, 1, FILE_ITEM_FILE, u"notes.txt",
         u"- [RWCEAFM", 99, Local(2024, 1, 16, 18, 53), -1},
        {u"d [RWCEAFMS]x", -1, 0, 0, nullptr, nullptr, 0, 0, -1},
        // EPLF: the '/' fact marks a folder, as 'd' does; a TAB is required.
        {u"+i1.2,m900,/,\tdev", -1, 1, FILE_ITEM_FOLDER, u"dev", u"----------", 0, 900, -1},
        {u"+m1,s2048,\treadme", -1, 1, FILE_ITEM_FILE, u"readme", u"----------", 2048, 1, -1},
        {u"+i8.7,r,\tnotime", -1, 1, FILE_ITEM_FILE, u"notime", u"----------", 0, 0, -1},
        {u"+m99999999999,\tbig", -1, 1, FILE_ITEM_FILE, u"big", u"----------", 0, kLastMoment, -1},
        {u"+m1,s2048 readme", -1, 0, 0, nullptr, nullptr, 0, 0, -1},
        {u"+m1\tnocomma", -1, 0, 0, nullptr, nullptr, 0, 0, -1},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(std::string(c.line, c.line + std::char_traits<char16_t>::length(c.line)));
        int columns = c.columns;
        FileItem entry;
        EXPECT_EQ(ParseListLine(columns, c.line, entry), c.result);
        EXPECT_EQ(columns, c.columnsAfter);
        if (c.result == 0)
            continue;
        EXPECT_EQ(entry.type, c.type);
        EXPECT_EQ(entry.name.Text(), std::u16string(c.name));
        EXPECT_EQ(entry.permissions.Text(), std::u16string(c.permissions));
        EXPECT_EQ(entry.size, c.size);
        EXPECT_EQ(entry.time.GetTime(), c.time);
    }
}

TEST_F(ListingParserTest, NamesAndPermissionsKeepTheirLimits) {
    std::u16string longName(400, u'n');
    FileItem entry;
    int columns = -1;
    ASSERT_EQ(ParseListLine(columns, CString(u"+\t" + longName), entry), 1);
    EXPECT_EQ(entry.name.GetLength(), FileItem::kMaxName);
    columns = 9;
    ASSERT_EQ(ParseListLine(columns, u"-rw-r--r--xyz 1 o g 5 Jan 05 2001 f", entry), 1);
    EXPECT_EQ(entry.permissions.Text(), std::u16string(u"-rw-r--r--"));
}

TEST_F(ListingParserTest, ListDateRemovesWhatItReadOrNothing) {
    struct {
        const char16_t* line;
        const char16_t* rest;
        std::int64_t time;
    } cases[] = {
        {u"Jan 05 12:34 name", u" name", Local(2024, 1, 5, 12, 34)},
        {u"Mar  1  1999 pub", u" pub", Local(1999, 3, 1, 0, 0)},
        {u"01-31-99  10:30AM  <DIR> x", u"  <DIR> x", Local(1999, 1, 31, 10, 30)},
        // Unreadable: the line stays, the time is now.
        {u"nospace", u"nospace", Local(2024, 6, 15, 12, 0)},
        {u"01-31 10:30", u"01-31 10:30", Local(2024, 6, 15, 12, 0)},
        {u"01-31-99 1030", u"01-31-99 1030", Local(2024, 6, 15, 12, 0)},
    };
    for (const auto& c : cases) {
        CString line = c.line;
        EXPECT_EQ(ParseListDate(line).GetTime(), c.time);
        EXPECT_EQ(line.Text(), std::u16string(c.rest));
    }
}

TEST_F(ListingParserTest, FormatDateTimeDirectives) {
    CTime time(Local(2004, 3, 5, 7, 8) + 9);
    EXPECT_EQ(FormatDateTime(time, u"%m/%d/%Y").Text(), std::u16string(u"03/05/2004"));
    EXPECT_EQ(FormatDateTime(time, u"%b %d %Y  %H:%M:%S").Text(),
              std::u16string(u"Mar 05 2004  07:08:09"));
    EXPECT_EQ(FormatDateTime(time, u"a%qb%").Text(), std::u16string(u"ab"));
    EXPECT_EQ(FormatDateTime(time, u"").Text(), std::u16string(u""));
}

TEST_F(ListingParserTest, LocalFileTimesFrom1970AreValid) {
    auto fileTime = [](std::int64_t unixSeconds) {
        std::int64_t value = hh::UnixMsToFileTime(unixSeconds * 1000);
        return FILETIME{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
    };
    EXPECT_EQ(IsValidLocalFileTime(fileTime(Local(2004, 3, 5, 7, 8))), 1);
    EXPECT_EQ(IsValidLocalFileTime(fileTime(Local(1970, 1, 1, 0, 0))), 1);
    EXPECT_EQ(IsValidLocalFileTime(fileTime(Local(1969, 12, 31, 23, 59))), 0);
    EXPECT_EQ(IsValidLocalFileTime(FILETIME{0, 0}), 0);
}

} // namespace
