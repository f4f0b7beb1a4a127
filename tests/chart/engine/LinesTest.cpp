// Lines and Scatter: the cutting rules at the limits of a user scale, the markers and cubes,
// and where Scatter puts its points, checked on the pixels of the chart canvas.
#include "tests/chart/engine/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace chart::test {
namespace {

// Calls CutSegment directly with a table of numbers, then renders small charts and compares single
// pixels with the colours of the series. The pixel tests set a chart type and values in m_model,
// call Render, and pass the scale it returns to LinePoint or ValueY, which work out independently
// where a point should lie. Both helpers also read model fields such as the bar width, so they
// belong after the render and not before it. A check on a neighbouring pixel often follows, to
// show that a shape ends where it should.
TEST(CutSegment, FollowsTheRulesAtBothLimits) {
    // A user scale from 10 to 20 and segments 100 pixels wide.
    struct Case {
        const char* what;
        double a, b;
        // Pixels cut from the segment's two ends. From 25 to 15 the line meets the top, 20, after
        // (25 - 20) / (25 - 15) = half its way, so 50 of the 100 pixels go. From 30 to 0 it is (30
        // - 20) / 30, a third of the way.
        double start, end;
        SegmentKind kind;
        bool marker;
    } cases[] = {
        {"inside", 12, 18, 0, 0, SegmentWhole, true},
        {"entering from above", 25, 15, 50, 0, SegmentEntering, false},
        {"entering from below", 5, 15, 50, 0, SegmentEntering, false},
        {"leaving above", 15, 25, 0, 50, SegmentLeaving, true},
        {"leaving below", 15, 5, 0, 50, SegmentLeaving, true},
        {"crossing both downwards: cut at its start only", 30, 0, 100.0 / 3, 0, SegmentEntering,
         false},
        {"crossing both upwards: cut at its start only", 0, 30, 100.0 / 3, 0, SegmentEntering,
         false},
        {"wholly above", 25, 30, 0, 0, SegmentBeyond, false},
        {"wholly below", 0, 5, 0, 0, SegmentBeyond, false},
        {"a value equal to the top is beyond it", 20, 15, 0, 0, SegmentEntering, false},
        {"a value equal to the bottom is beyond it", 10, 10, 0, 0, SegmentBeyond, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The top of the scale is passed before the bottom.
        const SegmentCut cut = CutSegment(c.a, c.b, 20, 10, 100);
        EXPECT_NEAR(cut.startOffset, c.start, 1e-9);
        EXPECT_NEAR(cut.endOffset, c.end, 1e-9);
        EXPECT_EQ(cut.kind, c.kind);
        // The marker belongs to the segment's first value: the kinds that start inside the scale
        // have one, even if the line then leaves it, and those that start on or beyond a limit
        // have none.
        EXPECT_EQ(HasMarker(cut.kind), c.marker);
    }
}

class LinesTest : public RenderTest {
protected:
    COLORREF Front(int slot) const { return m_canvas.m_frontColor[slot]; }
    COLORREF Side(int slot) const { return m_canvas.m_sideColor[slot]; }
    // True for the front or the side colour of the first `slots` slots, so outlines and cube faces
    // count as well as fillings.
    bool SeriesColour(COLORREF c, int slots) const {
        for (int slot = 0; slot < slots; ++slot)
            if (c == Front(slot) || c == Side(slot))
                return true;
        return false;
    }
    // How many pixels of the first `slots` series colours the plot area holds.
    int SeriesInk(int slots) const {
        int ink = 0;
        // The top 20 rows are left out, so series colours there would go unnoticed.
        for (int y = 20; y < static_cast<int>(m_model.m_chartHeight); ++y)
            for (int x = 0; x < static_cast<int>(m_model.m_chartWidth); ++x)
                ink += SeriesColour(Pixel(x, y), slots);
        return ink;
    }
    // The point of category j with value v, as the line charts place it.
    POINT LinePoint(const RenderScale& scale, int j, double v) const {
        const double c = scale.categoryWidth;
        // A bar width below 1 counts as 1 here, though the model keeps the smaller number.
        const double w3 = m_model.m_barWidth < 1 ? 1.0 : m_model.m_barWidth;
        // With categories 30 wide and bars 10 wide this is 5 + floor(20 / 2) + 1 = 16 pixels from
        // the category's left edge.
        const double offset = w3 / 2 + std::floor((c - c / 3) / 2) + 1;
        return POINT{static_cast<int>(m_model.m_valueLabelWidth + 10 + std::floor(j * c) + offset),
                     ValueY(scale, v)};
    }
    int ValueY(const RenderScale& scale, double v) const {
        // The y of value 0. Pixel rows grow downwards, so positive values are subtracted from it:
        // on a range of 100 and a plot 200 high, 50 lies 100 rows above.
        const double zero = m_model.m_chartHeight - 2 - m_model.m_bottomReserve -
                            m_model.m_axisTitleMargin + m_model.m_baselineOffset;
        return static_cast<int>(zero -
                                v / (m_model.m_valueMax - m_model.m_valueMin) * scale.plotHeight);
    }
};

TEST_F(LinesTest, OneCategoryGivesAMarkerOfTheZoomsSizeAndNoLine) {
    for (int zoom = 0; zoom < kZoomLevels; ++zoom) {
        SCOPED_TRACE(zoom);
        // A new model for each zoom keeps sizes from the previous pass out of this one.
        m_model = ChartModel();
        m_model.m_chartType = Lines2D;
        UseZoom(zoom);
        SetValues(1, 1, {50});
        const RenderScale scale = Render();
        const int m = zoom + 3;
        EXPECT_EQ(m_model.m_markerHalf, m);
        EXPECT_DOUBLE_EQ(m_model.m_barWidth, scale.categoryWidth / 3);
        const POINT p = LinePoint(scale, 0, 50);
        // A filled square in the front colour outlined in the side colour, 2m wide.
        EXPECT_EQ(Pixel(p.x, p.y), Front(0));
        EXPECT_EQ(Pixel(p.x - m + 1, p.y - m + 1), Front(0));
        // The square runs from p - m to p + m - 1 on both axes. For m = 3 that is -3 to +2, six
        // pixels, which is why the left neighbour is checked at -m - 1 and the right one at +m.
        EXPECT_EQ(Pixel(p.x - m, p.y - m), Side(0));
        EXPECT_EQ(Pixel(p.x + m - 1, p.y + m - 1), Side(0));
        EXPECT_FALSE(SeriesColour(Pixel(p.x - m - 1, p.y), 1));
        EXPECT_FALSE(SeriesColour(Pixel(p.x + m, p.y), 1));
        // Counting the whole row also catches a stray line far from the marker, which the
        // neighbour checks would miss.
        int row = 0;
        for (int x = 0; x < static_cast<int>(m_model.m_chartWidth); ++x)
            row += SeriesColour(Pixel(x, p.y), 1);
        EXPECT_EQ(row, 2 * m) << "nothing but the marker in its row";
    }
}

TEST_F(LinesTest, AZoomThreeCubeShowsItsFacesTwentyTwoPixelsDeep) {
    m_model.m_chartType = Lines3D;
    UseZoom(3);
    SetValues(1, 1, {50});
    const RenderScale scale = Render();
    // The offsets below are fixed numbers that hold for this depth only, so a different depth
    // stops the test here.
    ASSERT_EQ(scale.depth + 2, 22);
    const POINT p = LinePoint(scale, 0, 50);
    EXPECT_EQ(Pixel(p.x, p.y), Front(0));
    EXPECT_EQ(Pixel(p.x + 16, p.y - 11), Side(0)) << "the right face";
    EXPECT_EQ(Pixel(p.x + 11, p.y - 17), Side(0)) << "the top face";
    EXPECT_EQ(Pixel(p.x + 26, p.y - 24), Side(0)) << "the far edge, 22 pixels in";
    // Past the far corner of the cube, and on the next line below the right face, which rises as
    // it recedes.
    EXPECT_NE(Pixel(p.x + 30, p.y - 30), Side(0));
    EXPECT_NE(Pixel(p.x + 16, p.y + 8), Side(0));
}

TEST_F(LinesTest, NarrowCategoriesKeepTheirThirdAsBarWidth) {
    m_model.m_chartType = Lines2D;
    std::vector<double> values(300, 40);
    SetValues(1, 300, values);
    const RenderScale scale = Render();
    // Below 3 the third of a category is less than one pixel, the case in which LinePoint falls
    // back to a width of 1. Its offset is then 0.5 + 0 + 1 = 1.5.
    ASSERT_LT(scale.categoryWidth, 3);
    EXPECT_DOUBLE_EQ(m_model.m_barWidth, scale.categoryWidth / 3);
    // The last point lies where a point offset of half a pixel puts it.
    const POINT last = LinePoint(scale, 299, 40);
    // The marker's right outline, two pixels from the point for a half size of 3; four pixels away
    // it has ended.
    EXPECT_EQ(Pixel(last.x + 2, last.y), Side(0));
    EXPECT_FALSE(SeriesColour(Pixel(last.x + 4, last.y - 1), 1));
}

TEST_F(LinesTest, UnderAUserScaleTheLastPointIsDecidedByItsOwnValue) {
    m_model.m_chartType = Lines2D;
    for (double last : {15.0, 25.0}) {
        SCOPED_TRACE(last);
        // The previous pass left the user scale on, so it is cleared before new values go in.
        m_model.m_bUserScale = 0;
        SetValues(1, 3, {15, 15, last});
        UseUserScale(10, 20);
        // The element after the row is read for the last category; it decides nothing.
        m_model.m_savedValues[3] = 100;
        const RenderScale scale = Render();
        // GetValue gives the clamped value, so for 25 the point is sought at the top of the scale.
        // The saved value is still 25, and it must keep the marker away.
        const POINT p = LinePoint(scale, 2, m_model.GetValue(0, 2));
        EXPECT_EQ(Pixel(p.x - 1, p.y - 1) == Front(0), last < 20);
    }
}

TEST_F(LinesTest, AllScatterXAtZeroPutsThePointsOnThePlotsLeftEdgeInSlotZero) {
    m_model.m_chartType = Scatter;
    SetValues(2, 3, {0, 0, 0, 10, 50, 90});
    const RenderScale scale = Render();
    // All X values are equal, which would leave a range of 0 to divide by; the expected range is 0
    // to 1, and X = 0 falls on the left edge.
    EXPECT_EQ(m_model.m_scatterXMin, 0);
    EXPECT_EQ(m_model.m_scatterXMax, 1);
    const int x = static_cast<int>(m_model.m_valueLabelWidth + 10);
    for (double v : {10.0, 50.0, 90.0}) {
        const int y = ValueY(scale, v);
        // The first point set is series 1, because series 0 holds the X values, yet it takes
        // colour slot 0.
        EXPECT_EQ(Pixel(x - 1, y - 1), Front(0)) << v;
        EXPECT_EQ(Pixel(x - 3, y - 3), Side(0)) << v;
    }
    EXPECT_DOUBLE_EQ(m_model.m_barWidth, (240 - m_model.m_valueLabelWidth - 30) / 3);
}

TEST_F(LinesTest, ScatterWithoutPointSetsOrOptionsDrawsOnlyTheBaseline) {
    struct Case {
        const char* what;
        int series;
        // The first case leaves both options on, so that only the missing point set can keep the
        // plot empty.
        int markers, lines;
    } cases[] = {{"only the X series", 1, 1, 1}, {"both options off", 3, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_model = ChartModel();
        m_model.m_chartType = Scatter;
        m_model.m_bScatterMarkers = c.markers;
        m_model.m_bScatterLines = c.lines;
        // All nine values are stored in both cases. With one series the last six lie outside the
        // matrix and must not be drawn.
        SetValues(c.series, 3, {1, 2, 3, 40, -20, 60, 5, 5, 5});
        const RenderScale scale = Render();
        EXPECT_EQ(SeriesInk(3), 0);
        const int yb = static_cast<int>(m_model.m_baselineOffset + 250 - 35 - 10 - 3);
        const COLORREF text = GetNearestColor(m_canvas.m_chartDC, m_canvas.m_textColor);
        const int left = static_cast<int>(m_model.m_valueLabelWidth + 10);
        // Every ninth pixel is enough to show that the baseline spans the plot.
        for (int x = left; x <= static_cast<int>(240 - 4 - scale.depth + 2); x += 9)
            EXPECT_EQ(Pixel(x, yb), text) << x;
    }
}

TEST_F(LinesTest, ScatterMarkersAndLinesFollowTheirOptions) {
    m_model.m_chartType = Scatter;
    // Points (0, 20) and (10, 80): the smallest X lies on the left edge and the largest on the
    // right.
    SetValues(2, 2, {0, 10, 20, 80});
    m_model.m_bScatterLines = 0;
    const RenderScale scale = Render();
    const double left = m_model.m_valueLabelWidth + 10;
    const double width = (240 - 4 - scale.depth) - left;
    const int x0 = static_cast<int>(left), x1 = static_cast<int>(left + width);
    EXPECT_EQ(Pixel(x1 - 1, ValueY(scale, 80) - 1), Front(0));
    // Halfway between the points: no line.
    const int mx = (x0 + x1) / 2, my = (ValueY(scale, 20) + ValueY(scale, 80)) / 2;
    int ink = 0;
    // Five rows are searched, as rounding may move the line a little from the computed middle.
    for (int dy = -2; dy <= 2; ++dy)
        ink += SeriesColour(Pixel(mx, my + dy), 1);
    EXPECT_EQ(ink, 0);
    m_model.m_bScatterLines = 1;
    m_model.m_bScatterMarkers = 0;
    // The new render only swaps the options. The values are the same, so the first scale still
    // gives the right positions.
    Render();
    ink = 0;
    for (int dy = -2; dy <= 2; ++dy)
        ink += Pixel(mx, my + dy) == Side(0);
    EXPECT_GT(ink, 0);
    EXPECT_NE(Pixel(x1 - 1, ValueY(scale, 80) - 1), Front(0));
}

} // namespace
} // namespace chart::test
