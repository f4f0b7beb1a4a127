// Text functions shared by the FTP client's engine and panes: cutting received bytes into lines,
// line ends, digit grouping, size texts, shortened paths and code-page conversions.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// 1 for NUL, LF and CR, the bytes that end a received line; else 0.
BOOL IsLineEnd(BYTE byte);

// Cuts the first complete line off the front of the buffer. The line ends at the first NUL, CR
// or LF; the line ends that follow it directly are consumed with it. The line's bytes are
// converted from the ANSI code page, the rest of the buffer moves to the front and count
// becomes its length. Without a line end in the first count bytes, or with count <= 0, nothing
// changes and the result is empty. A buffer that begins with a line end gives empty text while
// still consuming its line ends.
std::u16string ExtractLine(char* buffer, int& count);

enum class LineCut {
    Line,     // a non-empty line was cut off
    NeedMore, // no complete line yet and room for more bytes
    TooLong,  // the buffer is full without a line end: the line can never complete in it
};

// Cuts the next non-empty line off a line buffer of the given capacity, consuming empty lines
// on the way, so that a line end split between two receives (CR at the end of one, LF at the
// start of the next) cannot hold back the lines behind it. A caller receives more bytes only
// after NeedMore, so it never asks the socket for 0 bytes; TooLong is an error of the
// connection, not the peer's close.
LineCut CutNextLine(char* buffer, int& count, int capacity, std::u16string& line);

// The text with every CR LF pair removed; a lone CR or LF stays.
std::u16string StripLineEnds(const std::u16string& text);

// Deletes leading characters while they belong to the set.
void TrimLeadingChar(std::u16string& text, const std::u16string& set);

// The digits with "," between groups of three, counted from the right.
std::u16string FormatThousands(const std::u16string& digits);
// The digits with "," between groups of groupSize, counted from the right; a group size below 1
// leaves the digits as they are.
std::u16string GroupDigits(const std::u16string& digits, int groupSize);

// The size column's text: with units "1023B", "1.00K", "20480.00M"; without units the number
// of whole megabytes, or of kilobytes plus one below a megabyte, grouped by thousands.
std::u16string FormatSize(ULONGLONG size, BOOL units);
std::u16string FormatKilobytes(ULONGLONG size);
std::u16string FormatMegabytes(ULONGLONG size, BOOL decimals);

// Drops leading path elements (up to the next separator, at least three characters each time)
// until at most maxLength characters are left, then prefixes "...". The result can be up to
// three characters longer than maxLength.
std::u16string ShortenText(const std::u16string& text, int maxLength,
                           const std::u16string& separator);

// Conversions with the system's ANSI code page, in which commands are sent and replies arrive.
// A count of -1 means a NUL-terminated input.
std::u16string AnsiToWide(const char* bytes, int count);
std::string WideToAnsi(const std::u16string& text);
std::u16string Utf8ToWide(const char* bytes, int count);
std::string WideToUtf8(const std::u16string& text);

// The decimal digits of the text read as one number (0 without digits, INT_MAX when too large).
int ParseDigits(const std::u16string& text);
// The text without its spaces, tabs, line ends, vertical tabs and form feeds.
std::u16string RemoveWhiteSpace(const std::u16string& text);
// The pieces of the text between line feeds; a final line feed ends the last piece.
std::vector<std::u16string> SplitAtLineFeeds(const std::u16string& text);

// A decimal number at the front of the text as the C library reads one: leading white space,
// an optional sign, then digits up to the first other character; no digits read as 0. Values
// beyond 64 bits saturate. consumed, when given, receives how many characters the number took
// (0 without digits).
std::int64_t ReadDecimalNumber(std::u16string_view text, size_t* consumed = nullptr);
