#include "ftp/engine/ListingParser.h"

#include "ftp/engine/TextUtil.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using Text = std::u16string;

// The characters that separate the tokens of a listing line.
constexpr char16_t kListingBlanks[] = u" \t\r\f";

constexpr const char16_t* kMonthNames[12] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                             u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};

bool IsListingBlank(char16_t ch) {
    return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\f';
}

bool IsDigit(char16_t ch) {
    return ch >= u'0' && ch <= u'9';
}

// The character at the index, NUL past the end.
char16_t At(const Text& text, size_t index) {
    return index < text.size() ? text[index] : u'\0';
}

void SkipBlanks(Text& text) {
    size_t first = text.find_first_not_of(kListingBlanks);
    text.erase(0, first == Text::npos ? text.size() : first);
}

void SkipSpaces(Text& text) {
    size_t first = text.find_first_not_of(u' ');
    text.erase(0, first == Text::npos ? text.size() : first);
}

// A number as the device's 32-bit long reads it: values beyond its range saturate.
std::int64_t ReadLong(const Text& text) {
    return std::clamp<std::int64_t>(ReadDecimalNumber(text),
                                    std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max());
}

// A size token: a negative count is no size at all.
ULONGLONG ReadSize(const Text& token) {
    std::int64_t value = ReadDecimalNumber(token);
    return value < 0 ? 0 : static_cast<ULONGLONG>(value);
}

// A moment in seconds since 1970, clamped to what the device's 32-bit time holds.
CTime ClampedTime(std::int64_t seconds) {
    seconds = std::clamp<std::int64_t>(seconds, std::numeric_limits<time32_t>::min(),
                                       std::numeric_limits<time32_t>::max());
    return CTime(seconds);
}

// Removes the token at the front (up to the first blank) and the blanks after it. False when no
// blank follows the token.
bool RemoveToken(Text& text) {
    size_t end = text.find_first_of(kListingBlanks);
    if (end == Text::npos)
        return false;
    text.erase(0, end);
    SkipBlanks(text);
    return true;
}

Text FrontToken(const Text& text) {
    return text.substr(0, text.find_first_of(kListingBlanks));
}

void SetName(FileItem& entry, const Text& name) {
    entry.name = CString(std::u16string_view(name).substr(0, FileItem::kMaxName));
}

void SetPermissions(FileItem& entry, const Text& permissions) {
    entry.permissions =
        CString(std::u16string_view(permissions).substr(0, FileItem::kMaxPermissions));
}

// Deletes the front of the text up to the first occurrence of ch, that character included.
// False when the text holds no ch.
bool DeleteThrough(Text& text, char16_t ch) {
    size_t at = text.find(ch);
    if (at == Text::npos)
        return false;
    text.erase(0, at + 1);
    return true;
}

// Deletes the front of the text up to (not including) the next space; all of it without one.
void DeleteToSpace(Text& text) {
    size_t at = text.find(u' ');
    text.erase(0, at == Text::npos ? text.size() : at);
}

void DeleteNumber(Text& text) {
    size_t consumed = 0;
    ReadDecimalNumber(text, &consumed);
    text.erase(0, consumed);
}

bool StartsWithNoCase(const Text& text, const char16_t* marker) {
    for (size_t i = 0; marker[i]; ++i) {
        char16_t ch = At(text, i);
        if (ch >= u'a' && ch <= u'z')
            ch = static_cast<char16_t>(ch - u'a' + u'A');
        if (ch != marker[i])
            return false;
    }
    return true;
}

struct ListDate {
    std::int64_t year;
    std::int64_t month;
    std::int64_t day;
    std::int64_t hour = 0;
    std::int64_t minute = 0;
};

// 01-31-99  10:30AM: month, day and year, then the time with an optional AM or PM marker.
bool ReadDosDate(Text& text, ListDate& date) {
    if (text.find(u'-') == Text::npos)
        return false;
    date.month = ReadLong(text);
    DeleteThrough(text, u'-');
    if (text.find(u'-') == Text::npos)
        return false;
    date.day = ReadLong(text);
    DeleteThrough(text, u'-');
    date.year = ReadLong(text);
    if (date.year < 100) {
        date.year += 1900;
        if (date.year < 1970)
            date.year += 100;
    }
    DeleteNumber(text);
    SkipSpaces(text);
    if (text.find(u':') == Text::npos)
        return false;
    date.hour = ReadLong(text);
    DeleteThrough(text, u':');
    date.minute = ReadLong(text);
    DeleteNumber(text);
    // Only a real marker is removed: a 24-hour listing has none, and the characters after the
    // minutes then belong to the size.
    if (StartsWithNoCase(text, u"PM")) {
        if (date.hour < 12)
            date.hour += 12;
        text.erase(0, 2);
    } else if (StartsWithNoCase(text, u"AM")) {
        if (date.hour == 12)
            date.hour = 0;
        text.erase(0, 2);
    }
    return true;
}

// Jan 05 12:34 or Mar  1  1999: a month name, the day, then a time of day or a year.
bool ReadMonthNameDate(Text& text, ListDate& date, const CTime& now) {
    if (text.find(u' ') == Text::npos)
        return false;
    for (int i = 0; i < 12; ++i) {
        if (text.compare(0, 3, kMonthNames[i]) == 0)
            date.month = i + 1;
    }
    DeleteToSpace(text);
    SkipSpaces(text);
    if (text.find(u' ') == Text::npos)
        return false;
    date.day = ReadLong(text);
    DeleteToSpace(text);
    SkipSpaces(text);
    size_t space = text.find(u' ');
    size_t colon = text.find(u':');
    if (space != Text::npos && colon < space) {
        date.year = now.GetYear();
        if (date.month > now.GetMonth() ||
            (date.month == now.GetMonth() && date.day > now.GetDay()))
            --date.year;
        date.hour = ReadLong(text);
        DeleteThrough(text, u':');
        date.minute = ReadLong(text);
    } else {
        date.year = ReadLong(text);
    }
    DeleteToSpace(text);
    return true;
}

} // namespace

CTime ParseListDate(CString& line) {
    CTime now = CTime::GetCurrentTime();
    Text text = line.Text();
    ListDate date{now.GetYear(), now.GetMonth(), now.GetDay()};
    bool read = IsDigit(At(text, 0)) && At(text, 2) == u'-' ? ReadDosDate(text, date)
                                                            : ReadMonthNameDate(text, date, now);
    if (!read)
        return now;
    if (date.year < 1970) {
        date.year = 1970;
        date.month = 1;
        date.day = 1;
    }
    // Fields out of range (month 13, day 40) carry over into the next larger field.
    std::int64_t local =
        afx::SecondsFromFields(date.year, date.month, date.day, date.hour, date.minute, 0);
    line.Delete(0, line.GetLength() - static_cast<int>(text.size()));
    return ClampedTime(afx::UtcSecondsFromLocal(local));
}

int ParseEplfLine(const CString& line, FileItem& entry) {
    SetPermissions(entry, u"----------");
    entry.type = FILE_ITEM_FILE;
    entry.size = 0;
    // A listing without a modification fact has no time: give it a defined one.
    entry.time = CTime(0);
    const Text& text = line.Text();
    size_t tab = text.find(u'\t');
    if (tab == Text::npos)
        return 0;
    Text facts = text.substr(1, tab - 1);
    while (!facts.empty()) {
        size_t comma = facts.find(u',');
        Text fact = facts.substr(0, comma);
        char16_t kind = At(fact, 0);
        bool numeric = kind == u'm' || kind == u's';
        if (numeric && comma == Text::npos)
            return 0;
        if (kind == u'd' || kind == u'/')
            entry.type = FILE_ITEM_FOLDER;
        else if (kind == u'm')
            entry.time = ClampedTime(ReadLong(fact.substr(1)));
        else if (kind == u's')
            entry.size = ReadSize(fact.substr(1));
        facts.erase(0, comma == Text::npos ? facts.size() : comma + 1);
    }
    SetName(entry, text.substr(tab + 1));
    return 1;
}

int ParseDosLine(const CString& line, FileItem& entry) {
    CString rest = line;
    entry.time = ParseListDate(rest);
    Text text = rest.Text();
    SkipBlanks(text);
    Text token = FrontToken(text);
    if (At(text, 0) == u'<') {
        SetPermissions(entry, u"drwxrwxrwx");
        entry.type = FILE_ITEM_FOLDER;
        entry.size = 0;
    } else {
        SetPermissions(entry, u"-rw-rw-rw-");
        entry.type = FILE_ITEM_FILE;
        entry.size = ReadSize(token);
    }
    text.erase(0, token.size());
    SkipBlanks(text);
    SetName(entry, text);
    return 1;
}

int ParseNetwareLine(const CString& line, FileItem& entry) {
    Text text = line.Text();
    if (text.size() < 13 || !IsListingBlank(text[12]))
        return 0;
    entry.type = text[0] == u'd' ? FILE_ITEM_FOLDER : FILE_ITEM_FILE;
    SetPermissions(entry, text.substr(0, 10));
    text.erase(0, 12);
    SkipBlanks(text);
    if (!RemoveToken(text))
        return 0;
    Text sizeToken = FrontToken(text);
    entry.size = ReadSize(sizeToken);
    text.erase(0, sizeToken.size());
    SkipBlanks(text);
    CString rest(text);
    entry.time = ParseListDate(rest);
    text = rest.Text();
    SkipBlanks(text);
    SetName(entry, text);
    return 1;
}

int ParseUnixLine(const CString& line, int columns, FileItem& entry) {
    Text text = line.Text();
    if (text.find_first_of(kListingBlanks) == Text::npos)
        return 0;
    Text permissions = FrontToken(text).substr(0, 10);
    SetPermissions(entry, permissions);
    char16_t kind = At(permissions, 0);
    entry.type = kind == u'd' ? FILE_ITEM_FOLDER : kind == u'l' ? FILE_ITEM_LINK : FILE_ITEM_FILE;
    RemoveToken(text);
    int skipped = columns >= 9 ? 3 : columns == 8 ? 2 : 0;
    for (int i = 0; i < skipped; ++i) {
        if (!RemoveToken(text))
            return 0;
    }
    Text sizeToken = FrontToken(text);
    bool device = kind == u'b' || kind == u'c' || kind == u'u';
    entry.size = device ? 0 : ReadSize(sizeToken);
    text.erase(0, sizeToken.size());
    SkipBlanks(text);
    // A device entry shows "major, minor" where a file shows its size: skip the minor too.
    if (device && !sizeToken.empty() && sizeToken.back() == u',') {
        Text minor = FrontToken(text);
        text.erase(0, minor.size());
        SkipBlanks(text);
    }
    CString rest(text);
    entry.time = ParseListDate(rest);
    text = rest.Text();
    SkipBlanks(text);
    if (entry.type == FILE_ITEM_LINK) {
        // "name -> target" names the link itself; the blank before the arrow goes with it.
        // The target is kept beside the name, so that a batch can tell a link to a folder it
        // is already inside.
        size_t arrow = text.find(u"->");
        if (arrow != Text::npos) {
            Text target = text.substr(arrow + 2);
            if (!target.empty() && target.front() == u' ')
                target.erase(0, 1);
            entry.linkTarget = CString(std::u16string_view(target).substr(0, FileItem::kMaxName));
            text.erase(arrow > 0 && text[arrow - 1] == u' ' ? arrow - 1 : arrow);
        }
    }
    SetName(entry, text);
    return 1;
}

namespace {

// The columns of a UNIX listing line, counted up to its time of day: the token holding the ':'
// counts twice (hour and minute).
int CountUnixColumns(const Text& text) {
    int count = 0;
    size_t i = 0;
    while (i <= text.size()) {
        size_t end = text.find_first_of(u" \t", i);
        if (end == Text::npos)
            end = text.size();
        if (text.substr(i, end - i).find(u':') != Text::npos)
            return count + 2;
        ++count;
        if (end == text.size())
            return count;
        i = text.find_first_not_of(u" \t", end);
        if (i == Text::npos)
            return count;
    }
    return count;
}

} // namespace

int ParseListLine(int& unixColumnCount, const CString& line, FileItem& entry) {
    entry.Reset();
    const Text& text = line.Text();
    char16_t first = At(text, 0);
    if (first == u'+')
        return ParseEplfLine(line, entry);
    if (IsDigit(first) && At(text, 2) == u'-')
        return ParseDosLine(line, entry);
    if (IsListingBlank(At(text, 1)) && At(text, 2) == u'[')
        return ParseNetwareLine(line, entry);
    if (unixColumnCount >= 0)
        return unixColumnCount <= 6 ? 0 : ParseUnixLine(line, unixColumnCount, entry);
    // The first UNIX line of a listing decides its layout. A permission field glued to the next
    // field, or followed by a marker character, is cut off by a blank after its tenth character.
    Text counted = text;
    if (counted.size() >= 10)
        counted.insert(10, 1, u' ');
    unixColumnCount = CountUnixColumns(counted);
    if (unixColumnCount <= 6)
        return 0;
    return ParseUnixLine(CString(counted), unixColumnCount, entry);
}

CString FormatDateTime(CTime time, LPCWSTR format) {
    CString result;
    if (!format)
        return result;
    CString part;
    for (const WCHAR* p = format; *p; ++p) {
        if (*p != u'%') {
            result += *p;
            continue;
        }
        if (!*++p)
            break;
        switch (*p) {
        case u'b': {
            int month = time.GetMonth();
            part = month >= 1 && month <= 12 ? kMonthNames[month - 1] : u"";
            break;
        }
        case u'd':
            part.Format(u"%02d", time.GetDay());
            break;
        case u'm':
            part.Format(u"%02d", time.GetMonth());
            break;
        case u'Y':
            part.Format(u"%d", time.GetYear());
            break;
        case u'H':
            part.Format(u"%02d", time.GetHour());
            break;
        case u'M':
            part.Format(u"%02d", time.GetMinute());
            break;
        case u'S':
            part.Format(u"%02d", time.GetSecond());
            break;
        default:
            part.Empty();
            break;
        }
        result += part;
    }
    return result;
}

int IsValidLocalFileTime(const FILETIME& fileTime) {
    FILETIME local;
    SYSTEMTIME fields;
    if (!FileTimeToLocalFileTime(&fileTime, &local) || !FileTimeToSystemTime(&local, &fields))
        return 0;
    return fields.wYear >= 1970 && fields.wDay >= 1 && fields.wDay <= 31 && fields.wMonth >= 1 &&
           fields.wMonth <= 12 && fields.wHour <= 23 && fields.wMinute <= 59 && fields.wSecond < 60;
}
