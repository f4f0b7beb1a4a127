#include "ftp/engine/TextUtil.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr char16_t kCR = 13;
constexpr char16_t kLF = 10;

std::u16string WidenAscii(const char* text) {
    std::u16string wide;
    for (; *text != 0; ++text)
        wide.push_back(static_cast<unsigned char>(*text));
    return wide;
}

std::u16string DecimalText(ULONGLONG value) {
    char text[24];
    std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(value));
    return WidenAscii(text);
}

// Single precision throughout, as the size texts have always been computed.
float ScaledSize(ULONGLONG size, float factor) {
    return static_cast<float>(size) * factor;
}

std::u16string FromCodePage(UINT codePage, const char* bytes, int count) {
    if (bytes == nullptr || count == 0)
        return {};
    const int needed = MultiByteToWideChar(codePage, 0, bytes, count, nullptr, 0);
    if (needed <= 0)
        return {};
    std::u16string text(static_cast<size_t>(needed), u'\0');
    MultiByteToWideChar(codePage, 0, bytes, count, text.data(), needed);
    if (count == -1)
        text.pop_back(); // the terminator was converted too
    return text;
}

std::string ToCodePage(UINT codePage, const std::u16string& text) {
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    const int needed =
        WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return {};
    std::string bytes(static_cast<size_t>(needed), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), length, bytes.data(), needed, nullptr, nullptr);
    return bytes;
}

int FirstLineEnd(const char* buffer, int count) {
    for (int p = 0; p < count; ++p) {
        if (IsLineEnd(static_cast<BYTE>(buffer[p])))
            return p;
    }
    return -1;
}

} // namespace

BOOL IsLineEnd(BYTE byte) {
    return byte == 0 || byte == 10 || byte == 13 ? 1 : 0;
}

std::u16string ExtractLine(char* buffer, int& count) {
    if (count <= 0)
        return {};
    const int lineLength = FirstLineEnd(buffer, count);
    if (lineLength < 0)
        return {};
    int p = lineLength;
    buffer[p] = 0;
    while (p + 1 < count && IsLineEnd(static_cast<BYTE>(buffer[p + 1]))) {
        ++p;
        buffer[p] = 0;
    }
    std::u16string line = AnsiToWide(buffer, lineLength);
    const int rest = count - (p + 1);
    if (rest > 0)
        std::memmove(buffer, buffer + p + 1, static_cast<size_t>(rest));
    count = rest;
    return line;
}

LineCut CutNextLine(char* buffer, int& count, int capacity, std::u16string& line) {
    line.clear();
    while (count > 0 && FirstLineEnd(buffer, count) >= 0) {
        line = ExtractLine(buffer, count);
        if (!line.empty())
            return LineCut::Line;
    }
    return count >= capacity ? LineCut::TooLong : LineCut::NeedMore;
}

std::u16string StripLineEnds(const std::u16string& text) {
    std::u16string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kCR && i + 1 < text.size() && text[i + 1] == kLF) {
            ++i;
            continue;
        }
        result.push_back(text[i]);
    }
    return result;
}

void TrimLeadingChar(std::u16string& text, const std::u16string& set) {
    const size_t first = text.find_first_not_of(set);
    text.erase(0, first == std::u16string::npos ? text.size() : first);
}

std::u16string FormatThousands(const std::u16string& digits) {
    return GroupDigits(digits, 3);
}

std::u16string GroupDigits(const std::u16string& digits, int groupSize) {
    if (groupSize < 1)
        return digits;
    std::u16string grouped;
    const size_t length = digits.size();
    for (size_t i = 1; i <= length; ++i) {
        grouped.push_back(digits[length - i]);
        if (i % static_cast<size_t>(groupSize) == 0 && i != length)
            grouped.push_back(u',');
    }
    std::reverse(grouped.begin(), grouped.end());
    return grouped;
}

std::u16string FormatKilobytes(ULONGLONG size) {
    return GroupDigits(DecimalText(size / 1024 + 1), 3);
}

std::u16string FormatMegabytes(ULONGLONG size, BOOL decimals) {
    if (!decimals)
        return GroupDigits(DecimalText(size / 1048576), 3);
    char text[64];
    std::snprintf(text, sizeof text, "%.2f",
                  static_cast<double>(ScaledSize(size, 1.0f / 1048576.0f)));
    const std::u16string number = WidenAscii(text);
    const size_t point = number.find(u'.');
    return GroupDigits(number.substr(0, point), 3) + u"." + number.substr(number.size() - 2);
}

std::u16string FormatSize(ULONGLONG size, BOOL units) {
    if (!units)
        return size < 1048576 ? FormatKilobytes(size) : FormatMegabytes(size, FALSE);
    char text[64];
    if (size < 1024)
        std::snprintf(text, sizeof text, "%dB", static_cast<int>(size));
    else if (size < 1048576)
        std::snprintf(text, sizeof text, "%.2fK",
                      static_cast<double>(ScaledSize(size, 1.0f / 1024.0f)));
    else
        std::snprintf(text, sizeof text, "%.2fM",
                      static_cast<double>(ScaledSize(size, 1.0f / 1048576.0f)));
    return WidenAscii(text);
}

std::u16string ShortenText(const std::u16string& text, int maxLength,
                           const std::u16string& separator) {
    if (text.size() <= static_cast<size_t>(std::max(maxLength, 0)))
        return text;
    std::u16string rest = text;
    long long remaining = static_cast<long long>(text.size());
    // Every pass drops at least three characters, so the loop ends; an emptied text ends it too.
    while (remaining > maxLength && !rest.empty()) {
        size_t cut = rest.find(separator, 1);
        if (cut == std::u16string::npos || cut < 3)
            cut = 3;
        rest.erase(0, cut);
        remaining -= static_cast<long long>(cut);
    }
    return u"..." + rest;
}

std::u16string AnsiToWide(const char* bytes, int count) {
    return FromCodePage(CP_ACP, bytes, count);
}

std::string WideToAnsi(const std::u16string& text) {
    return ToCodePage(CP_ACP, text);
}

std::u16string Utf8ToWide(const char* bytes, int count) {
    return FromCodePage(CP_UTF8, bytes, count);
}

std::string WideToUtf8(const std::u16string& text) {
    return ToCodePage(CP_UTF8, text);
}

int ParseDigits(const std::u16string& text) {
    long long value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            continue;
        value = std::min<long long>(value * 10 + (c - u'0'), INT_MAX);
    }
    return static_cast<int>(value);
}

std::u16string RemoveWhiteSpace(const std::u16string& text) {
    std::u16string result;
    for (char16_t c : text) {
        if (c == u' ' || (c >= 9 && c <= 13))
            continue;
        result.push_back(c);
    }
    return result;
}

std::vector<std::u16string> SplitAtLineFeeds(const std::u16string& text) {
    std::vector<std::u16string> pieces;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(kLF, start);
        if (end == std::u16string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::int64_t ReadDecimalNumber(std::u16string_view text, size_t* consumed) {
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    const size_t digitsStart = i;
    std::uint64_t value = 0;
    bool saturated = false;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const unsigned digit = text[i] - u'0';
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            saturated = true;
        else
            value = value * 10 + digit;
    }
    if (consumed)
        *consumed = i > digitsStart ? i : 0;
    if (i == digitsStart)
        return 0;
    constexpr std::uint64_t kMax = std::numeric_limits<std::int64_t>::max();
    if (saturated || value > kMax)
        return negative ? std::numeric_limits<std::int64_t>::min()
                        : std::numeric_limits<std::int64_t>::max();
    return negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
}
