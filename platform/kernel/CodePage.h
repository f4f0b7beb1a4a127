// Conversions between UTF-16 text and the handheld's 8-bit code pages.
#pragma once

#include "platform/kernel/Errors.h"
#include "platform/kernel/Types.h"

// The system's ANSI code page is Western (Windows-1252), a single byte per character.
inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_WESTERN = 1252;
inline constexpr UINT CP_UTF8 = 65001;

UINT GetACP();

// Both conversions return the number of units written, or the number needed when the output
// size is 0. An input length of -1 means "up to and including the terminating NUL", which is
// then converted and counted too. Failure returns 0 with ERROR_INVALID_PARAMETER (unknown code
// page, missing or zero-length input, bad output) or ERROR_INSUFFICIENT_BUFFER (output too small).
// Flags are accepted and ignored.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteLength,
                        LPWSTR wide, int wideLength);

// Characters that the code page cannot represent become the default character ('?' unless one
// is given), and *usedDefaultChar tells whether that happened. Both must be null for UTF-8.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideLength, LPSTR multiByte,
                        int multiByteLength, LPCSTR defaultChar, LPBOOL usedDefaultChar);

#include <string>

namespace hh {
// Text of the desktop's ANSI forms as UTF-16 (empty for null), and back.
std::u16string WideFromAnsi(const char* text);
std::string AnsiFromWide(const std::u16string& text);
} // namespace hh
