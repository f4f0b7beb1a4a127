// The sample chart as each bar type draws it, compared pixel for pixel with reviewed images
// under tests/golden/chart/. HANDHELD_UPDATE_GOLDEN=1 writes the images instead, to be looked
// at before they are committed.
#include "tests/chart/engine/RenderTestSupport.h"

#include "chart/engine/ZoomNavigator.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace chart::test {
namespace {

enum class View { Portrait, Landscape };
// The sample chart, a pie of zeros, scatter points whose X values are not in order,
// scatter points whose X values lie inside the user scale (which clamps them as well), or the
// largest matrix, of values of both signs, whose bars are a pixel wide and overlap.
enum class Data { Sample, Zeros, UnsortedX, CrossingScale, Full };

struct GoldenCase {
    const char* name;
    ChartType type;
    int zoom;
    View view;
    BackgroundKind background;
    bool userScale;
    Data data = Data::Sample;
    double tilt = 0;
};

constexpr GoldenCase kCases[] = {
    {"bars3d_zoom0", Bars3D, 0, View::Portrait, BackgroundWhite, false},
    {"bars3d_zoom3", Bars3D, 3, View::Portrait, BackgroundWhite, false},
    {"bars3d_landscape", Bars3D, 0, View::Landscape, BackgroundWhite, false},
    {"bars3d_blue", Bars3D, 0, View::Portrait, BackgroundBlue, false},
    {"bars3d_blue_landscape", Bars3D, 0, View::Landscape, BackgroundBlue, false},
    {"bars3d_scale10to20", Bars3D, 0, View::Portrait, BackgroundWhite, true},
    {"bars3d_full_zoom3", Bars3D, 3, View::Portrait, BackgroundWhite, false, Data::Full},
    {"bars3d_full_landscape", Bars3D, 0, View::Landscape, BackgroundWhite, false, Data::Full},
    {"bars2d_zoom0", Bars2D, 0, View::Portrait, BackgroundWhite, false},
    {"bars2d_zoom3", Bars2D, 3, View::Portrait, BackgroundWhite, false},
    {"bars2d_landscape", Bars2D, 0, View::Landscape, BackgroundWhite, false},
    {"bars2d_wood1", Bars2D, 0, View::Portrait, BackgroundWood1, false},
    {"bars2d_scale10to20", Bars2D, 0, View::Portrait, BackgroundWhite, true},
    {"pilebars3d_zoom0", PileBars3D, 0, View::Portrait, BackgroundWhite, false},
    {"pilebars3d_zoom3", PileBars3D, 3, View::Portrait, BackgroundWhite, false},
    {"pilebars3d_landscape", PileBars3D, 0, View::Landscape, BackgroundWhite, false},
    {"pilebars3d_black", PileBars3D, 0, View::Portrait, BackgroundBlack, false},
    {"pilebars3d_scale10to20", PileBars3D, 0, View::Portrait, BackgroundWhite, true},
    {"pilebars3d_full_zoom3", PileBars3D, 3, View::Portrait, BackgroundWhite, false, Data::Full},
    {"pilebars2d_zoom0", PileBars2D, 0, View::Portrait, BackgroundWhite, false},
    {"pilebars2d_zoom3", PileBars2D, 3, View::Portrait, BackgroundWhite, false},
    {"pilebars2d_landscape", PileBars2D, 0, View::Landscape, BackgroundWhite, false},
    {"pilebars2d_gray", PileBars2D, 0, View::Portrait, BackgroundGray, false},
    {"pilebars2d_scale10to20", PileBars2D, 0, View::Portrait, BackgroundWhite, true},
    {"lines2d_zoom0", Lines2D, 0, View::Portrait, BackgroundWhite, false},
    {"lines2d_zoom3", Lines2D, 3, View::Portrait, BackgroundWhite, false},
    {"lines2d_landscape", Lines2D, 0, View::Landscape, BackgroundWhite, false},
    {"lines2d_black", Lines2D, 0, View::Portrait, BackgroundBlack, false},
    {"lines2d_scale10to20", Lines2D, 0, View::Portrait, BackgroundWhite, true},
    {"lines3d_zoom0", Lines3D, 0, View::Portrait, BackgroundWhite, false},
    {"lines3d_zoom3", Lines3D, 3, View::Portrait, BackgroundWhite, false},
    {"lines3d_landscape", Lines3D, 0, View::Landscape, BackgroundWhite, false},
    {"lines3d_gray", Lines3D, 0, View::Portrait, BackgroundGray, false},
    {"lines3d_scale10to20", Lines3D, 0, View::Portrait, BackgroundWhite, true},
    {"scatter_zoom0", Scatter, 0, View::Portrait, BackgroundWhite, false},
    {"scatter_zoom3", Scatter, 3, View::Portrait, BackgroundWhite, false},
    {"scatter_landscape", Scatter, 0, View::Landscape, BackgroundWhite, false},
    {"scatter_wood2", Scatter, 0, View::Portrait, BackgroundWood2, false},
    {"scatter_scale10to20", Scatter, 0, View::Portrait, BackgroundWhite, true, Data::CrossingScale},
    {"scatter_unsorted_x", Scatter, 0, View::Portrait, BackgroundWhite, false, Data::UnsortedX},
    {"pie_zoom0", Pie, 0, View::Portrait, BackgroundWhite, false},
    {"pie_zoom3", Pie, 3, View::Portrait, BackgroundWhite, false},
    {"pie_landscape", Pie, 0, View::Landscape, BackgroundWhite, false},
    {"pie_black", Pie, 0, View::Portrait, BackgroundBlack, false},
    {"pie_tilt40", Pie, 0, View::Portrait, BackgroundWhite, false, Data::Sample, 40},
    {"pie_empty", Pie, 0, View::Portrait, BackgroundWhite, false, Data::Zeros},
};

class RenderGolden : public RenderTest {
protected:
    // 27 series of 37 categories, every magnitude up to a few hundred.
    void SetFullMatrix() {
        SetValues(27, 37, {});
        for (int s = 0; s < 27; ++s)
            for (int c = 0; c < 37; ++c)
                m_model.SetValue(s, c, std::fmod(s * 37.0 + c * 11.0, 300.0) - 60.0);
    }
    // The used part of the canvas: the zoom level's canvas, or the turned screen.
    std::vector<uint8_t> UsedPixels(int& width, int& height) const {
        width = m_model.m_bLandscape ? 240 : static_cast<int>(m_model.m_chartWidth);
        height = m_model.m_bLandscape ? 320 : static_cast<int>(m_model.m_chartHeight);
        return PixelsOf(m_canvas.m_chartDC, width, height);
    }
};

TEST_F(RenderGolden, TheSampleChartMatchesItsReviewedImages) {
    for (const GoldenCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each chart starts from a fresh canvas, as a chart visit does.
        m_canvas.Release();
        ASSERT_TRUE(m_canvas.Create(m_windowDC, m_resources.Handle()));
        m_model = ChartModel();
        m_model.m_chartType = c.type;
        m_model.m_background = c.background;
        m_model.m_pieTilt = c.tilt;
        if (c.data == Data::Zeros)
            SetValues(3, 3, {});
        if (c.data == Data::UnsortedX)
            SetValues(3, 6, {5, 1, 4, 2, 6, 3, 10, 40, 25, 35, 60, 20, -5, 15, 30, 0, 45, 5});
        if (c.data == Data::CrossingScale)
            SetValues(3, 6, {12, 18, 11, 15, 20, 14, 5, 25, 15, 12, 30, 8, 14, 16, 22, 9, 18, 13});
        if (c.data == Data::Full)
            SetFullMatrix();
        if (c.view == View::Landscape)
            UseLandscape();
        else
            UseZoom(c.zoom);
        if (c.userScale)
            UseUserScale(10, 20);
        Render();
        int width = 0, height = 0;
        const std::vector<uint8_t> rgb = UsedPixels(width, height);
        hh::test::ExpectMatchesGolden("chart/" + std::string(c.name) + ".png", width, height, rgb);
    }
}

TEST_F(RenderGolden, NavigatorImagesAndTheExportMatchTheirReviewedImages) {
    CZoomNavigator navigator;
    ASSERT_TRUE(navigator.CreateEx(0, WC_STATIC, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 106, 85,
                                   nullptr, nullptr));
    struct NavigatorCase {
        const char* name;
        ChartType type;
        int zoom;
    } cases[] = {{"navigator_bars3d_zoom2", Bars3D, 2}, {"navigator_pie", Pie, 0}};
    for (const NavigatorCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_canvas.Release();
        ASSERT_TRUE(m_canvas.Create(m_windowDC, m_resources.Handle()));
        m_canvas.m_pZoomNavigator = &navigator;
        m_model = ChartModel();
        m_model.m_chartType = c.type;
        UseZoom(c.zoom);
        Render();
        hh::test::ExpectMatchesGolden(
            "chart/" + std::string(c.name) + ".png", kThumbBackgroundWidth, kThumbBackgroundHeight,
            PixelsOf(m_canvas.m_thumbDC, kThumbBackgroundWidth, kThumbBackgroundHeight));
    }
    m_canvas.m_pZoomNavigator = nullptr;
    navigator.DestroyWindow();

    m_model = ChartModel();
    m_model.m_strTitle = u"Sample Chart";
    Render();
    HBITMAP bitmap = RenderExportBitmap(m_model, m_canvas);
    ASSERT_NE(bitmap, nullptr);
    HDC dc = CreateCompatibleDC(m_canvas.m_chartDC);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    hh::test::ExpectMatchesGolden("chart/export_default.png", 241, 261, PixelsOf(dc, 241, 261));
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

} // namespace
} // namespace chart::test
