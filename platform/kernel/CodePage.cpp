#include "platform/kernel/CodePage.h"

#include <cstring>
#include <string>

namespace hh {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Bytes 0x80 to 0x9F of the Western code page. The five bytes it leaves undefined map to the
// control characters of the same value, so that every byte survives a round trip.
constexpr char16_t kWesternHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t WesternToUnit(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kWesternHigh[byte - 0x80];
    return byte;
}

// Returns false when the code point has no byte in the Western code page.
bool UnitToWestern(char32_t codePoint, unsigned char& byte) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        byte = static_cast<unsigned char>(codePoint);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (kWesternHigh[i] == codePoint) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void AppendUtf16(std::u16string& out, char32_t codePoint) {
    if (codePoint < 0x10000) {
        out.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    codePoint -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
}

// Decodes UTF-8; each ill-formed sequence (its longest valid-looking prefix, or one stray byte)
// becomes one replacement character.
void DecodeUtf8(const unsigned char* in, size_t length, std::u16string& out) {
    size_t i = 0;
    while (i < length) {
        const unsigned char lead = in[i++];
        if (lead < 0x80) {
            out.push_back(lead);
            continue;
        }
        int trailing = 0;
        char32_t codePoint = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            trailing = 1;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trailing = 2;
            codePoint = lead & 0x0F;
            if (lead == 0xE0)
                low = 0xA0; // shorter forms are overlong
            if (lead == 0xED)
                high = 0x9F; // surrogates are not characters
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trailing = 3;
            codePoint = lead & 0x07;
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F; // nothing above U+10FFFF
        } else {
            out.push_back(kReplacement);
            continue;
        }
        int taken = 0;
        while (taken < trailing && i < length && in[i] >= low && in[i] <= high) {
            codePoint = (codePoint << 6) | (in[i] & 0x3F);
            ++i;
            ++taken;
            low = 0x80;
            high = 0xBF;
        }
        if (taken < trailing) {
            out.push_back(kReplacement);
            continue;
        }
        AppendUtf16(out, codePoint);
    }
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
        return;
    }
    if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
        return;
    }
    if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
        return;
    }
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
}

// Walks UTF-16 text by code point; a lone surrogate is handed on as itself.
template <typename Visit> void ForEachCodePoint(const char16_t* in, size_t length, Visit visit) {
    size_t i = 0;
    while (i < length) {
        char32_t unit = in[i++];
        if (IsHighSurrogate(unit) && i < length && IsLowSurrogate(in[i])) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (in[i] - 0xDC00);
            ++i;
        }
        visit(unit);
    }
}

enum class Encoding { Western, Utf8, Unknown };

Encoding EncodingOf(UINT codePage) {
    if (codePage == CP_ACP || codePage == CP_WESTERN)
        return Encoding::Western;
    if (codePage == CP_UTF8)
        return Encoding::Utf8;
    return Encoding::Unknown;
}

// Copies a finished conversion out following the platform's conventions for the output buffer.
template <typename Unit>
int Deliver(const std::basic_string<Unit>& converted, Unit* out, int outLength) {
    const int needed = static_cast<int>(converted.size());
    if (outLength == 0)
        return needed;
    if (needed > outLength) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(out, converted.data(), converted.size() * sizeof(Unit));
    return needed;
}

} // namespace
} // namespace hh

UINT GetACP() {
    return CP_WESTERN;
}

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR multiByte, int multiByteLength, LPWSTR wide,
                        int wideLength) {
    const hh::Encoding encoding = hh::EncodingOf(codePage);
    if (encoding == hh::Encoding::Unknown || multiByte == nullptr || multiByteLength == 0 ||
        multiByteLength < -1 || wideLength < 0 || (wideLength > 0 && wide == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const size_t length =
        multiByteLength == -1 ? std::strlen(multiByte) + 1 : static_cast<size_t>(multiByteLength);
    const auto* bytes = reinterpret_cast<const unsigned char*>(multiByte);
    std::u16string converted;
    converted.reserve(length);
    if (encoding == hh::Encoding::Utf8) {
        hh::DecodeUtf8(bytes, length, converted);
        return hh::Deliver(converted, wide, wideLength);
    }
    for (size_t i = 0; i < length; ++i)
        converted.push_back(hh::WesternToUnit(bytes[i]));
    return hh::Deliver(converted, wide, wideLength);
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR wide, int wideLength, LPSTR multiByte,
                        int multiByteLength, LPCSTR defaultChar, LPBOOL usedDefaultChar) {
    const hh::Encoding encoding = hh::EncodingOf(codePage);
    if (encoding == hh::Encoding::Unknown || wide == nullptr || wideLength == 0 ||
        wideLength < -1 || multiByteLength < 0 || (multiByteLength > 0 && multiByte == nullptr) ||
        (encoding == hh::Encoding::Utf8 &&
         (defaultChar != nullptr || usedDefaultChar != nullptr))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t length = static_cast<size_t>(wideLength);
    if (wideLength == -1) {
        length = 0;
        while (wide[length] != 0)
            ++length;
        ++length;
    }
    std::string converted;
    converted.reserve(length);
    if (encoding == hh::Encoding::Utf8) {
        hh::ForEachCodePoint(wide, length, [&](char32_t codePoint) {
            const bool lone = hh::IsHighSurrogate(codePoint) || hh::IsLowSurrogate(codePoint);
            hh::AppendUtf8(converted, lone ? hh::kReplacement : codePoint);
        });
        return hh::Deliver(converted, multiByte, multiByteLength);
    }
    const char fallback = defaultChar != nullptr ? *defaultChar : '?';
    BOOL usedDefault = FALSE;
    hh::ForEachCodePoint(wide, length, [&](char32_t codePoint) {
        unsigned char byte = 0;
        if (hh::UnitToWestern(codePoint, byte)) {
            converted.push_back(static_cast<char>(byte));
            return;
        }
        converted.push_back(fallback);
        usedDefault = TRUE;
    });
    if (usedDefaultChar != nullptr)
        *usedDefaultChar = usedDefault;
    return hh::Deliver(converted, multiByte, multiByteLength);
}

namespace hh {

std::u16string WideFromAnsi(const char* text) {
    std::u16string wide;
    if (!text || !*text)
        return wide;
    int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 0)
        return wide;
    wide.resize(static_cast<size_t>(length));
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    wide.pop_back(); // the terminator
    return wide;
}

std::string AnsiFromWide(const std::u16string& text) {
    std::string ansi;
    if (text.empty())
        return ansi;
    int length = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return ansi;
    ansi.resize(static_cast<size_t>(length));
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, ansi.data(), length, nullptr, nullptr);
    ansi.pop_back();
    return ansi;
}

} // namespace hh
