// The pie: slice angles, labels, wall, "Empty Pie", the tilt slider's range and what the tap
// handling reads, checked on the pixels of the chart canvas.
#include "tests/chart/engine/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace chart::test {
namespace {

constexpr UINT kTrackbarSetRange = WM_USER + 6;

// A stand-in for the tilt slider: it records the range it is given.
struct SliderRecord {
    LPARAM range = -1;
    int rangeMessages = 0;
};
SliderRecord theSlider;

LRESULT CALLBACK SliderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kTrackbarSetRange) {
        theSlider.range = lParam;
        ++theSlider.rangeMessages;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class PieTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        m_model.m_chartType = Pie;
    }
    COLORREF White() const { return GetNearestColor(m_canvas.m_chartDC, 0xFFFFFF); }
    // White pixels within `reach` of a point.
    int WhiteNear(double x, double y, int reach) const {
        int ink = 0;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                ink += Pixel(static_cast<int>(x) + dx, static_cast<int>(y) + dy) == White();
        return ink;
    }
    // The middle of the label of a slice whose middle angle is `degrees`.
    POINT LabelCentre(double degrees) const {
        const double r = (m_model.m_chartWidth - 10) / 2 * 0.75;
        const double t = degrees * m_model.m_pi / 180;
        return POINT{
            static_cast<int>(m_model.m_pieCenterX + r * std::cos(t)),
            static_cast<int>(m_model.m_pieCenterY - r * m_model.m_pieYScale * std::sin(t))};
    }
};

TEST_F(PieTest, TheLayoutOfAnUntiltedPieAtZoomZero) {
    const PieLayout pie = ComputePieLayout(m_model);
    EXPECT_DOUBLE_EQ(pie.height, 215);
    EXPECT_EQ(pie.top.left, 5);
    EXPECT_EQ(pie.top.top, 30);
    EXPECT_EQ(pie.top.right, 235);
    EXPECT_EQ(pie.top.bottom, 185);
    EXPECT_DOUBLE_EQ(pie.yScale, 155.0 / 230);
    SetValues(1, 1, {5});
    Render();
    EXPECT_DOUBLE_EQ(m_model.m_pieYScale, 155.0 / 230);
    EXPECT_DOUBLE_EQ(m_model.m_pieCenterX, 120);
    EXPECT_DOUBLE_EQ(m_model.m_pieCenterY, 107.5);
    // The top face reaches the ellipse's edges and no further.
    const COLORREF top = m_canvas.m_sideColor[0];
    EXPECT_EQ(Pixel(6, 107), top);
    EXPECT_EQ(Pixel(233, 107), top);
    EXPECT_EQ(Pixel(120, 31), top);
    EXPECT_NE(Pixel(120, 28), top);
    EXPECT_NE(Pixel(3, 107), top);
}

TEST_F(PieTest, SlicesOneOneTwoGiveQuarterQuarterHalf) {
    for (bool negative : {false, true}) {
        SCOPED_TRACE(negative);
        // Negative values count by their size.
        SetValues(1, 3, negative ? std::vector<double>{-1, 1, -2} : std::vector<double>{1, 1, 2});
        m_model.m_bRenderNeeded = 1;
        Render();
        EXPECT_DOUBLE_EQ(m_model.m_pieTotal, 4);
        EXPECT_DOUBLE_EQ(m_model.m_pieSliceCount, 3);
        const double angles[4] = {0, 90, 180, 360};
        for (int j = 0; j < 4; ++j)
            EXPECT_DOUBLE_EQ(m_model.m_savedValues[j], angles[j]) << j;
        // Each label in white on the middle of its slice.
        for (double mid : {45.0, 135.0, 270.0}) {
            const POINT c = LabelCentre(mid);
            EXPECT_GT(WhiteNear(c.x, c.y, 5), 5) << mid;
        }
        // The visible wall is the last slice's front colour across the whole width.
        const COLORREF wall = m_canvas.m_frontColor[2];
        EXPECT_EQ(Pixel(30, 165), wall);
        EXPECT_EQ(Pixel(120, 193), wall);
        EXPECT_EQ(Pixel(210, 165), wall);
        // The top faces in the slices' side colours.
        EXPECT_EQ(Pixel(150, 80), m_canvas.m_sideColor[0]);
        EXPECT_EQ(Pixel(90, 80), m_canvas.m_sideColor[1]);
        EXPECT_EQ(Pixel(120, 150), m_canvas.m_sideColor[2]);
    }
}

TEST_F(PieTest, OneCategoryIsLabelledAtTheCentre) {
    SetValues(1, 1, {7});
    Render();
    EXPECT_DOUBLE_EQ(m_model.m_savedValues[1], 360);
    EXPECT_GT(WhiteNear(120, 107, 6), 10);
    // Nowhere else on the pie.
    EXPECT_EQ(WhiteNear(60, 107, 8), 0);
    EXPECT_EQ(WhiteNear(180, 107, 8), 0);
}

TEST_F(PieTest, AZeroTotalShowsEmptyPieAndNoPercentage) {
    for (int values : {1, 0}) {
        SCOPED_TRACE(values);
        m_model.m_bShowAxisValues = values;
        SetValues(1, 3, {0, 0, 0});
        Render();
        EXPECT_DOUBLE_EQ(m_model.m_pieTotal, 0);
        EXPECT_DOUBLE_EQ(m_model.m_savedValues[3], 0);
        // "Empty Pie" in white across the centre, on the black top of a grey pie.
        EXPECT_GT(WhiteNear(120, 107, 8), 10);
        EXPECT_EQ(Pixel(60, 107), GetNearestColor(m_canvas.m_chartDC, 0x000000));
        EXPECT_EQ(Pixel(120, 193), GetNearestColor(m_canvas.m_chartDC, 0x888888));
        // Where the labels of three equal slices would go there is none.
        EXPECT_EQ(WhiteNear(LabelCentre(60).x, LabelCentre(60).y, 8), 0);
    }
}

TEST_F(PieTest, AThinShareGetsALabelButNoSlice) {
    // 1 in 10,000,001 is 0.000036 degrees: no slice, but its label at the 360 side.
    SetValues(1, 2, {10000000, 1});
    Render();
    int thin = 0;
    for (int y = 30; y < 185; ++y)
        for (int x = 5; x < 235; ++x)
            thin += Pixel(x, y) == m_canvas.m_sideColor[1];
    EXPECT_EQ(thin, 0);
    const POINT c = LabelCentre(360);
    EXPECT_GT(WhiteNear(c.x, c.y, 5), 5);
}

TEST_F(PieTest, APieDropsTheUserScaleAndSetsTheTiltSlider) {
    WNDCLASSW type{};
    type.lpfnWndProc = SliderProc;
    type.lpszClassName = u"PieTestSlider";
    RegisterClassW(&type);
    HWND slider = CreateWindowExW(0, u"PieTestSlider", nullptr, WS_POPUP, 0, 0, 10, 10, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(slider, nullptr);
    m_canvas.m_hTiltSlider = slider;
    theSlider = SliderRecord{};
    UseUserScale(0, 5);
    Render();
    EXPECT_EQ(m_model.m_bUserScale, 0);
    EXPECT_EQ(theSlider.rangeMessages, 1);
    EXPECT_EQ(LOWORD(theSlider.range), 0);
    EXPECT_EQ(HIWORD(theSlider.range), 77);
    EXPECT_TRUE(IsWindowVisible(slider));
    // The landscape pie takes the whole height and has no slider.
    UseLandscape();
    Render();
    EXPECT_FALSE(IsWindowVisible(slider));
    EXPECT_EQ(HIWORD(theSlider.range), 90);
    EXPECT_DOUBLE_EQ(m_model.m_bottomReserve, 15) << "the reserve is back after the render";
    m_canvas.m_hTiltSlider = nullptr;
    DestroyWindow(slider);
}

} // namespace
} // namespace chart::test
