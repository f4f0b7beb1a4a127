#include "tests/chart/engine/CanvasTestSupport.h"

#include "chart/engine/Landscape.h"
#include "platform/gdi/GdiInternal.h"
#include "tests/support/GoldenImage.h"

#include <string>
#include <vector>

namespace chart::test {
namespace {

constexpr COLORREF kMarker = 0x00FF00FF; // a colour no background holds

class Background : public CanvasTest {
protected:
    void Paint(int kind, int landscape) {
        m_model.m_background = static_cast<BackgroundKind>(kind);
        m_model.m_bLandscape = landscape;
        PaintBackground(m_model, m_canvas);
    }
    COLORREF At(int x, int y) const { return GetPixel(m_canvas.m_backgroundDC, x, y); }
    COLORREF Nearest(COLORREF colour) const { return GetNearestColor(m_canvas.m_chartDC, colour); }
    HGDIOBJ ChartPen() const { return GetCurrentObject(m_canvas.m_chartDC, OBJ_PEN); }
};

TEST_F(Background, EveryKindChoosesItsTextColourAndPens) {
    struct Case {
        int kind;
        bool light;
    } cases[] = {{BackgroundWhite, true},    {BackgroundBlue, false},  {BackgroundRed, false},
                 {BackgroundGreen, false},   {BackgroundGray, false},  {BackgroundBricks1, true},
                 {BackgroundSand, true},     {BackgroundWood1, false}, {BackgroundWood2, false},
                 {BackgroundBricks2, false}, {BackgroundWater, true},  {BackgroundBlack, false}};
    for (int landscape : {0, 1})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.kind);
            Paint(c.kind, landscape);
            const COLORREF text = c.light ? 0x111111 : 0xFFFFFF;
            EXPECT_EQ(m_canvas.m_textColor, text);
            EXPECT_EQ(GetTextColor(m_canvas.m_chartDC), text);
            EXPECT_EQ(ChartPen(), m_canvas.m_pen[c.light ? 50 : 49]);
            EXPECT_EQ(m_canvas.m_gridPenSlot, c.light ? 48 : 47);
            EXPECT_EQ(m_canvas.m_lastBackground, c.kind);
            EXPECT_EQ(m_canvas.m_lastLandscape, landscape);
            EXPECT_NE(m_canvas.m_backgroundBrush, nullptr);
            // Painting the same kind again keeps the choice.
            SelectObject(m_canvas.m_chartDC, m_canvas.m_pen[kPenNull]);
            SetTextColor(m_canvas.m_chartDC, 0x123456);
            Paint(c.kind, landscape);
            EXPECT_EQ(GetTextColor(m_canvas.m_chartDC), text);
            EXPECT_EQ(ChartPen(), m_canvas.m_pen[c.light ? 50 : 49]);
        }
}

TEST_F(Background, SolidKindsFillBothCanvases) {
    Paint(BackgroundBlack, 0);
    EXPECT_EQ(At(0, 0), 0u);
    EXPECT_EQ(At(539, 431), 0u);
    EXPECT_EQ(GetPixel(m_canvas.m_thumbBackgroundDC, 99, 79), 0u);
    Paint(BackgroundWhite, 0);
    EXPECT_EQ(At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(At(539, 431), 0xFFFFFFu);
    EXPECT_EQ(GetPixel(m_canvas.m_thumbBackgroundDC, 0, 0), 0xFFFFFFu);
}

TEST_F(Background, TexturesTileTheirBitmapOverBothCanvases) {
    Paint(BackgroundSand, 0);
    HBITMAP sand = LoadBitmapW(m_resources.Handle(), MAKEINTRESOURCEW(IDB_SAND));
    HDC sandDC = CreateCompatibleDC(m_windowDC);
    HGDIOBJ old = SelectObject(sandDC, sand);
    // The pattern repeats every 40 x 36 pixels from the canvas origin, to its far corner.
    for (POINT p : {POINT{0, 0}, POINT{13, 7}, POINT{39, 35}, POINT{40, 36}, POINT{541, 431},
                    POINT{517, 250}}) {
        EXPECT_EQ(At(p.x, p.y), Nearest(GetPixel(sandDC, p.x % 40, p.y % 36))) << p.x << "," << p.y;
        if (p.x < 100 && p.y < 80) {
            EXPECT_EQ(GetPixel(m_canvas.m_thumbBackgroundDC, p.x, p.y), At(p.x, p.y));
        }
    }
    SelectObject(sandDC, old);
    DeleteDC(sandDC);
    DeleteObject(sand);
}

TEST_F(Background, TurningATextureRepaintsNothing) {
    Paint(BackgroundSand, 0);
    HBRUSH brush = m_canvas.m_backgroundBrush;
    SetPixel(m_canvas.m_backgroundDC, 50, 50, kMarker);
    const COLORREF marker = At(50, 50);
    const size_t objects = hh::gdi::LiveObjectCount();
    Paint(BackgroundSand, 1);
    EXPECT_EQ(At(50, 50), marker);
    EXPECT_EQ(m_canvas.m_backgroundBrush, brush);
    EXPECT_EQ(m_canvas.m_lastLandscape, 0);
    EXPECT_EQ(m_canvas.m_textColor, 0x111111u);
    EXPECT_EQ(GetTextColor(m_canvas.m_chartDC), 0x111111u);
    EXPECT_EQ(hh::gdi::LiveObjectCount(), objects);
}

TEST_F(Background, TurningAGradientRepaintsItsStripTurned) {
    Paint(BackgroundBlue, 0);
    SetPixel(m_canvas.m_backgroundDC, 100, 100, kMarker);
    SetPixel(m_canvas.m_thumbBackgroundDC, 50, 40, kMarker);
    const size_t objects = hh::gdi::LiveObjectCount();
    Paint(BackgroundBlue, 1);
    EXPECT_EQ(m_canvas.m_lastLandscape, 1);
    EXPECT_EQ(At(100, 100), GetPixel(m_canvas.m_backgroundDC, 100, 0));
    EXPECT_EQ(GetPixel(m_canvas.m_thumbBackgroundDC, 50, 40),
              GetPixel(m_canvas.m_thumbBackgroundDC, 50, 0));
    // Landscape runs across: bright at the left, dark at the right.
    EXPECT_EQ(At(0, 10), Nearest(0xFF0000));
    EXPECT_EQ(At(229, 10), Nearest(0x040000));
    // The old brush went with the old strip.
    EXPECT_EQ(hh::gdi::LiveObjectCount(), objects);
}

TEST_F(Background, TheSameGradientIsStretchedAgainWithoutARebuild) {
    Paint(BackgroundGreen, 0);
    HBRUSH brush = m_canvas.m_backgroundBrush;
    SetPixel(m_canvas.m_thumbBackgroundDC, 50, 40, kMarker);
    const COLORREF thumbMarker = GetPixel(m_canvas.m_thumbBackgroundDC, 50, 40);
    SetPixel(m_canvas.m_backgroundDC, 100, 100, kMarker);
    // A larger zoom level: the cached strip now reaches the wider, taller canvas.
    m_model.m_nZoom = 3;
    m_model.ApplyZoomSize();
    const size_t objects = hh::gdi::LiveObjectCount();
    Paint(BackgroundGreen, 0);
    EXPECT_EQ(m_canvas.m_backgroundBrush, brush);
    EXPECT_EQ(GetPixel(m_canvas.m_thumbBackgroundDC, 50, 40), thumbMarker);
    EXPECT_EQ(At(100, 100), At(0, 100));
    EXPECT_EQ(At(539, 0), Nearest(0x000000));
    EXPECT_EQ(At(539, 382), Nearest(0x00FB00)); // G = 400 - 35 + 18 = 383 rows
    EXPECT_EQ(hh::gdi::LiveObjectCount(), objects);
    EXPECT_EQ(m_canvas.m_textColor, 0xFFFFFFu);
}

TEST_F(Background, TheFirstPaintAlwaysPaints) {
    // White is what a fresh model asks for; the cache starts empty, so it is painted.
    SetPixel(m_canvas.m_backgroundDC, 10, 10, kMarker);
    PaintBackground(m_model, m_canvas);
    EXPECT_EQ(At(10, 10), 0xFFFFFFu);
}

// A gradient stretched again to a shorter canvas leaves none of the taller one below it.
TEST_F(Background, AGradientRestretchedShorterLeavesNoRowsOfTheTallerOne) {
    m_model.m_nZoom = 3;
    m_model.ApplyZoomSize();
    Paint(BackgroundBlue, 0);
    m_model.m_nZoom = 0;
    m_model.ApplyZoomSize();
    Paint(BackgroundBlue, 0);
    const int g = 250 - 35 + 18;
    const COLORREF foot = At(120, g - 1);
    for (int y = g; y < kCanvasHeight; y += 7)
        EXPECT_EQ(At(300, y), foot) << y;
}

// Probes of every gradient in both orientations: the channel runs from black at the top of the
// portrait canvas to 251 (gray 197) at its foot over G = H - R + extra + 18 rows, and from 255
// (gray 200) at the left to 4 (gray 3) at column 229 in landscape. The portrait rows below G
// repeat the foot colour.
TEST_F(Background, GradientProbes) {
    struct Case {
        int kind;
        COLORREF unit; // the colour of channel value 1
        int portraitFoot, landscapeLeft, landscapeRight;
    } cases[] = {{BackgroundBlue, 0x010000, 251, 255, 4},
                 {BackgroundRed, 0x000001, 251, 255, 4},
                 {BackgroundGreen, 0x000100, 251, 255, 4},
                 {BackgroundGray, 0x010101, 197, 200, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Paint(BackgroundWhite, 0);
        m_model.m_backgroundExtra = 0;
        Paint(c.kind, 0);
        const int g = 250 - 35 + 18;
        EXPECT_EQ(At(0, 0), Nearest(0));
        EXPECT_EQ(At(240, 0), Nearest(0));
        EXPECT_EQ(At(120, g - 1), Nearest(c.unit * c.portraitFoot));
        // Below G the rows take the gradient's foot colour: nothing of the earlier paint stays.
        EXPECT_EQ(At(120, g), Nearest(c.unit * c.portraitFoot));
        EXPECT_EQ(At(541, 431), Nearest(c.unit * c.portraitFoot));
        EXPECT_EQ(At(241, 5), 0xFFFFFFu); // right of (int)(W + 1) as well
        // Rows follow the 80 steps: row y shows step y * 80 / G, one colour per row.
        COLORREF previous = At(10, 0);
        int changes = 0;
        for (int y = 1; y < g; ++y) {
            const COLORREF p = At(10, y);
            ASSERT_EQ(At(200, y), p) << y;
            changes += p != previous;
            previous = p;
        }
        EXPECT_GT(changes, 25);
        EXPECT_EQ(At(10, 117),
                  Nearest(c.unit * static_cast<int>(40 * (c.portraitFoot == 251 ? 3.1875 : 2.5))));

        // The scale bar's picture is 18 rows taller.
        Paint(BackgroundWhite, 0);
        m_model.m_backgroundExtra = 18;
        Paint(c.kind, 0);
        EXPECT_EQ(At(120, g + 18 - 1), Nearest(c.unit * c.portraitFoot));
        EXPECT_EQ(At(120, g + 18), Nearest(c.unit * c.portraitFoot));
        m_model.m_backgroundExtra = 0;

        Paint(BackgroundWhite, 1);
        Paint(c.kind, 1);
        EXPECT_EQ(At(0, 0), Nearest(c.unit * c.landscapeLeft));
        EXPECT_EQ(At(0, 320), Nearest(c.unit * c.landscapeLeft));
        EXPECT_EQ(At(229, 160), Nearest(c.unit * c.landscapeRight));
        EXPECT_EQ(At(230, 160), 0xFFFFFFu);
        EXPECT_EQ(At(100, 321), 0xFFFFFFu);
        for (int x = 0; x < 230; ++x)
            ASSERT_EQ(At(x, 0), At(x, 300)) << x;
    }
}

// The twelve backgrounds as the first paint of a chart visit leaves them on a 240 x 250
// portrait canvas at zoom level 0, down to the gradient's foot (233 rows), compared pixel for
// pixel with reviewed images. HANDHELD_UPDATE_GOLDEN=1 writes the images instead.
TEST_F(Background, TheTwelveBackgroundsMatchTheirReviewedImages) {
    const char* names[kBackgroundKindCount] = {
        "background_00_white",   "background_01_blue",  "background_02_red",
        "background_03_green",   "background_04_gray",  "background_05_bricks1",
        "background_06_sand",    "background_07_wood1", "background_08_wood2",
        "background_09_bricks2", "background_10_water", "background_11_black"};
    constexpr int width = 240, height = 233;
    for (int kind = 0; kind < kBackgroundKindCount; ++kind) {
        SCOPED_TRACE(names[kind]);
        ChartCanvas canvas;
        ASSERT_TRUE(canvas.Create(m_windowDC, m_resources.Handle()));
        m_model.m_background = static_cast<BackgroundKind>(kind);
        m_model.m_bLandscape = 0;
        PaintBackground(m_model, canvas);
        std::vector<uint8_t> rgb;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const COLORREF p = GetPixel(canvas.m_backgroundDC, x, y);
                rgb.push_back(GetRValue(p));
                rgb.push_back(GetGValue(p));
                rgb.push_back(GetBValue(p));
            }
        hh::test::ExpectMatchesGolden("chart/" + std::string(names[kind]) + ".png", width, height,
                                      rgb);
    }
}

} // namespace
} // namespace chart::test
