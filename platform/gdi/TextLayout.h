// The layout of DrawTextW: where each piece of a formatted text goes inside a rectangle. Pure
// logic over a measuring function, so that it knows nothing of fonts, handles or surfaces; the
// caller draws each run as TextOutW would, at its top-left reference point.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/DrawTextFlags.h"
#include "platform/kernel/Types.h"

namespace hh::gdi {

// Width in pixels of count characters of text (count >= 0, NULs included as characters).
using TextMeasure = std::function<int(const char16_t* text, int count)>;

struct TextLayoutFont {
    TextMeasure measure;
    int lineHeight = 0;      // the font's height (ascent + descent): the distance between lines
    int externalLeading = 0; // added to the line distance under DT_EXTERNALLEADING
    int aveCharWidth = 0;    // tab stops fall every 8 average characters under DT_EXPANDTABS
};

// One piece of text to draw with its cell's top-left corner at (x, y). A line is one run, or
// several when tabs are expanded. underlineIndex is the index in text of the character that a
// '&' prefix marks (the caller may underline it), or -1.
struct TextRun {
    std::u16string text;
    int x = 0;
    int y = 0;
    int width = 0;
    int underlineIndex = -1;
};

struct TextLayoutResult {
    std::vector<TextRun> runs; // empty under DT_CALCRECT: nothing is drawn
    RECT rect{};               // the rectangle normalised; under DT_CALCRECT, extended to fit
    bool clip = true;          // false under DT_NOCLIP
    int height = 0;            // DrawTextW's result
};

// Lays out count characters of text (count < 0: up to the first NUL) in rect with DrawTextW's
// format flags:
// - A line starts at the edge that its flags name, as given: DT_LEFT (the default) at the left
//   edge, DT_RIGHT ends it at the right edge, DT_TOP at the top edge and DT_BOTTOM ends it at the
//   bottom edge, even when the rectangle is given with left > right or top > bottom. Centring
//   (DT_CENTER, DT_VCENTER) does not depend on the order of the edges. The result's rectangle,
//   which clips the text and which DT_CALCRECT extends, is the normalised one.
// - Lines end at CR, LF or CR LF. Under DT_SINGLELINE there is one line and CR and LF draw
//   nothing (they take no width).
// - DT_WORDBREAK breaks a line at the last space that keeps it within the width; the spaces at a
//   break are not drawn. A single word wider than the rectangle is not broken and overflows.
// - DT_CENTER and DT_RIGHT place each line by its measured width (centre offsets truncate).
// - DT_VCENTER and DT_BOTTOM place text that forms one line (always so under DT_SINGLELINE);
//   text of several lines starts at the top.
// - Without DT_NOPREFIX, "&&" draws "&", "&x" draws "x" marked for underlining, and a '&' at the
//   end of the text draws nothing; with it, '&' draws as itself.
// - DT_EXPANDTABS turns each tab into a move to the next tab stop.
// - DT_END_ELLIPSIS shortens a line too wide for the rectangle and ends it with "...".
// - DT_CALCRECT draws nothing and returns the rectangle with right = left + the widest line and
//   bottom = top + the height of all lines.
// - height is the height of the text, or under DT_VCENTER / DT_BOTTOM the distance from the
//   rectangle's top to the bottom of the text.
TextLayoutResult LayOutText(const char16_t* text, int count, const RECT& rect, UINT format,
                            const TextLayoutFont& font);

} // namespace hh::gdi
