// Lines and shapes on real pixels: coverage of rectangles in every edge order, the null-pen
// inset, polygons along doubled edges, ellipses at two depths, raster operations, pens.
#include <gtest/gtest.h>

#include "tests/platform/gdi/GdiTestSupport.h"

#include <cmath>

namespace hh::gdi::test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

struct RectCase {
    const char* name;
    RECT given;
    RECT box; // the normalised box the platform draws
};

TEST(PrimitivesTest, RectangleCoversItsBoxWithThePenOnTheOutermostPixels) {
    const RectCase cases[] = {
        {"normal", {10, 20, 30, 40}, {10, 20, 30, 40}},
        {"reversed", {30, 40, 10, 20}, {10, 20, 30, 40}},
        {"reversed x", {30, 20, 10, 40}, {10, 20, 30, 40}},
        {"reversed y", {10, 40, 30, 20}, {10, 20, 30, 40}},
        {"landscape turn of (10, 20, 30, 40)", {220, 10, 200, 30}, {200, 10, 220, 30}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(240, 64, 16);
        Selected pen(canvas.dc, CreatePen(PS_SOLID, 1, kBlue));
        Selected brush(canvas.dc, CreateSolidBrush(kRed));
        ASSERT_TRUE(Rectangle(canvas.dc, c.given.left, c.given.top, c.given.right, c.given.bottom));
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x) {
                bool inside =
                    x >= c.box.left && x < c.box.right && y >= c.box.top && y < c.box.bottom;
                bool edge = inside && (x == c.box.left || x == c.box.right - 1 || y == c.box.top ||
                                       y == c.box.bottom - 1);
                COLORREF expected = !inside ? kWhite : (edge ? kBlue : kRed);
                ASSERT_EQ(canvas.At(x, y), expected) << "at " << x << "," << y;
            }
    }
}

// With a null pen the brush covers what a one-pixel outline would have enclosed together with
// the outline's top and left edges: one column and one row less than the box. A 3D bar relies
// on it: its front face is given one row below the value-0 line so that, inset, it ends on the
// same row as the side face drawn down to that line.
TEST(PrimitivesTest, NullPenRectangleLeavesTheRightColumnAndBottomRow) {
    Canvas canvas(64, 64, 16);
    SelectObject(canvas.dc, GetStockObject(NULL_PEN));
    Selected brush(canvas.dc, CreateSolidBrush(kRed));
    Rectangle(canvas.dc, 10, 20, 30, 40);
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            bool filled = x >= 10 && x < 29 && y >= 20 && y < 39;
            ASSERT_EQ(canvas.At(x, y), filled ? kRed : kWhite) << x << "," << y;
        }
}

TEST(PrimitivesTest, BarFacesMeetOnTheValueZeroRowAndUnderTheTopFace) {
    // One positive 3D bar as the chart draws it: side and top faces in one 8-point polygon,
    // then the front face as a rectangle given bottom-up, all with the null pen.
    const int xl = 20, xr = 40, d3 = 10, y0 = 80, yt = 50, y1 = y0 + 1;
    const COLORREF side = RGB(0, 0, 255), front = RGB(255, 0, 0);
    Canvas canvas(80, 100, 16);
    SelectObject(canvas.dc, GetStockObject(NULL_PEN));
    {
        Selected brush(canvas.dc, CreateSolidBrush(side));
        POINT faces[8] = {{xr, yt}, {xr, y0}, {xr + d3, y0 - d3}, {xr + d3, yt - d3},
                          {xr, yt}, {xl, yt}, {xl + d3, yt - d3}, {xr + d3, yt - d3}};
        Polygon(canvas.dc, faces, 8);
    }
    {
        Selected brush(canvas.dc, CreateSolidBrush(front));
        Rectangle(canvas.dc, xl, y1, xr, yt);
    }
    // The front face: columns xl .. xr - 2, rows yt .. y0 - 1.
    for (int y = yt; y < y0; ++y) {
        EXPECT_EQ(canvas.At(xl, y), front);
        EXPECT_EQ(canvas.At(xr - 2, y), front);
        EXPECT_EQ(canvas.At(xr, y), side) << y; // the side face starts at xr
    }
    EXPECT_EQ(canvas.At(xl + 5, y0), kWhite);
    // The side face reaches the same bottom row at its left edge, and the top face ends on
    // the row above the front face.
    EXPECT_EQ(canvas.At(xr, y0 - 1), side);
    EXPECT_EQ(canvas.At(xr, y0), kWhite);
    EXPECT_EQ(canvas.At(xl + 5, yt - 1), side);
    EXPECT_EQ(canvas.At(xl + 5, yt), front);
}

TEST(PrimitivesTest, PolygonRunningAlongOneEdgeTwiceFillsBothFaces) {
    const int xl = 10, xr = 30, d3 = 10, yt = 40, yb = 60;
    POINT eight[8] = {{xr, yt}, {xr, yb}, {xr + d3, yb - d3}, {xr + d3, yt - d3},
                      {xr, yt}, {xl, yt}, {xl + d3, yt - d3}, {xr + d3, yt - d3}};
    POINT sideFace[4] = {{xr, yt}, {xr, yb}, {xr + d3, yb - d3}, {xr + d3, yt - d3}};
    POINT topFace[4] = {{xr, yt}, {xl, yt}, {xl + d3, yt - d3}, {xr + d3, yt - d3}};
    for (int mode : {ALTERNATE, WINDING}) {
        SCOPED_TRACE(mode);
        Canvas together(64, 64, 16), apart(64, 64, 16);
        for (Canvas* c : {&together, &apart}) {
            SelectObject(c->dc, GetStockObject(NULL_PEN));
            SelectObject(c->dc, GetStockObject(BLACK_BRUSH));
            SetPolyFillMode(c->dc, mode);
        }
        Polygon(together.dc, eight, 8);
        Polygon(apart.dc, sideFace, 4);
        Polygon(apart.dc, topFace, 4);
        EXPECT_EQ(together.Map(kWhite), apart.Map(kWhite));
        int filled = 0;
        for (const std::string& row : together.Map(kWhite))
            filled += static_cast<int>(std::count(row.begin(), row.end(), '#'));
        // Two parallelograms of 20 x 10 pixels each, sharing no pixel.
        EXPECT_EQ(filled, 400);
    }
}

// Every edge of a triangle traced twice is walked twice in the same direction: the nonzero
// rule fills the triangle as once, the alternate rule counts two crossings a side and leaves
// it empty.
TEST(PrimitivesTest, PolygonTracedTwiceFillsOnlyUnderTheNonzeroRule) {
    POINT once[3] = {{4, 4}, {30, 10}, {10, 28}};
    POINT twice[6] = {once[0], once[1], once[2], once[0], once[1], once[2]};
    Canvas reference(40, 40, 16);
    SelectObject(reference.dc, GetStockObject(NULL_PEN));
    SelectObject(reference.dc, GetStockObject(BLACK_BRUSH));
    Polygon(reference.dc, once, 3);
    for (int mode : {ALTERNATE, WINDING}) {
        SCOPED_TRACE(mode);
        Canvas canvas(40, 40, 16);
        SelectObject(canvas.dc, GetStockObject(NULL_PEN));
        SelectObject(canvas.dc, GetStockObject(BLACK_BRUSH));
        SetPolyFillMode(canvas.dc, mode);
        const auto blank = canvas.Map(kWhite);
        Polygon(canvas.dc, twice, 6);
        EXPECT_EQ(canvas.Map(kWhite), mode == WINDING ? reference.Map(kWhite) : blank);
    }
}

TEST(PrimitivesTest, PolygonFillAgreesWithRectangleCoverage) {
    Canvas polygon(64, 64, 16), rectangle(64, 64, 16);
    SelectObject(polygon.dc, GetStockObject(NULL_PEN));
    SelectObject(polygon.dc, GetStockObject(BLACK_BRUSH));
    POINT box[4] = {{10, 20}, {30, 20}, {30, 40}, {10, 40}};
    Polygon(polygon.dc, box, 4);
    SelectObject(rectangle.dc, GetStockObject(BLACK_PEN));
    SelectObject(rectangle.dc, GetStockObject(BLACK_BRUSH));
    Rectangle(rectangle.dc, 10, 20, 30, 40);
    EXPECT_EQ(polygon.Map(kWhite), rectangle.Map(kWhite));
}

TEST(PrimitivesTest, PolygonWithAPenOutlinesEveryVertexAndClosesItself) {
    Canvas canvas(16, 16, 16);
    SelectObject(canvas.dc, GetStockObject(NULL_BRUSH));
    POINT triangle[3] = {{2, 2}, {12, 2}, {2, 12}};
    Polygon(canvas.dc, triangle, 3);
    const COLORREF black = RGB(0, 0, 0);
    EXPECT_EQ(canvas.At(2, 2), black);
    EXPECT_EQ(canvas.At(12, 2), black);
    EXPECT_EQ(canvas.At(2, 12), black);
    EXPECT_EQ(canvas.At(7, 7), black);  // on the edge from (12, 2) to (2, 12)
    EXPECT_EQ(canvas.At(2, 7), black);  // the closing edge back to (2, 2)
    EXPECT_EQ(canvas.At(4, 4), kWhite); // null brush: the inside stays
}

TEST(PrimitivesTest, PolygonCountOfZeroOrLessDrawsNothing) {
    Canvas canvas(16, 16, 16);
    POINT points[3] = {{0, 0}, {10, 0}, {0, 10}};
    auto before = canvas.Bytes();
    for (int count : {0, -1, -5}) {
        EXPECT_TRUE(Polygon(canvas.dc, points, count));
        EXPECT_EQ(canvas.Bytes(), before);
    }
}

TEST(PrimitivesTest, WindingFillsTheCentreOfAStarThatAlternateLeavesOpen) {
    POINT star[5] = {{20, 2}, {32, 38}, {2, 15}, {38, 15}, {8, 38}};
    Canvas alternate(40, 40, 16), winding(40, 40, 16);
    for (Canvas* c : {&alternate, &winding}) {
        SelectObject(c->dc, GetStockObject(NULL_PEN));
        SelectObject(c->dc, GetStockObject(BLACK_BRUSH));
    }
    SetPolyFillMode(winding.dc, WINDING);
    Polygon(alternate.dc, star, 5);
    Polygon(winding.dc, star, 5);
    EXPECT_EQ(alternate.At(20, 22), kWhite);
    EXPECT_EQ(winding.At(20, 22), RGB(0, 0, 0));
    EXPECT_EQ(alternate.At(20, 8), RGB(0, 0, 0)); // a point of the star
}

TEST(PrimitivesTest, EllipseCoversTheSamePixelsOnMonochromeAnd16Bit) {
    const RECT boxes[] = {
        {3, 5, 41, 30}, {0, 0, 7, 7}, {10, 2, 12, 30}, {5, 5, 44, 44}, {-6, -4, 20, 12}};
    for (const RECT& b : boxes) {
        Canvas mono(48, 48, 1), colour(48, 48, 16);
        for (Canvas* c : {&mono, &colour}) {
            SelectObject(c->dc, GetStockObject(BLACK_BRUSH));
            Ellipse(c->dc, b.left, b.top, b.right, b.bottom);
        }
        auto map = colour.Map(kWhite);
        EXPECT_EQ(mono.Map(kWhite), map);
        // The ellipse touches all four sides of its box (those inside the canvas) and no more.
        int minX = 99, maxX = -1, minY = 99, maxY = -1;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                if (map[y][x] == '#') {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        EXPECT_EQ(minX, std::max<int>(b.left, 0));
        EXPECT_EQ(maxX, b.right - 1);
        EXPECT_EQ(minY, std::max<int>(b.top, 0));
        EXPECT_EQ(maxY, b.bottom - 1);
    }
}

TEST(PrimitivesTest, EllipseOutlineAndFillAreDisjointAndSymmetric) {
    Canvas copy(48, 48, 16), inverted(48, 48, 16);
    SelectObject(copy.dc, GetStockObject(BLACK_BRUSH));
    Ellipse(copy.dc, 3, 5, 41, 30);
    // Inverting pen and brush together inverts every covered pixel exactly once.
    SetROP2(inverted.dc, R2_NOT);
    Ellipse(inverted.dc, 3, 5, 41, 30);
    EXPECT_EQ(inverted.Map(kWhite), copy.Map(kWhite));
    auto map = copy.Map(kWhite);
    for (int y = 5; y < 30; ++y)
        for (int x = 3; x < 41; ++x) {
            ASSERT_EQ(map[y][x], map[y][3 + 40 - x]) << x << "," << y;
            ASSERT_EQ(map[y][x], map[5 + 29 - y][x]) << x << "," << y;
        }
}

TEST(PrimitivesTest, EllipseWithAPenDrawsAClosedOutlineAroundItsFill) {
    Canvas canvas(48, 48, 16);
    Selected pen(canvas.dc, CreatePen(PS_SOLID, 1, kBlue));
    Selected brush(canvas.dc, CreateSolidBrush(kRed));
    Ellipse(canvas.dc, 3, 5, 41, 30);
    auto map = canvas.Map(kWhite, {{kBlue, 'o'}, {kRed, 'x'}});
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            if (map[y][x] != 'x')
                continue;
            // A fill pixel never touches the outside: all four neighbours are covered.
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                ASSERT_NE(map[y + dy][x + dx], '.') << x << "," << y;
        }
    EXPECT_EQ(map[17][3], 'o');
    EXPECT_EQ(map[17][22], 'x');
}

TEST(PrimitivesTest, InvertingShapesTwiceGivesBackTheImage) {
    Canvas canvas(242, 60, 16);
    // A picture to draw over: a gradient of distinct colours.
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            SetPixel(canvas.dc, x, y, RGB(x, y * 4, (x * y) & 0xFF));
    const auto original = canvas.Bytes();
    const int y = 30;
    auto marker = [&] {
        int previous = SetROP2(canvas.dc, R2_NOT);
        Rectangle(canvas.dc, 120, y - 7, 121, y + 8);
        Rectangle(canvas.dc, 112, y - 2, 128, y + 3);
        Rectangle(canvas.dc, -1, y, 242, y + 1);
        POINT up[3] = {{118, y - 5}, {120, y - 7}, {123, y - 4}};
        POINT down[3] = {{118, y + 5}, {120, y + 7}, {123, y + 4}};
        Polyline(canvas.dc, up, 3);
        Polyline(canvas.dc, down, 3);
        Polygon(canvas.dc, up, 3);
        SetROP2(canvas.dc, previous);
    };
    marker();
    EXPECT_NE(canvas.Bytes(), original);
    // The one-pixel-high rectangle inverts its row exactly once.
    EXPECT_EQ(
        canvas.Raw(5, y),
        static_cast<uint16_t>(~original[2 * 5 + canvas.surface().Stride() * y] & 0xFF) |
            (static_cast<uint16_t>(~original[2 * 5 + 1 + canvas.surface().Stride() * y] & 0xFF)
             << 8));
    marker();
    EXPECT_EQ(canvas.Bytes(), original);
}

TEST(PrimitivesTest, EveryBinaryRasterOperationCombinesPenAndDestination) {
    const uint16_t pen = 0x3355, dest = 0x0F0F;
    const struct {
        int rop;
        uint16_t expected;
    } cases[] = {
        {R2_BLACK, 0x0000},      {R2_NOTMERGEPEN, 0xC0A0}, {R2_MASKNOTPEN, 0x0C0A},
        {R2_NOTCOPYPEN, 0xCCAA}, {R2_MASKPENNOT, 0x3050},  {R2_NOT, 0xF0F0},
        {R2_XORPEN, 0x3C5A},     {R2_NOTMASKPEN, 0xFCFA},  {R2_MASKPEN, 0x0305},
        {R2_NOTXORPEN, 0xC3A5},  {R2_NOP, 0x0F0F},         {R2_MERGENOTPEN, 0xCFAF},
        {R2_COPYPEN, 0x3355},    {R2_MERGEPENNOT, 0xF3F5}, {R2_MERGEPEN, 0x3F5F},
        {R2_WHITE, 0xFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rop);
        Canvas canvas(4, 4, 16, ColourFromRgb565(dest));
        Selected p(canvas.dc, CreatePen(PS_SOLID, 1, ColourFromRgb565(pen)));
        EXPECT_EQ(SetROP2(canvas.dc, c.rop), R2_COPYPEN);
        MoveToEx(canvas.dc, 1, 1, nullptr);
        LineTo(canvas.dc, 2, 1);
        EXPECT_EQ(canvas.Raw(1, 1), c.expected);
        EXPECT_EQ(canvas.Raw(2, 1), dest); // the end point is not drawn
    }
}

TEST(PrimitivesTest, LinesLeaveOutTheirEndPointAndMoveTheCurrentPosition) {
    Canvas canvas(20, 20, 16);
    POINT previous{-1, -1};
    MoveToEx(canvas.dc, 2, 3, &previous);
    EXPECT_EQ(previous.x, 0);
    EXPECT_EQ(previous.y, 0);
    LineTo(canvas.dc, 12, 3);
    LineTo(canvas.dc, 12, 10);
    const COLORREF black = RGB(0, 0, 0);
    EXPECT_EQ(canvas.At(2, 3), black);
    EXPECT_EQ(canvas.At(11, 3), black);
    EXPECT_EQ(canvas.At(12, 3), black); // start of the second line
    EXPECT_EQ(canvas.At(12, 9), black);
    EXPECT_EQ(canvas.At(12, 10), kWhite);
    MoveToEx(canvas.dc, 0, 0, &previous);
    EXPECT_EQ(previous.x, 12);
    EXPECT_EQ(previous.y, 10);

    Canvas lines(20, 20, 16);
    POINT zigzag[4] = {{1, 1}, {8, 8}, {15, 1}, {15, 15}};
    Polyline(lines.dc, zigzag, 4);
    EXPECT_EQ(lines.At(1, 1), black);
    EXPECT_EQ(lines.At(4, 4), black);
    EXPECT_EQ(lines.At(8, 8), black);
    EXPECT_EQ(lines.At(15, 14), black);
    EXPECT_EQ(lines.At(15, 15), kWhite); // the last point is excluded
}

TEST(PrimitivesTest, DashedPenDrawsAFixedPatternWithGapsInTheBackgroundMode) {
    for (int mode : {TRANSPARENT, OPAQUE}) {
        Canvas canvas(40, 3, 16);
        Selected pen(canvas.dc, CreatePen(PS_DASH, 0, kBlue));
        SetBkMode(canvas.dc, mode);
        SetBkColor(canvas.dc, kRed);
        MoveToEx(canvas.dc, 0, 1, nullptr);
        LineTo(canvas.dc, 40, 1);
        std::string expected;
        for (int x = 0; x < 40; ++x)
            expected += (x % kDashPeriod) < kDashOn ? 'o' : (mode == OPAQUE ? 'x' : '.');
        EXPECT_EQ(canvas.Map(kWhite, {{kBlue, 'o'}, {kRed, 'x'}})[1], expected);
    }
}

TEST(PrimitivesTest, WidePenLiesInsideTheRectangle) {
    Canvas canvas(30, 30, 16);
    Selected pen(canvas.dc, CreatePen(PS_SOLID, 3, kBlue));
    Selected brush(canvas.dc, CreateSolidBrush(kRed));
    Rectangle(canvas.dc, 5, 5, 25, 20);
    auto map = canvas.Map(kWhite, {{kBlue, 'o'}, {kRed, 'x'}});
    EXPECT_EQ(map[4].substr(4, 22), "......................");
    EXPECT_EQ(map[5].substr(4, 22), ".oooooooooooooooooooo.");
    EXPECT_EQ(map[8].substr(4, 22), ".oooxxxxxxxxxxxxxxooo.");
    EXPECT_EQ(map[16].substr(4, 22), ".oooxxxxxxxxxxxxxxooo.");
    EXPECT_EQ(map[17].substr(4, 22), ".oooooooooooooooooooo.");
    EXPECT_EQ(map[19].substr(4, 22), ".oooooooooooooooooooo.");
    EXPECT_EQ(map[20].substr(4, 22), "......................");
}

TEST(PrimitivesTest, FillRectPaintsWithTheBrushWhateverTheRasterOperation) {
    Canvas canvas(10, 10, 16);
    SetROP2(canvas.dc, R2_NOT);
    HBRUSH brush = CreateSolidBrush(kRed);
    RECT r{2, 2, 5, 6};
    EXPECT_TRUE(FillRect(canvas.dc, &r, brush));
    auto map = canvas.Map(kWhite, {{kRed, 'x'}});
    EXPECT_EQ(map[1], "..........");
    EXPECT_EQ(map[2], "..xxx.....");
    EXPECT_EQ(map[5], "..xxx.....");
    EXPECT_EQ(map[6], "..........");
    RECT frame{1, 7, 9, 10};
    Canvas framed(10, 10, 16);
    FrameRect(framed.dc, &frame, brush);
    auto f = framed.Map(kWhite, {{kRed, 'x'}});
    EXPECT_EQ(f[7], ".xxxxxxxx.");
    EXPECT_EQ(f[8], ".x......x.");
    EXPECT_EQ(f[9], ".xxxxxxxx.");
    DeleteObject(brush);
}

TEST(PrimitivesTest, InvertRectTwiceRestores) {
    Canvas canvas(10, 10, 16, RGB(10, 200, 30));
    auto before = canvas.Bytes();
    RECT r{-3, 2, 7, 20};
    InvertRect(canvas.dc, &r);
    EXPECT_EQ(canvas.At(0, 5), On565(RGB(255 - 10, 255 - 200, 255 - 30)));
    EXPECT_EQ(canvas.At(8, 5), On565(RGB(10, 200, 30)));
    InvertRect(canvas.dc, &r);
    EXPECT_EQ(canvas.Bytes(), before);
}

TEST(PrimitivesTest, PatternBrushTilesFromTheContextOriginAndOutlivesItsBitmap) {
    // A 3 x 2 pattern with a distinct colour per pixel.
    const COLORREF colours[2][3] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)},
                                    {RGB(255, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255)}};
    Canvas pattern(3, 2, 16);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            SetPixel(pattern.dc, x, y, colours[y][x]);
    HBITMAP bitmap = CreateBitmap(3, 2, 1, 16, pattern.surface().Bits());
    HBRUSH brush = CreatePatternBrush(bitmap);
    ASSERT_NE(brush, nullptr);
    EXPECT_TRUE(DeleteObject(bitmap));

    struct Case {
        POINT dcOrigin;
        POINT brushOrigin;
    } cases[] = {{{0, 0}, {0, 0}}, {{0, 0}, {1, 1}}, {{5, 3}, {0, 0}}, {{5, 3}, {2, 0}}};
    for (const Case& c : cases) {
        auto surface = std::make_shared<Surface>(20, 20, 16);
        HDC dc = CreateSurfaceDC(surface, c.dcOrigin, {RECT{0, 0, 20, 20}});
        SetBrushOrgEx(dc, c.brushOrigin.x, c.brushOrigin.y, nullptr);
        RECT r{1, 2, 11, 9};
        FillRect(dc, &r, brush);
        for (int y = 2; y < 9; ++y)
            for (int x = 1; x < 11; ++x) {
                int px = ((x - c.brushOrigin.x) % 3 + 3) % 3,
                    py = ((y - c.brushOrigin.y) % 2 + 2) % 2;
                ASSERT_EQ(GetPixel(dc, x, y), colours[py][px]) << x << "," << y;
            }
        DeleteDC(dc);
    }
    DeleteObject(brush);
}

TEST(PrimitivesTest, DrawingStaysInsideTheClipRectanglesOfASurfaceContext) {
    auto surface = std::make_shared<Surface>(40, 30, 16);
    // A window at (10, 5) of which two parts are visible.
    HDC dc = CreateSurfaceDC(surface, POINT{10, 5}, {RECT{10, 5, 20, 15}, RECT{25, 5, 30, 25}});
    HBRUSH brush = CreateSolidBrush(kRed);
    RECT all{-100, -100, 100, 100};
    FillRect(dc, &all, brush);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            bool visible =
                (x >= 10 && x < 20 && y >= 5 && y < 15) || (x >= 25 && x < 30 && y >= 5 && y < 25);
            ASSERT_EQ(surface->GetRaw(x, y), visible ? 0xF800u : 0u) << x << "," << y;
        }
    // The context's coordinates start at the window's origin.
    SetPixel(dc, 0, 0, kBlue);
    EXPECT_EQ(surface->GetRaw(10, 5), 0x001Fu);
    EXPECT_EQ(SetPixel(dc, 12, 0, kBlue), static_cast<COLORREF>(-1)); // hidden part
    EXPECT_EQ(surface->GetRaw(22, 5), 0u);
    DeleteDC(dc);
    DeleteObject(brush);
}

TEST(PrimitivesTest, ShapesFarOutsideTheSurfaceDrawOnlyTheirVisiblePart) {
    Canvas canvas(20, 10, 16);
    MoveToEx(canvas.dc, -1000000000, 5, nullptr);
    LineTo(canvas.dc, 1000000000, 5);
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(canvas.At(x, 5), RGB(0, 0, 0)) << x;
    EXPECT_EQ(canvas.At(3, 4), kWhite);

    Canvas inside(20, 10, 16);
    SelectObject(inside.dc, GetStockObject(GRAY_BRUSH));
    Ellipse(inside.dc, -2000000, -2000000, 2000020, 2000010);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(inside.At(x, y), On565(RGB(128, 128, 128))) << x << "," << y;

    Canvas wedge(20, 10, 16);
    SelectObject(wedge.dc, GetStockObject(NULL_PEN));
    SelectObject(wedge.dc, GetStockObject(BLACK_BRUSH));
    POINT far[3] = {{10, 5}, {100000000, -100000000}, {100000000, 100000000}};
    Polygon(wedge.dc, far, 3);
    EXPECT_EQ(wedge.At(15, 5), RGB(0, 0, 0));
    EXPECT_EQ(wedge.At(5, 5), kWhite);
}

TEST(PrimitivesTest, ColourBrushesOnMonochromeTakeTheNearerOfBlackAndWhite) {
    Canvas canvas(8, 1, 1);
    const struct {
        COLORREF colour;
        COLORREF expected;
    } cases[] = {{RGB(0, 0, 0), RGB(0, 0, 0)},    {RGB(255, 255, 255), RGB(255, 255, 255)},
                 {RGB(40, 40, 40), RGB(0, 0, 0)}, {RGB(200, 210, 220), RGB(255, 255, 255)},
                 {RGB(255, 0, 0), RGB(0, 0, 0)},  {RGB(0, 255, 255), RGB(255, 255, 255)}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetNearestColor(canvas.dc, c.colour), c.expected);
        EXPECT_EQ(SetPixel(canvas.dc, 0, 0, c.colour), c.expected);
    }
}

} // namespace
} // namespace hh::gdi::test
