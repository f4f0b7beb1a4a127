// Text through device contexts: measured widths equal drawn advances, turned text lies where
// the rotation rule puts it, DrawTextW aligns by the measured width from the edges as given
// and clips to the normalised rectangle.
#include <gtest/gtest.h>

#include "tests/platform/gdi/GdiTestSupport.h"

#include <cstring>

namespace hh::gdi::test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

HFONT Arial(int height, int weight, int escapement) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfEscapement = escapement;
    std::memcpy(lf.lfFaceName, u"Arial", sizeof(u"Arial"));
    return CreateFontIndirectW(&lf);
}

// The bounding box of every pixel that is not white.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // right and bottom inclusive
    bool Empty() const { return right < 0; }
};

Box InkBox(const Canvas& canvas) {
    Box box;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            if (canvas.At(x, y) != kWhite) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

TEST(TextTest, MeasuredWidthEqualsTheOpaqueCellDrawn) {
    for (int escapement : {0, 900, 2700}) {
        SCOPED_TRACE(escapement);
        Canvas canvas(200, 200, 16);
        Selected font(canvas.dc, Arial(12, 800, escapement));
        SetBkColor(canvas.dc, RGB(0, 0, 0)); // the opaque cell shows the full extent
        const char16_t* text = u"Value 1,234";
        SIZE size{};
        ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc, text, 11, &size));
        int fit = 0, extents[11] = {};
        SIZE exSize{};
        ASSERT_TRUE(GetTextExtentExPointW(canvas.dc, text, 11, 40, &fit, extents, &exSize));
        EXPECT_EQ(exSize.cx, size.cx);
        EXPECT_EQ(extents[10], size.cx);
        EXPECT_GT(fit, 0);
        EXPECT_LE(extents[fit - 1], 40);
        if (fit < 11) {
            EXPECT_GT(extents[fit], 40);
        }
        TEXTMETRICW tm{};
        ASSERT_TRUE(GetTextMetricsW(canvas.dc, &tm));
        EXPECT_EQ(size.cy, tm.tmHeight);
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);

        ASSERT_TRUE(TextOutW(canvas.dc, 100, 100, text, 11));
        Box box = InkBox(canvas);
        ASSERT_FALSE(box.Empty());
        const int w = size.cx, h = size.cy;
        if (escapement == 0) {
            EXPECT_EQ(box.left, 100);
            EXPECT_EQ(box.right, 100 + w - 1);
            EXPECT_EQ(box.top, 100);
            EXPECT_EQ(box.bottom, 100 + h - 1);
        }
        if (escapement == 900) { // upwards, body to the right of the reference x
            EXPECT_EQ(box.left, 100);
            EXPECT_EQ(box.right, 100 + h - 1);
            EXPECT_EQ(box.top, 100 - w);
            EXPECT_EQ(box.bottom, 99);
        }
        if (escapement == 2700) { // downwards, body to the left of the reference x
            EXPECT_EQ(box.left, 100 - h);
            EXPECT_EQ(box.right, 99);
            EXPECT_EQ(box.top, 100);
            EXPECT_EQ(box.bottom, 100 + w - 1);
        }
    }
}

TEST(TextTest, TransparentTextInksOnlyGlyphsInTheTextColour) {
    Canvas canvas(100, 30, 16);
    Selected font(canvas.dc, Arial(12, 400, 0));
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, RGB(255, 0, 0));
    TextOutW(canvas.dc, 5, 5, u"Hello", 5);
    int red = 0, other = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x) {
            COLORREF c = canvas.At(x, y);
            red += c == RGB(255, 0, 0);
            other += c != RGB(255, 0, 0) && c != kWhite;
        }
    EXPECT_GT(red, 20);
    EXPECT_EQ(other, 0); // monochrome rendering: no blended pixels
}

TEST(TextTest, DrawTextAlignsByTheMeasuredWidth) {
    const char16_t* text = u"Axis";
    const struct {
        UINT format;
        int expectedLeft; // relative to the rectangle's left, given the width w: filled below
    } cases[] = {{DT_LEFT, 0}, {DT_CENTER, 1}, {DT_RIGHT, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        Canvas canvas(200, 40, 16);
        Selected font(canvas.dc, Arial(12, 400, 0));
        SetBkColor(canvas.dc, RGB(0, 0, 0));
        SIZE size{};
        GetTextExtentPoint32W(canvas.dc, text, 4, &size);
        RECT r{10, 5, 110, 30};
        DrawTextW(canvas.dc, text, -1, &r, c.format | DT_SINGLELINE);
        Box box = InkBox(canvas);
        int offset = c.expectedLeft == 0   ? 0
                     : c.expectedLeft == 1 ? (100 - size.cx) / 2
                                           : 100 - size.cx;
        EXPECT_EQ(box.left, 10 + offset);
        EXPECT_EQ(box.right, 10 + offset + size.cx - 1);
        EXPECT_EQ(box.top, 5);
    }
}

TEST(TextTest, DrawTextVerticalPlacementAndCalculatedRectangle) {
    Canvas canvas(200, 60, 16);
    Selected font(canvas.dc, Arial(12, 400, 0));
    SetBkColor(canvas.dc, RGB(0, 0, 0));
    TEXTMETRICW tm{};
    GetTextMetricsW(canvas.dc, &tm);
    RECT r{0, 0, 100, 50};
    int height = DrawTextW(canvas.dc, u"Mid", -1, &r, DT_VCENTER | DT_SINGLELINE);
    Box box = InkBox(canvas);
    EXPECT_EQ(box.top, (50 - tm.tmHeight) / 2);
    EXPECT_GT(height, 0);
    canvas.Fill(kWhite);
    DrawTextW(canvas.dc, u"Low", -1, &r, DT_BOTTOM | DT_SINGLELINE);
    EXPECT_EQ(InkBox(canvas).bottom, 49);

    RECT calc{5, 5, 5, 5};
    SIZE size{};
    GetTextExtentPoint32W(canvas.dc, u"Calc", 4, &size);
    DrawTextW(canvas.dc, u"Calc", 4, &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(calc.left, 5);
    EXPECT_EQ(calc.right, 5 + size.cx);
    EXPECT_EQ(calc.bottom, 5 + tm.tmHeight);
}

TEST(TextTest, DrawTextNormalisesAReversedRectangleBeforeClipping) {
    Canvas given(200, 40, 16), normal(200, 40, 16);
    for (Canvas* c : {&given, &normal}) {
        SelectObject(c->dc, Arial(12, 400, 0));
        SetBkColor(c->dc, RGB(0, 0, 0));
    }
    RECT reversed{120, 5, 20, 18}, straight{20, 5, 120, 18};
    DrawTextW(given.dc, u"Clipped text", -1, &reversed, DT_CENTER);
    DrawTextW(normal.dc, u"Clipped text", -1, &straight, DT_CENTER);
    EXPECT_EQ(given.Bytes(), normal.Bytes());
    Box box = InkBox(given);
    EXPECT_FALSE(box.Empty());
    EXPECT_GE(box.left, 20);
    EXPECT_LE(box.right, 119);
    EXPECT_LE(box.bottom, 17); // the rectangle cuts the cell
    for (Canvas* c : {&given, &normal})
        DeleteObject(SelectObject(c->dc, GetStockObject(SYSTEM_FONT)));
}

TEST(TextTest, TurnedDrawTextTurnsEachLineAboutItsUnturnedStart) {
    // A landscape label: the portrait rectangle (l, t, r, b) turned to (240 - t, l, 240 - b, r)
    // and drawn left-aligned with a font turned by 270 degrees, offset along the text.
    Canvas canvas(240, 200, 16);
    Selected font(canvas.dc, Arial(12, 400, 2700));
    SetBkColor(canvas.dc, RGB(0, 0, 0));
    SIZE size{};
    GetTextExtentExPointW(canvas.dc, u"30", 2, 0, nullptr, nullptr, &size);
    const int l = 40, t = 60, r = 140, b = 80;
    const int offset = (r - l) - size.cx; // right-aligned in portrait terms
    RECT turned{240 - t, l + offset, 240 - b, r};
    DrawTextW(canvas.dc, u"30", 2, &turned, DT_LEFT);
    Box box = InkBox(canvas);
    // The text runs down from the turned top, its body to the left of x = 240 - t.
    EXPECT_EQ(box.top, l + offset);
    EXPECT_EQ(box.bottom, l + offset + size.cx - 1);
    EXPECT_EQ(box.right, 240 - t - 1);
    EXPECT_EQ(box.left, 240 - t - size.cy);

    // Upward text is placed as unturned text would be: bottom-aligned in (0, 0, 20, bottom),
    // its line starts one line height above the bottom, at the left edge, and runs up from
    // there with its body to the right.
    Canvas up(40, 200, 16);
    Selected upFont(up.dc, Arial(12, 800, 900));
    SetBkColor(up.dc, RGB(0, 0, 0));
    GetTextExtentExPointW(up.dc, u"Values", 6, 0, nullptr, nullptr, &size);
    RECT title{0, 0, 20, 150};
    DrawTextW(up.dc, u"Values", 6, &title, DT_BOTTOM);
    Box upBox = InkBox(up);
    EXPECT_EQ(upBox.bottom, 150 - size.cy - 1);
    EXPECT_EQ(upBox.top, 150 - size.cy - size.cx);
    EXPECT_EQ(upBox.left, 0);
    EXPECT_EQ(upBox.right, size.cy - 1);
}

TEST(TextTest, ExtTextOutFillsAndClipsToItsRectangle) {
    Canvas canvas(100, 30, 16);
    Selected font(canvas.dc, Arial(12, 400, 0));
    SetBkColor(canvas.dc, RGB(0, 0, 255));
    SetBkMode(canvas.dc, TRANSPARENT);
    RECT r{10, 5, 40, 20};
    ExtTextOutW(canvas.dc, 12, 6, ETO_OPAQUE | ETO_CLIPPED, &r, u"Clipped words", 13, nullptr);
    EXPECT_EQ(canvas.At(10, 5), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(39, 19), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(40, 10), kWhite);
    for (int y = 0; y < 30; ++y)
        for (int x = 40; x < 100; ++x)
            ASSERT_EQ(canvas.At(x, y), kWhite) << x << "," << y;
}

TEST(TextTest, AlignmentFlagsMoveTheReferencePoint) {
    Canvas canvas(200, 60, 16);
    Selected font(canvas.dc, Arial(12, 400, 0));
    SetBkColor(canvas.dc, RGB(0, 0, 0));
    SIZE size{};
    GetTextExtentPoint32W(canvas.dc, u"Right", 5, &size);
    TEXTMETRICW tm{};
    GetTextMetricsW(canvas.dc, &tm);
    SetTextAlign(canvas.dc, TA_RIGHT | TA_BASELINE);
    TextOutW(canvas.dc, 150, 40, u"Right", 5);
    Box box = InkBox(canvas);
    EXPECT_EQ(box.right, 149);
    EXPECT_EQ(box.left, 150 - size.cx);
    EXPECT_EQ(box.top, 40 - tm.tmAscent);
    EXPECT_EQ(box.bottom, 40 + tm.tmDescent - 1);
}

} // namespace
} // namespace hh::gdi::test
