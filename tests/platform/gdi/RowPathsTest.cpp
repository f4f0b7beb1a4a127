// Fills, raster operations and stretches at every depth, checked pixel by pixel against a
// plain per-pixel model of what they mean: the destination and source start as noise, and
// rectangles, clip lists, odd widths and offsets put row ends where whole-row code could slip.
#include <gtest/gtest.h>

#include "platform/gdi/Blit.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <random>

namespace hh::gdi::test {
namespace {

// Both the size of the depth loops and the two sides of the cross-depth test, which runs all 25
// pairs. Depth also goes into the noise seeds, so adding one here leaves the pixels of the others
// as they were.
constexpr int kDepths[] = {1, 8, 16, 24, 32};
constexpr int kWidth = 61; // odd, and not a multiple of any vector or word
constexpr int kHeight = 9;

// A surface of raw noise within the format's used bits.
std::unique_ptr<Surface> Noise(int width, int height, int bpp, unsigned seed) {
    auto s = std::make_unique<Surface>(width, height, bpp);
    // The standard fixes the output of mt19937 for a given seed, so a failing case comes back with
    // the same pixels on the next run.
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            s->SetRaw(x, y, random() & s->RawMask());
    return s;
}

// Drawing changes its surface in place, so each check takes two copies of one start: one for the
// code under test and one for the model.
std::unique_ptr<Surface> CopyOf(const Surface& s) {
    return s.CopyRegion(RECT{0, 0, s.Width(), s.Height()});
}

bool InClip(const std::vector<RECT>* clip, int x, int y) {
    // A null list means no clipping at all, whereas an empty list would admit no pixel.
    if (!clip)
        return true;
    // Right and bottom edges are exclusive, so touching rectangles don't share a pixel. In kClip,
    // (20, 5) fails the first rectangle, whose right is 20, and belongs to the third, whose left
    // is 20.
    for (const RECT& r : *clip)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return true;
    return false;
}

void ExpectSamePixels(const Surface& actual, const Surface& expected) {
    int wrong = 0;
    // The bounds come from expected, so actual must be at least as large. The increment sits
    // behind the comparison and runs on each mismatch, but only the first three are printed; wrong
    // still ends as the full count.
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            if (actual.GetRaw(x, y) != expected.GetRaw(x, y) && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex
                              << actual.GetRaw(x, y) << " instead of " << expected.GetRaw(x, y);
    EXPECT_EQ(wrong, 0);
}

// A solid paint and a 3 x 5 pattern (widths that tile unevenly) of noise, at origins on
// both sides of the surface's own.
std::vector<Paint> PaintsFor(const Surface& s, int rop2) {
    std::vector<Paint> paints;
    Paint solid;
    solid.kind = Paint::Kind::Solid;
    // The mask fits one constant to each format: a mask of 0xFF leaves 0x96, and a mask of 1
    // leaves 0.
    solid.raw = 0x5A3C96u & s.RawMask();
    solid.rop2 = rop2;
    paints.push_back(solid);
    // These land at indices 1 to 3 of the result, after the solid paint; the blit test picks one
    // by index, so the order matters.
    for (POINT origin : {POINT{0, 0}, POINT{2, -3}, POINT{-7, 4}}) {
        Paint pattern;
        pattern.kind = Paint::Kind::Pattern;
        pattern.patternWidth = 3;
        pattern.patternHeight = 5;
        // Each origin gets its own noise: (0, 0) seeds 0 and (2, -3) seeds 59. For (-7, 4) the sum
        // is -213, which the cast wraps to a large unsigned value, as the language defines.
        std::mt19937 random(static_cast<unsigned>(origin.x * 31 + origin.y));
        // 15 is patternWidth times patternHeight and has to change with them.
        for (int i = 0; i < 15; ++i)
            pattern.pattern.push_back(random() & s.RawMask());
        pattern.origin = origin;
        pattern.rop2 = rop2;
        paints.push_back(pattern);
    }
    return paints;
}

// Three rectangles that touch without overlapping, as a window's visible parts do.
const std::vector<RECT> kClip = {RECT{3, 1, 20, 7}, RECT{33, 0, 58, 9}, RECT{20, 5, 33, 8}};

TEST(RowPathsTest, FillsMatchThePixelModelAtEveryDepthModeAndPaint) {
    // Besides the whole surface, these give a single column, a width of 33, a corner beyond the
    // top left, and a rectangle over the right edge of which only columns 59 and 60 remain. With 5
    // depths, 16 modes, 4 paints and 2 clips, the six rectangles make 3840 fills.
    const RECT rects[] = {{0, 0, kWidth, kHeight}, {1, 1, 2, 3},   {5, 2, 6 + 32, 8},
                          {-4, -2, 9, 4},          {59, 0, 70, 9}, {7, 3, 44, 4}};
    for (int bpp : kDepths) {
        for (int rop2 = 1; rop2 <= 16; ++rop2) {
            // Modes stay below 100, so no two pairs of depth and mode share a seed: 8 bpp with
            // mode 3 gives 803.
            auto start = Noise(kWidth, kHeight, bpp, static_cast<unsigned>(bpp * 100 + rop2));
            for (const Paint& paint : PaintsFor(*start, rop2)) {
                // The cast gives both list elements one type; a bare nullptr beside &kClip would
                // leave the element type undeducible.
                for (const std::vector<RECT>* clip : {(const std::vector<RECT>*)nullptr, &kClip}) {
                    for (const RECT& rect : rects) {
                        SCOPED_TRACE(testing::Message()
                                     << bpp << " bpp, rop2 " << rop2 << ", pattern "
                                     << (paint.kind == Paint::Kind::Pattern) << " origin "
                                     << paint.origin.x << "," << paint.origin.y << ", clip "
                                     << (clip != nullptr) << ", rect " << rect.left << ","
                                     << rect.top << "-" << rect.right << "," << rect.bottom);
                        auto actual = CopyOf(*start);
                        Rasteriser(*actual, clip).FillRect(rect, paint);
                        auto expected = CopyOf(*start);
                        // The model clamps to the surface before touching pixels, so SetRaw stays
                        // in range for rectangles that hang over an edge. It can update in place
                        // because it visits each pixel once and reads the old value before
                        // writing.
                        for (int y = std::max<int>(rect.top, 0);
                             y < std::min<int>(rect.bottom, kHeight); ++y)
                            for (int x = std::max<int>(rect.left, 0);
                                 x < std::min<int>(rect.right, kWidth); ++x)
                                if (InClip(clip, x, y))
                                    expected->SetRaw(
                                        x, y,
                                        ApplyRop2(rop2, paint.At(x, y), expected->GetRaw(x, y)) &
                                            expected->RawMask());
                        ExpectSamePixels(*actual, *expected);
                        // ExpectSamePixels records failures that don't end the test, so without
                        // this return one slip could be reported for thousands of combinations.
                        if (HasFailure())
                            return;
                    }
                }
            }
        }
    }
}

// The source pixel under destination offset d of extent D over a source extent S.
int SourceOffset(int d, int destExtent, int sourceExtent, bool mirror, bool stretch) {
    // Mirroring is ignored on this path, so the caller must pass stretch as true whenever an axis
    // is mirrored, as CheckBlit does.
    if (!stretch)
        return d;
    if (mirror)
        d = destExtent - 1 - d;
    // Samples at the centre of the destination pixel, rounding down. With 10 source columns over
    // 59, offsets 0 to 5 read column 0 (11 * 10 / 118), offset 6 reads column 1 (130 / 118) and
    // offset 58 reads column 9. Any d from 0 to destExtent - 1 therefore stays within the source
    // extent. Mirroring 20 columns over 40 turns offset 0 into 39, which reads column 19. The
    // 64-bit product keeps large extents from overflowing.
    return static_cast<int>((2LL * d + 1) * sourceExtent / (2LL * destExtent));
}

// Performs the request on a copy of dest and on a model of it, and compares them.
void CheckBlit(const Surface& dest, const BlitRequest& request, const std::vector<RECT>* clip) {
    auto actual = CopyOf(dest);
    Blit(*actual, clip, request);
    auto expected = CopyOf(dest);
    const Surface& source = *request.source;
    // The model takes converted values from PixelConverter, so what it works out by itself is
    // which source pixel lands where and how it is combined.
    PixelConverter convert(source, *expected, request.colours);
    // The operation's truth table is in bits 16 to 23; the cast drops anything above. SRCCOPY,
    // 0x00CC0020, gives 0xCC.
    const uint8_t code = static_cast<uint8_t>(request.rop >> 16);
    const RECT& d = request.dest;
    const RECT& s = request.sourceRect;
    const int dw = d.right - d.left, dh = d.bottom - d.top;
    const int sw = s.right - s.left, sh = s.bottom - s.top;
    // One flag serves both axes. An axis whose extents agree is unharmed by the stretching
    // formula: over 9 rows, (2d + 1) * 9 / 18 rounds down to d.
    const bool stretch = sw != dw || sh != dh || request.mirrorX || request.mirrorY;
    for (int y = std::max<int>(d.top, 0); y < std::min<int>(d.bottom, dest.Height()); ++y)
        for (int x = std::max<int>(d.left, 0); x < std::min<int>(d.right, dest.Width()); ++x) {
            // Offsets count from the unclamped edge. For the destination starting at -5 with its
            // source at 40, the first visible column, 0, reads source column 45, not 40.
            int sx = s.left + SourceOffset(x - d.left, dw, sw, request.mirrorX, stretch);
            int sy = s.top + SourceOffset(y - d.top, dh, sh, request.mirrorY, stretch);
            // Where the source rectangle runs past its surface, the destination keeps its old
            // pixel. In the same shape, column 15 reads source column 60, the last one, and
            // columns 16 to 29 stay as they were.
            if (!InClip(clip, x, y) || !source.Contains(sx, sy))
                continue;
            // The key is compared with the source's raw value before conversion, so a match
            // doesn't depend on the destination's format.
            if (request.keyed && source.GetRaw(sx, sy) == source.RawFromColour(request.key))
                continue;
            uint32_t p = request.pattern ? request.pattern->At(x, y) : 0;
            uint32_t v = ApplyRop3(code, p, convert(source.GetRaw(sx, sy)), expected->GetRaw(x, y));
            expected->SetRaw(x, y, v & expected->RawMask());
        }
    ExpectSamePixels(*actual, *expected);
}

// Every named operation and a few others, those that read a pattern among them.
constexpr DWORD kRops[] = {SRCCOPY,    SRCPAINT,    SRCAND,     SRCINVERT,  SRCERASE,
                           NOTSRCCOPY, NOTSRCERASE, MERGECOPY,  MERGEPAINT, PATPAINT,
                           0x00B8074A, 0x00E20746,  0x001C0000, 0x00690000};

// A blit's rectangles and options, as the tables below list them.
struct Shape {
    RECT dest, source;
    bool mirrorX, mirrorY;
    bool keyed = false; // keyed on the colour of the source's first pixel
};

// Checks one shape with and without the clip list; false after a failure.
bool CheckShape(const Surface& dest, const Surface& source, const Shape& shape, DWORD rop,
                const Paint* pattern) {
    // kClip ends at column 58, so on the 300-pixel rows only the unclipped pass reaches the far
    // ends.
    for (const std::vector<RECT>* clip : {(const std::vector<RECT>*)nullptr, &kClip}) {
        SCOPED_TRACE(testing::Message() << dest.BitsPerPixel() << " bpp, rop " << std::hex << rop
                                        << std::dec << ", dest " << shape.dest.left << ","
                                        << shape.dest.top << "-" << shape.dest.right << ","
                                        << shape.dest.bottom << ", clip " << (clip != nullptr));
        BlitRequest request;
        request.dest = shape.dest;
        request.source = &source;
        request.sourceRect = shape.source;
        request.rop = rop;
        request.pattern = pattern;
        request.mirrorX = shape.mirrorX;
        request.mirrorY = shape.mirrorY;
        request.keyed = shape.keyed;
        request.key = source.ColourFromRaw(source.GetRaw(0, 0));
        CheckBlit(dest, request, clip);
        if (testing::Test::HasFailure())
            return false;
    }
    return true;
}

TEST(RowPathsTest, BlitsWithTheSourceMatchThePixelModelAtEveryDepth) {
    const Shape shapes[] = {
        {{0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}, false, false}, // whole rows
        {{3, 1, 40, 8}, {17, 0, 54, 7}, false, false},                    // offsets both sides
        {{-5, -2, 30, 6}, {40, 3, 75, 11}, false, false},                 // past every edge
        {{1, 0, 60, 9}, {2, 1, 12, 4}, false, false},                     // enlarged
        {{2, 1, 9, 8}, {0, 0, kWidth, kHeight}, false, false},            // shrunk
        {{0, 0, 40, 9}, {0, 0, 20, 9}, true, false},                      // twice, mirrored
        {{5, 0, 26, 9}, {0, 2, 21, 5}, false, true},
    };
    for (int bpp : kDepths) {
        auto dest = Noise(kWidth, kHeight, bpp, static_cast<unsigned>(bpp));
        // The seed must differ from the destination's: equal seeds would make the two surfaces
        // identical, and SRCINVERT would then give plain zeros.
        auto source = Noise(kWidth, kHeight, bpp, static_cast<unsigned>(bpp + 1));
        // Index 2 is the pattern with origin (2, -3). The mode passed here plays no part in the
        // model, which reads only At.
        Paint pattern = PaintsFor(*dest, R2_COPYPEN)[2];
        for (DWORD rop : kRops)
            for (const Shape& shape : shapes)
                if (!CheckShape(*dest, *source, shape, rop, &pattern))
                    return;
    }
}

TEST(RowPathsTest, StretchesAndKeyedCopiesOfLongRowsMatchThePixelModel) {
    // Rows long enough for the gathering tables, whose chunks and windows end where the rows
    // do, and the shapes each kind of table takes or leaves to the pixel loop.
    constexpr int kLong = 300;
    // The ratios give distinct column maps: twice reads 0, 0, 1, 1; half reads 1, 3, 5; a third
    // reads 1, 5, 8, 11, whose steps are uneven.
    const Shape shapes[] = {
        {{0, 0, kLong, 6}, {0, 0, kLong / 2, 3}, false, false, false},          // twice
        {{0, 0, kLong / 2, 6}, {0, 0, kLong, 6}, false, false, false},          // half
        {{3, 0, 154, 6}, {0, 0, kLong - 1, 6}, true, false, false},             // just under half
        {{0, 0, 200, 6}, {1, 0, kLong, 4}, true, true, false},                  // two thirds
        {{0, 0, 90, 6}, {0, 0, kLong, 6}, false, false, false},                 // a third
        {{-9, 1, kLong + 9, 5}, {kLong - 1, 0, kLong, 6}, false, false, false}, // one column
        {{7, 0, 13, 6}, {40, 0, 47, 6}, false, false, false},                   // a short piece
        {{-4, -1, kLong, 6}, {0, 0, kLong + 4, 7}, false, false, true}, // keyed, unstretched
        {{0, 0, kLong, 6}, {0, 0, 100, 6}, false, false, true},         // keyed, stretched
    };
    for (int bpp : kDepths) {
        auto dest = Noise(kLong, 6, bpp, static_cast<unsigned>(bpp + 2));
        // Few distinct values, so that the key matches often.
        auto source = Noise(kLong, 6, bpp, static_cast<unsigned>(bpp + 3));
        // Two bits of each byte survive, so a pixel has at most 4 values at 8 bpp and 64 at 24 or
        // 32 bpp, against 1800 pixels in the surface.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < kLong; ++x)
                source->SetRaw(x, y, source->GetRaw(x, y) & 0x030303u & source->RawMask());
        for (DWORD rop : {SRCCOPY, SRCAND})
            for (const Shape& shape : shapes)
                if (!CheckShape(*dest, *source, shape, rop, nullptr))
                    return;
    }
}

TEST(RowPathsTest, BlitsBetweenDepthsMatchThePixelModel) {
    const ColourRules colours{RGB(200, 30, 90), RGB(10, 220, 40), RGB(0, 0, 0)};
    for (int from : kDepths) {
        for (int to : kDepths) {
            auto dest = Noise(kWidth, kHeight, to, static_cast<unsigned>(to * 7));
            auto source = Noise(kWidth, kHeight, from, static_cast<unsigned>(from * 11));
            for (DWORD rop : {SRCCOPY, SRCAND, SRCINVERT, NOTSRCCOPY}) {
                for (bool stretch : {false, true}) {
                    SCOPED_TRACE(testing::Message() << from << " bpp onto " << to << " bpp, rop "
                                                    << std::hex << rop << ", stretch " << stretch);
                    BlitRequest request;
                    request.dest = RECT{2, 1, 59, 8};
                    request.source = source.get();
                    // Without stretching both rectangles are 57 by 7. The other source is 26 by 9,
                    // so a single request enlarges across and shrinks down.
                    request.sourceRect = stretch ? RECT{5, 0, 31, 9} : RECT{1, 2, 58, 9};
                    request.rop = rop;
                    request.colours = colours;
                    CheckBlit(*dest, request, &kClip);
                    if (HasFailure())
                        return;
                }
            }
        }
    }
}

TEST(RowPathsTest, PatternOnlyOperationsMatchThePixelModelAtEveryDepth) {
    for (int bpp : kDepths) {
        auto start = Noise(kWidth, kHeight, bpp, static_cast<unsigned>(bpp * 3));
        for (const Paint& paint : PaintsFor(*start, R2_COPYPEN)) {
            // The result of each of these is the same whichever value the source bit has, which is
            // why the request carries no source and the model can pass 0 for it.
            for (DWORD rop :
                 {DWORD{PATCOPY}, DWORD{PATINVERT}, DWORD{DSTINVERT}, DWORD{BLACKNESS},
                  DWORD{WHITENESS}, DWORD{0x000F0001}, DWORD{0x00A000C9}, DWORD{0x00500325}}) {
                for (const RECT& rect :
                     {RECT{0, 0, kWidth, kHeight}, RECT{-3, 2, 31, 11}, RECT{13, 1, 14, 8}}) {
                    SCOPED_TRACE(testing::Message()
                                 << bpp << " bpp, rop " << std::hex << rop << std::dec
                                 << ", origin " << paint.origin.x << "," << paint.origin.y
                                 << ", rect " << rect.left << "," << rect.top);
                    BlitRequest request;
                    request.dest = rect;
                    request.rop = rop;
                    request.pattern = &paint;
                    auto actual = CopyOf(*start);
                    Blit(*actual, &kClip, request);
                    auto expected = CopyOf(*start);
                    const uint8_t code = static_cast<uint8_t>(rop >> 16);
                    for (int y = std::max<int>(rect.top, 0);
                         y < std::min<int>(rect.bottom, kHeight); ++y)
                        for (int x = std::max<int>(rect.left, 0);
                             x < std::min<int>(rect.right, kWidth); ++x)
                            if (InClip(&kClip, x, y))
                                expected->SetRaw(
                                    x, y,
                                    ApplyRop3(code, paint.At(x, y), 0, expected->GetRaw(x, y)) &
                                        expected->RawMask());
                    ExpectSamePixels(*actual, *expected);
                    if (HasFailure())
                        return;
                }
            }
        }
    }
}

// Packed formats whose masks leave bits unused (5-5-5 at 16 bits, 8-8-8 at 32): inverting
// operations never set those bits.
TEST(RowPathsTest, InvertingOperationsKeepUnusedBitsClear) {
    for (int bpp : {16, 32}) {
        // Nothing fills the surface first, so the final comparison counts on new pixels being raw
        // zero, whose inverse is exactly the used bits. The masks set for 16 bpp add up to 0x7FFF,
        // leaving bit 15 to stay clear.
        Surface s(kWidth, 2, bpp);
        if (bpp == 16)
            s.SetMasks(0x7C00, 0x03E0, 0x001F);
        Paint invert;
        invert.kind = Paint::Kind::Solid;
        invert.rop2 = R2_NOT;
        // Row 0 is inverted through the fill and row 1 through the blit, so the row in a failure
        // message tells which route went wrong.
        Rasteriser(s, nullptr).FillRect(RECT{0, 0, kWidth, 1}, invert);
        BlitRequest request;
        request.dest = RECT{0, 1, kWidth, 2};
        request.rop = DSTINVERT;
        Blit(s, nullptr, request);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(s.GetRaw(x, y), s.RawMask()) << bpp << " bpp at " << x << "," << y;
    }
}

} // namespace
} // namespace hh::gdi::test
