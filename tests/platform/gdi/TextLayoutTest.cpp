// DrawTextW's layout against a font of known widths, and against a real face.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/FontFace.h"
#include "platform/gdi/TextLayout.h"

namespace hh::gdi {
namespace {

// Every character is 6 pixels wide except 'i' (2) and '&' (8); lines are 10 pixels apart.
int FakeWidth(const char16_t* text, int count) {
    int width = 0;
    for (int i = 0; i < count; ++i) {
        width += text[i] == u'i' ? 2 : text[i] == u'&' ? 8 : 6;
    }
    return width;
}

TextLayoutFont FakeFont() {
    TextLayoutFont font;
    font.measure = FakeWidth;
    font.lineHeight = 10;
    font.externalLeading = 2;
    font.aveCharWidth = 5;
    return font;
}

struct Run {
    std::u16string text;
    int x;
    int y;
    int underline = -1;
};

struct Case {
    const char* name;
    std::u16string text;
    int count;
    RECT rect;
    UINT format;
    std::vector<Run> runs;
    int height;
    RECT resultRect;
};

constexpr RECT kBox{10, 20, 110, 60};

const Case kCases[] = {
    {"left top", u"abc", -1, kBox, DT_LEFT | DT_TOP, {{u"abc", 10, 20}}, 10, kBox},
    {"centre", u"abc", -1, kBox, DT_CENTER, {{u"abc", 51, 20}}, 10, kBox},
    {"centre truncates",
     u"abcd",
     -1,
     {10, 20, 111, 60},
     DT_CENTER,
     {{u"abcd", 48, 20}},
     10,
     {10, 20, 111, 60}},
    {"right", u"abc", -1, kBox, DT_RIGHT, {{u"abc", 92, 20}}, 10, kBox},
    {"single line vcentre",
     u"abc",
     -1,
     kBox,
     DT_SINGLELINE | DT_VCENTER,
     {{u"abc", 10, 35}},
     25,
     kBox},
    {"single line bottom",
     u"abc",
     -1,
     kBox,
     DT_SINGLELINE | DT_BOTTOM,
     {{u"abc", 10, 50}},
     40,
     kBox},
    {"centred both ways", u"abc", -1, kBox, DT_CENTER | DT_VCENTER, {{u"abc", 51, 35}}, 25, kBox},
    {"vcentre wider than box",
     u"abc",
     -1,
     {10, 20, 110, 24},
     DT_SINGLELINE | DT_VCENTER,
     {{u"abc", 10, 17}},
     7,
     {10, 20, 110, 24}},
    {"several lines stay at the top",
     u"ab\r\ncd",
     -1,
     kBox,
     DT_VCENTER | DT_BOTTOM,
     {{u"ab", 10, 20}, {u"cd", 10, 30}},
     20,
     kBox},
    {"cr, lf and cr lf",
     u"ab\ncd\rEF\r\n\r\ngh",
     -1,
     kBox,
     DT_LEFT,
     {{u"ab", 10, 20}, {u"cd", 10, 30}, {u"EF", 10, 40}, {u"gh", 10, 60}},
     50,
     kBox},
    {"final break adds no line", u"ab\r\n", -1, kBox, DT_LEFT, {{u"ab", 10, 20}}, 10, kBox},
    {"right per line",
     u"ab\nabcd",
     -1,
     kBox,
     DT_RIGHT,
     {{u"ab", 98, 20}, {u"abcd", 86, 30}},
     20,
     kBox},
    {"single line drops breaks",
     u"ab\r\ncd",
     -1,
     kBox,
     DT_SINGLELINE,
     {{u"abcd", 10, 20}},
     10,
     kBox},
    {"external leading",
     u"ab\ncd",
     -1,
     kBox,
     DT_EXTERNALLEADING,
     {{u"ab", 10, 20}, {u"cd", 10, 32}},
     24,
     kBox},
    {"word break",
     u"alpha beta gamma delta",
     -1,
     kBox,
     DT_WORDBREAK,
     {{u"alpha beta gamma", 10, 20}, {u"delta", 10, 30}},
     20,
     kBox},
    {"word break centred",
     u"alpha beta gamma delta",
     -1,
     kBox,
     DT_WORDBREAK | DT_CENTER,
     {{u"alpha beta gamma", 12, 20}, {u"delta", 45, 30}},
     20,
     kBox},
    {"word break drops the spaces at a break",
     u"alpha beta gamma   delta",
     -1,
     kBox,
     DT_WORDBREAK | DT_RIGHT,
     {{u"alpha beta gamma", 14, 20}, {u"delta", 80, 30}},
     20,
     kBox},
    {"long word overflows",
     u"abcdefghijklmnopqrstuvwxyz ab",
     -1,
     kBox,
     DT_WORDBREAK,
     {{u"abcdefghijklmnopqrstuvwxyz", 10, 20}, {u"ab", 10, 30}},
     20,
     kBox},
    {"word break keeps line breaks",
     u"ab cd\r\nef",
     -1,
     kBox,
     DT_WORDBREAK,
     {{u"ab cd", 10, 20}, {u"ef", 10, 30}},
     20,
     kBox},
    {"single line ignores word break",
     u"alpha beta gamma delta",
     -1,
     kBox,
     DT_WORDBREAK | DT_SINGLELINE,
     {{u"alpha beta gamma delta", 10, 20}},
     10,
     kBox},
    {"prefix marks a letter", u"&File", -1, kBox, DT_LEFT, {{u"File", 10, 20, 0}}, 10, kBox},
    {"prefix in the middle", u"Save &As", -1, kBox, DT_RIGHT, {{u"Save As", 68, 20, 5}}, 10, kBox},
    {"double ampersand", u"a&&b", -1, kBox, DT_RIGHT, {{u"a&b", 90, 20}}, 10, kBox},
    {"final ampersand", u"end&", -1, kBox, DT_LEFT, {{u"end", 10, 20}}, 10, kBox},
    {"no prefix", u"&File", -1, kBox, DT_NOPREFIX | DT_RIGHT, {{u"&File", 82, 20}}, 10, kBox},
    // The named edges as given: the right edge of this rectangle is x 10, its bottom y 20.
    {"reversed rectangle",
     u"abc",
     -1,
     {110, 60, 10, 20},
     DT_RIGHT | DT_SINGLELINE | DT_BOTTOM,
     {{u"abc", -8, 10}},
     0,
     kBox},
    {"reversed rectangle left",
     u"abc",
     -1,
     {110, 60, 10, 20},
     DT_LEFT,
     {{u"abc", 110, 60}},
     10,
     kBox},
    {"calc rect", u"ab\r\nabcdef", -1, kBox, DT_CALCRECT, {}, 20, {10, 20, 46, 40}},
    {"calc rect word break",
     u"alpha beta gamma delta",
     -1,
     kBox,
     DT_CALCRECT | DT_WORDBREAK,
     {},
     20,
     {10, 20, 106, 40}},
    {"calc rect grows",
     u"abcdefghijklmnopqrstuvwxyz",
     -1,
     kBox,
     DT_CALCRECT | DT_SINGLELINE,
     {},
     10,
     {10, 20, 162, 30}},
    {"calc rect reversed", u"abc", -1, {110, 60, 10, 20}, DT_CALCRECT, {}, 10, {10, 20, 28, 30}},
    {"expand tabs",
     u"a\tb\tc",
     -1,
     kBox,
     DT_EXPANDTABS,
     {{u"a", 10, 20}, {u"b", 50, 20}, {u"c", 90, 20}},
     10,
     kBox},
    {"tab stop size",
     u"a\tb",
     -1,
     kBox,
     DT_EXPANDTABS | DT_TABSTOP | (4 << 8),
     {{u"a", 10, 20}, {u"b", 30, 20}},
     10,
     kBox},
    {"tabs kept without expansion", u"a\tb", -1, kBox, DT_RIGHT, {{u"a\tb", 92, 20}}, 10, kBox},
    {"end ellipsis",
     u"abcdefgh",
     -1,
     {10, 20, 40, 60},
     DT_END_ELLIPSIS | DT_SINGLELINE,
     {{u"ab...", 10, 20}},
     10,
     {10, 20, 40, 60}},
    {"end ellipsis leaves a fitting line",
     u"abcde",
     -1,
     {10, 20, 40, 60},
     DT_END_ELLIPSIS,
     {{u"abcde", 10, 20}},
     10,
     {10, 20, 40, 60}},
    {"counted length", u"abcdef", 3, kBox, DT_LEFT, {{u"abc", 10, 20}}, 10, kBox},
    {"counted nul",
     std::u16string(u"ab\0c", 4),
     4,
     kBox,
     DT_RIGHT,
     {{std::u16string(u"ab\0c", 4), 86, 20}},
     10,
     kBox},
    {"empty", u"", -1, kBox, DT_CENTER, {}, 0, kBox},
};

TEST(TextLayoutTest, Cases) {
    const TextLayoutFont font = FakeFont();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const TextLayoutResult result = LayOutText(c.text.c_str(), c.count, c.rect, c.format, font);
        ASSERT_EQ(result.runs.size(), c.runs.size());
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            const TextRun& got = result.runs[i];
            EXPECT_TRUE(got.text == c.runs[i].text) << "run " << i;
            EXPECT_EQ(got.x, c.runs[i].x) << "run " << i;
            EXPECT_EQ(got.y, c.runs[i].y) << "run " << i;
            EXPECT_EQ(got.width, FakeWidth(got.text.c_str(), static_cast<int>(got.text.size())));
            EXPECT_EQ(got.underlineIndex, c.runs[i].underline) << "run " << i;
        }
        EXPECT_EQ(result.height, c.height);
        EXPECT_EQ(result.rect.left, c.resultRect.left);
        EXPECT_EQ(result.rect.top, c.resultRect.top);
        EXPECT_EQ(result.rect.right, c.resultRect.right);
        EXPECT_EQ(result.rect.bottom, c.resultRect.bottom);
        EXPECT_TRUE(result.clip);
    }
}

TEST(TextLayoutTest, NoClipIsReported) {
    const TextLayoutResult result = LayOutText(u"abc", -1, kBox, DT_NOCLIP, FakeFont());
    EXPECT_FALSE(result.clip);
    ASSERT_EQ(result.runs.size(), 1u);
}

TEST(TextLayoutTest, WrappedPrefixFollowsItsLine) {
    const TextLayoutResult result =
        LayOutText(u"alpha beta gamma &delta", -1, kBox, DT_WORDBREAK, FakeFont());
    ASSERT_EQ(result.runs.size(), 2u);
    EXPECT_EQ(result.runs[0].underlineIndex, -1);
    EXPECT_TRUE(result.runs[1].text == u"delta");
    EXPECT_EQ(result.runs[1].underlineIndex, 0);
}

// With a real face the right and centre offsets are the rectangle's width less the width the
// face measures, so that the drawn text ends exactly at the right edge.
TEST(TextLayoutTest, OffsetsMatchTheMeasuredWidthOfARealFace) {
    FontSpec spec;
    spec.faceName = u"Arial";
    spec.height = -12;
    const auto face = FontFace::For(spec);
    TextLayoutFont font;
    font.measure = [&](const char16_t* text, int count) {
        return face->MeasureString(text, count);
    };
    font.lineHeight = face->Metrics().height;
    font.aveCharWidth = face->Metrics().aveCharWidth;
    const RECT rect{3, 5, 203, 45};
    for (const char16_t* text : {u"Sales 2024", u"Empty Pie", u"12.50%", u"W"}) {
        const int width = face->MeasureString(text, -1);
        const TextLayoutResult right = LayOutText(text, -1, rect, DT_RIGHT | DT_SINGLELINE, font);
        ASSERT_EQ(right.runs.size(), 1u);
        EXPECT_EQ(right.runs[0].x + width, rect.right);
        EXPECT_EQ(right.runs[0].x + face->RenderString(text, -1).width, rect.right);
        const TextLayoutResult centre =
            LayOutText(text, -1, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE, font);
        ASSERT_EQ(centre.runs.size(), 1u);
        EXPECT_EQ(centre.runs[0].x, rect.left + (200 - width) / 2);
        EXPECT_EQ(centre.runs[0].y, rect.top + (40 - font.lineHeight) / 2);
        const TextLayoutResult calc = LayOutText(text, -1, rect, DT_CALCRECT, font);
        EXPECT_EQ(calc.rect.right - calc.rect.left, width);
        EXPECT_EQ(calc.rect.bottom - calc.rect.top, font.lineHeight);
    }
}

} // namespace
} // namespace hh::gdi
