// The user scale: the limits of the marker positions, the rounding of the upper limit, the
// clamped values, and the picture of the chart that the scale bar shows.
#include "tests/chart/engine/RenderTestSupport.h"

#include "chart/engine/UserScale.h"

#include <gtest/gtest.h>

namespace chart::test {
namespace {

using UserScaleTest = RenderTest;

TEST_F(UserScaleTest, MarkersAtBothEndsDropTheUserScale) {
    SetValues(3, 3, {10, 100, 7, -5, 8, -9, 1, 1, 1});
    UseUserScale(0, 50);
    Render();
    EXPECT_EQ(ApplyUserScale(m_model, {kScaleTopMost, kScaleBottomMost}), kToolButtonsNormal);
    EXPECT_EQ(m_model.m_bUserScale, 0);
    EXPECT_EQ(m_model.m_scaleBottomPos, kScaleBottomMost);
}

TEST_F(UserScaleTest, TheMarkersGiveTheLimitsAndTheValuesAreClamped) {
    SetValues(2, 2, {0, 50, 30, 10});
    m_model.m_valueMax = 50;
    m_model.m_valueMin = 0;
    EXPECT_EQ(ApplyUserScale(m_model, {143, 236}), kToolButtonsScaled);
    EXPECT_EQ(m_model.m_bUserScale, 1);
    EXPECT_EQ(m_model.m_scaleBottomPos, 235);
    EXPECT_DOUBLE_EQ(m_model.m_userMax, 25);
    EXPECT_NEAR(m_model.m_userMin, 50 - 185 * 50 / 186.0, 1e-12);
    EXPECT_NEAR(m_model.m_userMin, 0.27, 0.005);
    EXPECT_DOUBLE_EQ(m_model.GetValue(0, 0), m_model.m_userMin);
    EXPECT_DOUBLE_EQ(m_model.GetValue(0, 1), 25);
    EXPECT_DOUBLE_EQ(m_model.GetValue(1, 1), 10);
    EXPECT_DOUBLE_EQ(m_model.GetSavedValue(0, 1), 50);
}

TEST_F(UserScaleTest, ScatterKeepsItsXValues) {
    SetValues(2, 2, {-100, 200, 0, 50});
    m_model.m_chartType = Scatter;
    m_model.m_valueMax = 50;
    m_model.m_valueMin = 0;
    ApplyUserScale(m_model, {143, 200});
    EXPECT_DOUBLE_EQ(m_model.GetValue(0, 0), -100);
    EXPECT_DOUBLE_EQ(m_model.GetValue(0, 1), 200);
    EXPECT_DOUBLE_EQ(m_model.GetValue(1, 1), 25);
}

TEST(UserMaxRounding, RoundsDownByTheSizeOfTheRange) {
    const struct {
        double range, u, expected;
    } cases[] = {
        {10, 25.678, 25.678},
        {1000, 1.23456, 1.23456},
        {9.9, 1.23456, 1.23},
        {1.5, -1.23456, -1.24},
        {1, 0.123456, 0.123},
        {0.2, 0.123456, 0.123},
        // Up to 0.1 the factor of the row above stays.
        {0.1, 0.0123456, 0.012},
        {0.02, 0.0123456, 0.012},
        {0.01, 0.00123456, 0.0012},
        {0.001, 0.000123456, 0.00012},
        {0.0001, 0.0000123456, 0.000012},
        {0.00001, 0.00000123456, 0.0000012},
        // No row for ranges of at most 1e-06: the limit stays unrounded.
        {1e-06, 0.00000123456, 0.00000123456},
        {1e-09, 5.5, 5.5},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(RoundUserMax(c.u, c.range), c.expected, 1e-15 + 1e-12 * std::abs(c.expected))
            << c.range << " " << c.u;
    // The factor just below 100000 moves an exact multiple down one step.
    EXPECT_DOUBLE_EQ(RoundUserMax(0.00012, 0.001), 0.00011);
}

TEST_F(UserScaleTest, ATinyRangeSetsTheUnroundedLimit) {
    SetValues(1, 2, {5, 5.0000005});
    m_model.m_userMax = 123;
    m_model.m_valueMax = 5.0000005;
    m_model.m_valueMin = 5;
    ApplyUserScale(m_model, {60, 200});
    EXPECT_DOUBLE_EQ(m_model.m_userMax, ScaleLimit(m_model, 60));
}

TEST_F(UserScaleTest, TheScaleImageIsDrawnAtTheBaseViewAndTheViewPutBack) {
    SetValues(3, 3, {10, 100, 7, -5, 8, -9, 1, 1, 1});
    UseZoom(2);
    m_model.m_scrollX = -40;
    m_model.m_scrollY = -20;
    m_model.m_bShowAxisTitles = 1;
    m_model.m_axisTitleMargin = 10;
    UseUserScale(0, 50);
    m_model.m_scaleTopPos = 80;
    m_model.m_scaleBottomPos = 199;
    HBRUSH clear = CreateSolidBrush(0x00FF00FF);
    RECT all{0, 0, 250, 300};
    FillRect(m_canvas.m_scaleImageDC, &all, clear);
    DeleteObject(clear);

    const ScaleMarkers markers = DrawScaleImage(m_model, m_canvas);
    EXPECT_EQ(markers.top, 80);
    EXPECT_EQ(markers.bottom, 200);
    EXPECT_EQ(m_model.m_nZoom, 2);
    EXPECT_EQ(m_model.m_chartWidth, 440);
    EXPECT_EQ(m_model.m_chartHeight, 350);
    EXPECT_EQ(m_model.m_scrollX, -40);
    EXPECT_EQ(m_model.m_scrollY, -20);
    EXPECT_EQ(m_model.m_bShowAxisTitles, 1);
    EXPECT_EQ(m_model.m_axisTitleMargin, 10);
    EXPECT_EQ(m_model.m_backgroundExtra, 0);
    EXPECT_EQ(m_model.m_bUserScale, 0);
    EXPECT_EQ(m_model.GetValue(0, 1), 100);
    EXPECT_EQ(m_model.m_bRenderNeeded, 0);
    // The picture fills the image below its first row; the value axis of the full range
    // reaches 100 at the zoomed drawing too.
    const COLORREF untouched = GetNearestColor(m_canvas.m_scaleImageDC, 0x00FF00FF);
    EXPECT_NE(GetPixel(m_canvas.m_scaleImageDC, 120, 1), untouched);
    EXPECT_NE(GetPixel(m_canvas.m_scaleImageDC, 239, 299), untouched);
    EXPECT_GE(m_model.m_valueMax, 100);

    // Without a user scale the bar opens with its markers at both ends.
    EXPECT_EQ(DrawScaleImage(m_model, m_canvas).top, kScaleTopMost);
    EXPECT_EQ(m_model.m_scaleBottomPos, kScaleBottomMost);
}

} // namespace
} // namespace chart::test
