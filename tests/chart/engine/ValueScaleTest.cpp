#include "tests/chart/engine/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace chart::test {
namespace {

struct AxisCase {
    const char* name;
    ChartType type;
    int series;
    int categories;
    std::vector<double> values;
    bool userScale;
    double userMin, userMax;
    double unit, step, stepsAbove, stepsBelow;
    double axisTop, axisBottom;
};

class AxisTest : public RenderTest {};

TEST_F(AxisTest, ScaleStepsAndAxisLimitsAfterARender) {
    const AxisCase cases[] = {
        {"all zero", Bars2D, 1, 3, {0, 0, 0}, false, 0, 0, 10, 3, 4, 0, 1.2, 0},
        {"0 to 100", Bars2D, 1, 2, {0, 100}, false, 0, 0, 1, 20, 5, 0, 100, 0},
        {"0 to 97", Bars3D, 1, 2, {0, 97}, false, 0, 0, 1, 20, 5, 0, 100, 0},
        {"0 to 7.5", Bars2D, 1, 2, {0, 7.5}, false, 0, 0, 10, 20, 4, 0, 8, 0},
        {"sample",
         Bars3D,
         3,
         3,
         {10, 100, 7, -5, 8, -9, 1, 1, 1},
         false,
         0,
         0,
         1,
         30,
         4,
         1,
         120,
         -30},
        {"negative only", Bars2D, 1, 2, {-5, -50}, false, 0, 0, 1, 20, 1, 3, 20, -60},
        {"small values", Bars2D, 1, 2, {0.04, 0.01}, false, 0, 0, 1000, 9, 5, 0, 0.045, 0},
        {"stacked 5 and -3", PileBars2D, 2, 1, {5, -3}, false, 0, 0, 1, 2, 3, 2, 6, -4},
        {"stacked sums", PileBars3D, 2, 2, {40, 30, 50, -10}, false, 0, 0, 1, 20, 5, 1, 100, -20},
        {"user 10 to 20", Bars2D, 1, 3, {15, 5, 25}, true, 10, 20, 1, 2, 10, -5, 20, 10},
        {"user -20 to -10", Bars3D, 1, 2, {-15, 3}, true, -20, -10, 1, 2, -5, 10, -10, -20},
        {"user -5 to 10", Bars2D, 1, 2, {4, -2}, true, -5, 10, 1, 3, 10.0 / 3, 5.0 / 3, 10, -5},
        {"stacked user 0 to 50", PileBars2D, 2, 1, {10, 20}, true, 0, 50, 1, 10, 5, 0, 50, 0},
        // Equal limits leave no range: the axis runs one unit above the bottom limit.
        {"user 5 to 5", Bars2D, 1, 2, {5, 5}, true, 5, 5, 10, 3, 20, -50.0 / 3, 6, 5},
        {"user 0 to 0", PileBars3D, 1, 2, {0, 0}, true, 0, 0, 10, 3, 10.0 / 3, 0, 1, 0},
        // Reversed limits are handled like equal ones.
        {"user 20 to 10", Bars2D, 1, 2, {15, 15}, true, 20, 10, 10, 3, 70, -200.0 / 3, 21, 20},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_model.m_chartType = c.type;
        m_model.m_bUserScale = 0;
        SetValues(c.series, c.categories, c.values);
        if (c.userScale)
            UseUserScale(c.userMin, c.userMax);
        const RenderScale scale = Render();
        EXPECT_DOUBLE_EQ(scale.unit, c.unit);
        EXPECT_DOUBLE_EQ(scale.step, c.step);
        EXPECT_DOUBLE_EQ(scale.stepsAbove, c.stepsAbove);
        EXPECT_DOUBLE_EQ(scale.stepsBelow, c.stepsBelow);
        EXPECT_DOUBLE_EQ(m_model.m_valueMax, c.axisTop);
        EXPECT_DOUBLE_EQ(m_model.m_valueMin, c.axisBottom);
        EXPECT_TRUE(std::isfinite(m_model.m_baselineOffset));
        EXPECT_TRUE(std::isfinite(m_model.m_barWidth));
    }
}

TEST_F(AxisTest, TheNextRenderStartsFromTheDataAgain) {
    m_model.m_chartType = Bars2D;
    SetValues(1, 2, {0, 97});
    Render();
    EXPECT_DOUBLE_EQ(m_model.m_valueMax, 100);
    SetValues(1, 2, {0, 7.5});
    Render();
    EXPECT_DOUBLE_EQ(m_model.m_valueMax, 8);
}

TEST_F(AxisTest, ValueRangeOfTheStackedTypesSumsEachCategory) {
    m_model.m_chartType = PileBars3D;
    SetValues(2, 1, {5, -3});
    ComputeValueRange(m_model);
    EXPECT_DOUBLE_EQ(m_model.m_valueMax, 5);
    EXPECT_DOUBLE_EQ(m_model.m_valueMin, -3);
    // Series 0 of a Scatter chart holds the X values and does not count.
    m_model.m_chartType = Scatter;
    SetValues(2, 2, {500, -400, 3, 4});
    ComputeValueRange(m_model);
    EXPECT_DOUBLE_EQ(m_model.m_valueMax, 4);
    EXPECT_DOUBLE_EQ(m_model.m_valueMin, 0);
}

TEST_F(AxisTest, ValuesAsLargeOrSmallAsTheLoaderPassesKeepEveryScaleFinite) {
    const double big = kLargestChartValue;
    struct {
        const char* what;
        int series, categories;
        std::vector<double> values;
    } cases[] = {
        {"both limits", 2, 2, {big, -big, 1, -1}},
        {"the top limit alone", 1, 2, {big, 0}},
        {"the smallest magnitudes", 1, 2, {5e-324, -5e-324}},
        {"a pile of the largest", 999, 1, std::vector<double>(999, big)},
    };
    for (const auto& c : cases)
        for (ChartType type : {Bars3D, Bars2D, PileBars3D, PileBars2D, Lines2D, Scatter}) {
            SCOPED_TRACE(testing::Message() << c.what << ", type " << type);
            m_model.m_chartType = type;
            SetValues(c.series, c.categories, c.values);
            const RenderScale scale = Render();
            for (double v : {scale.unit, scale.step, scale.stepsAbove, scale.stepsBelow,
                             m_model.m_valueMax, m_model.m_valueMin,
                             m_model.m_valueMax - m_model.m_valueMin, m_model.m_valueLabelWidth,
                             m_model.m_barWidth, m_model.m_baselineOffset, m_model.m_scatterXMax,
                             m_model.m_scatterXMin, m_model.m_scatterXMax - m_model.m_scatterXMin})
                EXPECT_TRUE(std::isfinite(v)) << v;
            // The axis holds every plotted value, so that nothing is drawn beyond the plot.
            EXPECT_GT(m_model.m_valueMax, m_model.m_valueMin);
            if (type != Scatter && !IsStackedType(type)) {
                for (double v : c.values) {
                    EXPECT_LE(v, m_model.m_valueMax);
                    EXPECT_GE(v, m_model.m_valueMin);
                }
            }
        }
}

TEST_F(AxisTest, ARenderRunsOnlyWhenAskedAndClearsTheRequest) {
    SetValues(1, 2, {0, 97});
    m_model.m_bRenderNeeded = 0;
    RenderChart(m_model, m_canvas);
    EXPECT_DOUBLE_EQ(m_model.m_valueMax, 100); // the start value, untouched
    m_model.m_bRenderNeeded = 1;
    RenderChart(m_model, m_canvas);
    EXPECT_EQ(m_model.m_bRenderNeeded, 0);
}

TEST_F(AxisTest, ThePriorityIsNormalAgainAfterEveryRender) {
    for (ChartType type : {Bars3D, Bars2D, PileBars3D, PileBars2D, Lines2D, Pie, Scatter}) {
        SCOPED_TRACE(static_cast<int>(type));
        ASSERT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST));
        m_model.m_chartType = type;
        Render();
        EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_NORMAL);
    }
}

TEST_F(AxisTest, TheBottomReserveIsRestoredAfterARender) {
    UseZoom(2);
    m_model.m_bottomReserve = 80;
    const RenderScale zoomed = Render();
    // While zoomed in the plot keeps 35 pixels below it.
    EXPECT_DOUBLE_EQ(zoomed.plotHeight, 350 - 32 - 35 - 10);
    EXPECT_DOUBLE_EQ(m_model.m_bottomReserve, 80);
    UseZoom(0);
    UseLandscape();
    m_model.m_bottomReserve = 35;
    const RenderScale turned = Render();
    EXPECT_DOUBLE_EQ(turned.plotHeight, 240 - 32 - 15 - 10);
    EXPECT_DOUBLE_EQ(m_model.m_bottomReserve, 35);
}

TEST_F(AxisTest, LabelMarginFollowsTheShownParts) {
    m_model.m_bShowAxisValues = 0;
    m_model.m_bShowAxisTitles = 0;
    m_model.m_axisTitleMargin = 0;
    Render();
    EXPECT_DOUBLE_EQ(m_model.m_valueLabelWidth, 0);
    m_model.m_bShowAxisTitles = 1;
    Render();
    EXPECT_DOUBLE_EQ(m_model.m_valueLabelWidth, 12);
    // With values shown the margin is the wider label's width (its NUL counted) less 17.
    m_model.m_bShowAxisValues = 1;
    m_model.m_bShowAxisTitles = 0;
    SetValues(1, 2, {0, 1234567});
    const RenderScale scale = Render();
    SIZE top{0, 0};
    const CString text = ValueLabelText(scale.stepsAbove * scale.step, 1);
    EXPECT_EQ(text, CString(u"1,500,000"));
    GetTextExtentExPointW(m_canvas.m_chartDC, text, text.GetLength() + 1, 0, nullptr, nullptr,
                          &top);
    EXPECT_DOUBLE_EQ(m_model.m_valueLabelWidth, top.cx - 17);
}

struct PlotCase {
    ChartType type;
    double categoryWidth;
    double barWidth;
    double baselineOffset;
};

TEST_F(AxisTest, PlotGeometryOfTheSampleChart) {
    // The sample: axis -30 to 120, so a fifth of the plot lies below zero; P = 173.
    for (ChartType type : {Bars3D, Bars2D, PileBars3D, PileBars2D}) {
        SCOPED_TRACE(static_cast<int>(type));
        m_model.m_chartType = type;
        const RenderScale scale = Render();
        const double l = m_model.m_valueLabelWidth;
        const double c =
            IsThreeDType(type) ? (240 - 4 - (8 + 13 + l)) / 3 : (240 - 4 - 8 - (l + 10)) / 3;
        EXPECT_DOUBLE_EQ(scale.plotHeight, 173);
        EXPECT_EQ(scale.depth, 8);
        EXPECT_DOUBLE_EQ(scale.categoryWidth, c);
        EXPECT_DOUBLE_EQ(m_model.m_barWidth, IsStackedType(type) ? c / 3 : c / 5);
        EXPECT_NEAR(m_model.m_baselineOffset, IsThreeDType(type) ? -0.2 * 173 : 1 - 0.2 * 173,
                    1e-9);
    }
}

TEST_F(AxisTest, BaselineUnderAUserScaleSitsAtTheFootOrTheTop) {
    struct Case {
        ChartType type;
        double bottom, top;
        double expected;
    } cases[] = {
        {Bars2D, 10, 20, 1},
        {Lines2D, 10, 20, 1},
        {Bars3D, 10, 20, 0},
        {Scatter, 10, 20, 0},
        {Bars2D, -20, -10, -173},
        {Bars3D, -20, -10, -173},
        {Bars2D, -10, 30, 1 - 0.25 * 173},
        // The piles measure from the true value 0, below the plot for a scale above zero,
        // and are cut at the plot floor.
        {PileBars2D, 10, 20, 173},
        {PileBars3D, -10, 30, -0.25 * 173},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        m_model.m_chartType = c.type;
        m_model.m_bUserScale = 0;
        SetValues(2, 2, {1, 15, 12, -15});
        UseUserScale(c.bottom, c.top);
        Render();
        EXPECT_NEAR(m_model.m_baselineOffset, c.expected, 1e-9);
    }
}

TEST(ScatterScale, NiceStepIsTheSmallestHalfDecadeMultipleNotBelow) {
    const double cases[][2] = {{1.75, 2},  {2.25, 2.5}, {3, 3},   {7, 7},
                               {7.2, 7.5}, {9.9, 10},   {10, 10}, {0.013, 0.015},
                               {123, 150}, {0.5, 0.5},  {0, 1},   {-4, 1}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(NiceStep(c[0]), c[1]) << c[0];
}

struct ScatterCase {
    std::vector<double> x;
    int forceZero;
    double xMin, xMax;
};

TEST(ScatterScale, XAxisLimits) {
    const ScatterCase cases[] = {
        {{2, 3, 9}, 0, 2, 10},
        {{2, 3, 9}, 1, 0, 10},
        {{-3, 9}, 1, -3, 9},
        {{-3, 9}, 0, -3, 9},
        {{0, 0, 0}, 1, 0, 1},
        {{0, 0, 0}, 0, 0, 1},
        {{-2, -7}, 1, -8, 0},
        {{-5, 0}, 1, -5, 0},
        {{-1, 100}, 1, -35, 105},
        {{-100, 1}, 1, -105, 35},
        {{0, 40}, 1, 0, 40},
        {{0, 0, 6}, 1, 0, 6},
        // Equal X values with zero not forced: one unit per interval.
        {{5, 5, 5}, 0, 5, 9},
    };
    for (const ScatterCase& c : cases) {
        ChartModel model;
        model.m_chartType = Scatter;
        model.m_nSeries = 2;
        model.m_nCategories = static_cast<int>(c.x.size());
        for (size_t i = 0; i < c.x.size(); ++i)
            model.SetValue(0, static_cast<int>(i), c.x[i]);
        model.m_bScatterForceZero = c.forceZero;
        ComputeScatterXScale(model);
        EXPECT_DOUBLE_EQ(model.m_scatterXMin, c.xMin) << c.x.front() << " " << c.forceZero;
        EXPECT_DOUBLE_EQ(model.m_scatterXMax, c.xMax) << c.x.front() << " " << c.forceZero;
    }
}

TEST(UserScale, ClampingTakesTheSavedValuesIntoTheLimits) {
    ChartModel model;
    model.m_nSeries = 1;
    model.m_nCategories = 5;
    const double saved[] = {5, 10, 15, 20, 25};
    for (int c = 0; c < 5; ++c) {
        model.m_savedValues[c] = saved[c];
        model.m_values[c] = -1;
    }
    model.m_userMin = 10;
    model.m_userMax = 20;
    ClampValuesToScale(model);
    const double expected[] = {10, 10, 15, 20, 20};
    for (int c = 0; c < 5; ++c)
        EXPECT_DOUBLE_EQ(model.GetValue(0, c), expected[c]) << c;
}

TEST(UserScale, PlottedValuesAreMeasuredFromTheScalesBaseline) {
    struct Case {
        double bottom, top, saved, plotted;
    } cases[] = {
        // A scale above zero measures from its bottom limit.
        {10, 20, 15, 5},
        {10, 20, 25, 10},
        {10, 20, 5, 0},
        {10, 20, -3, 0},
        // A scale below zero measures from its top limit.
        {-20, -10, -15, -5},
        {-20, -10, -25, -10},
        {-20, -10, -5, 0},
        {-20, -10, 3, 0},
        // A scale across zero keeps the values and stops them at the limits.
        {-5, 10, 4, 4},
        {-5, 10, 12, 10},
        {-5, 10, -2, -2},
        {-5, 10, -9, -5},
        // A scale starting at zero.
        {0, 10, 4, 4},
        {0, 10, -4, 0},
    };
    for (const Case& c : cases) {
        ChartModel model;
        model.m_chartType = Bars2D;
        model.m_nSeries = 1;
        model.m_nCategories = 1;
        model.m_savedValues[0] = c.saved;
        model.m_values[0] = 1000; // never read: each render starts from the saved value
        model.m_valueMin = c.bottom;
        model.m_valueMax = c.top;
        RederiveUserScaleValues(model);
        EXPECT_DOUBLE_EQ(model.GetValue(0, 0), c.plotted)
            << c.bottom << ".." << c.top << " saved " << c.saved;
    }
}

TEST_F(AxisTest, UnderAUserScaleARenderPlotsTheRederivedValues) {
    m_model.m_chartType = Bars2D;
    SetValues(1, 3, {15, 5, 25});
    UseUserScale(10, 20);
    Render();
    EXPECT_DOUBLE_EQ(m_model.GetValue(0, 0), 5);
    EXPECT_DOUBLE_EQ(m_model.GetValue(0, 1), 0);
    EXPECT_DOUBLE_EQ(m_model.GetValue(0, 2), 10);
    // Rendering again derives them from the saved values, not from the last result.
    Render();
    EXPECT_DOUBLE_EQ(m_model.GetValue(0, 0), 5);
    // The stacked types keep the clamped values: they draw from the saved ones.
    m_model.m_chartType = PileBars2D;
    ClampValuesToScale(m_model);
    Render();
    EXPECT_DOUBLE_EQ(m_model.GetValue(0, 0), 15);
}

} // namespace
} // namespace chart::test
