// The platform's printf dialect for UTF-16 text, independent of the host's locale.
//
// Conversions: d i u o x X c C s S f e E g G p n %, with the flags - + space # 0, a width and a
// precision (either may be *), and the sizes h, l, ll, I32, I64 and w. An int and a long are
// 32 bits wide, so %d and %ld read the low 32 bits of their argument; %I64d and %lld read 64
// bits. %s and %c take wide text and a wide character, %S and %C narrow ones. Floating values
// are written from their first 17 significant digits rounded half away from zero, further
// digits being zeros, and exponents have at least three digits (1e+003). The decimal point is
// always '.'.
#pragma once

#include "platform/kernel/Types.h"

#include <cstdarg>
#include <string>
#include <type_traits>

namespace afx {

// One argument of a formatted text, with the kind of value the caller passed. The formatter
// reads it the way the conversion asks, so a 64-bit value given to %ld yields its low 32 bits
// and a 32-bit value given to %I64d is widened by its sign.
class FormatArg {
public:
    enum class Kind { None, Signed, Unsigned, Floating, WideText, NarrowText, Pointer };

    FormatArg() = default;
    template <typename T>
    requires(std::is_integral_v<T> || std::is_enum_v<T>) FormatArg(T value) {
        using Integer = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                                    std::type_identity<T>>::type;
        if constexpr (std::is_signed_v<Integer>) {
            m_kind = Kind::Signed;
            m_signed = static_cast<std::int64_t>(value);
        } else {
            m_kind = Kind::Unsigned;
            m_unsigned = static_cast<std::uint64_t>(value);
        }
    }
    FormatArg(double value) : m_kind(Kind::Floating), m_floating(value) {}
    FormatArg(const WCHAR* text) : m_kind(Kind::WideText), m_wide(text) {}
    FormatArg(const char* text) : m_kind(Kind::NarrowText), m_narrow(text) {}
    // Refers to the text, which must outlive the formatting call.
    FormatArg(const std::u16string& text) : FormatArg(text.c_str()) {}
    FormatArg(const void* pointer) : m_kind(Kind::Pointer), m_pointer(pointer) {}
    FormatArg(std::nullptr_t) : m_kind(Kind::Pointer), m_pointer(nullptr) {}

    Kind GetKind() const { return m_kind; }
    std::int64_t AsInteger() const;
    double AsFloating() const;
    const WCHAR* AsWideText() const;
    const char* AsNarrowText() const;
    const void* AsPointer() const;

private:
    Kind m_kind = Kind::None;
    union {
        std::int64_t m_signed = 0;
        std::uint64_t m_unsigned;
        double m_floating;
        const WCHAR* m_wide;
        const char* m_narrow;
        const void* m_pointer;
    };
};

// Formats with arguments given as a list; missing arguments read as 0 or as null text.
std::u16string FormatText(LPCWSTR format, const FormatArg* args, std::size_t count);
// Formats with C variadic arguments, read as the platform passes them: int for %d and %ld,
// long long for %I64d, double for %f, const WCHAR* for %s, const char* for %S.
std::u16string FormatTextV(LPCWSTR format, va_list args);

} // namespace afx
