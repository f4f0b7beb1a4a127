// The bars, the frame and the labels, checked on the pixels of the chart canvas.
#include "tests/chart/engine/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace chart::test {
namespace {

class BarsTest : public RenderTest {
protected:
    // The geometry of the render just made, in the names of the drawing rules.
    struct Geometry {
        double w, h, l, r, m, p, c;
        int d3;
        double range, bo;
        double Zero() const { return h - 3 - r - m + bo; }
        double Extent(double v) const { return v / range * p; }
    };
    Geometry RenderGeometry() {
        const RenderScale scale = Render();
        return Geometry{m_model.m_chartWidth,
                        m_model.m_chartHeight,
                        m_model.m_valueLabelWidth,
                        m_model.m_bottomReserve,
                        m_model.m_axisTitleMargin,
                        scale.plotHeight,
                        scale.categoryWidth,
                        scale.depth + 2,
                        m_model.m_valueMax - m_model.m_valueMin,
                        m_model.m_baselineOffset};
    }
    COLORREF Front(int slot) const { return m_canvas.m_frontColor[slot]; }
    COLORREF Side(int slot) const { return m_canvas.m_sideColor[slot]; }
    // The text colour as the 16-bit canvas holds it.
    COLORREF Text() const { return GetNearestColor(m_canvas.m_chartDC, m_canvas.m_textColor); }
    // How many pixels of a colour a row holds between two columns.
    int CountInRow(int y, int x1, int x2, COLORREF colour) const {
        int count = 0;
        for (int x = x1; x < x2; ++x)
            count += Pixel(x, y) == colour;
        return count;
    }
};

TEST_F(BarsTest, OneSeriesBarIsCentredInItsCategory) {
    m_model.m_chartType = Bars2D;
    SetValues(1, 3, {50, 70, 30});
    const Geometry g = RenderGeometry();
    EXPECT_DOUBLE_EQ(m_model.m_barWidth, g.c / 3);
    const double pad = std::trunc(g.c / 3) + 1;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const double x0 = std::trunc(i * g.c);
        const int xl = static_cast<int>(pad + g.l + x0 + 10);
        const int xr = static_cast<int>(pad + g.c / 3 + g.l + x0 + 10);
        const int y = static_cast<int>(g.Zero() - g.Extent(m_model.GetValue(0, i)) / 2);
        // The outline in the side colour, the inside in the front colour, nothing outside.
        EXPECT_EQ(Pixel(xl, y), Side(0));
        EXPECT_EQ(Pixel(xr - 1, y), Side(0));
        EXPECT_EQ(Pixel((xl + xr) / 2, y), Front(0));
        EXPECT_EQ(Pixel(xl - 1, y), RGB(255, 255, 255));
        EXPECT_EQ(Pixel(xr, y), RGB(255, 255, 255));
        const double leftGap = xl - (g.l + x0 + 10), rightGap = (g.l + x0 + g.c + 10) - xr;
        EXPECT_NEAR(leftGap, rightGap, 2.5);
    }
}

TEST_F(BarsTest, BarsNarrowerThanAPixelStayOnePixelWideAndOverlap) {
    m_model.m_chartType = Bars2D;
    std::vector<double> values(150 * 3, 50);
    SetValues(150, 3, values);
    const Geometry g = RenderGeometry();
    ASSERT_LT(m_model.m_barWidth, 1);
    const double pad = std::trunc((g.c - 150 * m_model.m_barWidth) * 0.5) + 1;
    const int y = static_cast<int>(g.Zero() - g.Extent(50) / 2);
    for (int s : {0, 44, 100, 149}) {
        SCOPED_TRACE(s);
        // Each bar starts m_barWidth after the one before and covers one pixel.
        const int xl = static_cast<int>(pad + g.l + s * m_model.m_barWidth + 10);
        const int next = static_cast<int>(pad + g.l + (s + 1) * m_model.m_barWidth + 10);
        if (next > xl || s == 149) {
            EXPECT_EQ(Pixel(xl, y), Side(s % 45));
        }
    }
}

TEST_F(BarsTest, A3DBarHasItsTopFaceAtItsTopOrAtTheZeroLine) {
    m_model.m_chartType = Bars3D;
    SetValues(1, 2, {60, -40});
    const Geometry g = RenderGeometry();
    const double pad = std::trunc(g.c / 3) + 1;
    const int y0 = static_cast<int>(g.Zero());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const double v = m_model.GetValue(0, i);
        const double x0 = std::trunc(i * g.c);
        const int xl = static_cast<int>(pad + g.l + x0 + 10);
        const int xr = static_cast<int>(pad + g.c / 3 + g.l + x0 + 10);
        const int top = v >= 0 ? static_cast<int>(g.Zero() - g.Extent(v)) : y0;
        const int middle = static_cast<int>(g.Zero() - g.Extent(v) / 2);
        // Top face just above the front's top edge, half the depth in.
        EXPECT_EQ(Pixel((xl + xr) / 2 + g.d3 / 2, top - g.d3 / 2), Side(0));
        EXPECT_NE(Pixel((xl + xr) / 2, top - g.d3 - 2), Side(0));
        // The side face beside the front, and the front itself.
        EXPECT_EQ(Pixel(xr + g.d3 / 2, middle), Side(0));
        EXPECT_EQ(Pixel((xl + xr) / 2, middle), Front(0));
    }
}

TEST_F(BarsTest, StackedSegmentsPileUpAndDownFromTheZeroLine) {
    // 3 and 4 go upwards, 4 starting at the top of 3; -2 and -1 go downwards, -1 below -2.
    for (ChartType type : {PileBars2D, PileBars3D}) {
        SCOPED_TRACE(static_cast<int>(type));
        m_model.m_chartType = type;
        SetValues(4, 1, {3, -2, 4, -1});
        const Geometry g = RenderGeometry();
        EXPECT_DOUBLE_EQ(m_model.m_barWidth, g.c / 3);
        const double pad = std::trunc((g.c - g.c / 3) * 0.5) + 1;
        const int x = static_cast<int>(pad + g.l + 10 + g.c / 6);
        const double y0 = g.Zero();
        const double h3 = g.Extent(3), h4 = g.Extent(4), h2 = -g.Extent(-2), h1 = -g.Extent(-1);
        EXPECT_EQ(Pixel(x, static_cast<int>(y0 - h3 / 2)), Front(0));
        EXPECT_EQ(Pixel(x, static_cast<int>(y0 - h3 - h4 / 2)), Front(2));
        EXPECT_EQ(Pixel(x, static_cast<int>(y0 + h2 / 2)), Front(1));
        EXPECT_EQ(Pixel(x, static_cast<int>(y0 + h2 + h1 / 2)), Front(3));
        if (type != PileBars3D)
            continue;
        // The negative segments of series 1 and 3 have no top face: the front of the segment
        // above them shows right above their upper end.
        EXPECT_EQ(Pixel(x + g.d3 / 2, static_cast<int>(y0) - 2), Front(0));
        EXPECT_EQ(Pixel(x + g.d3 / 2, static_cast<int>(y0 + h2) - 2), Front(1));
    }
}

TEST_F(BarsTest, ANegativeFirstSegmentHasATopFace) {
    m_model.m_chartType = PileBars3D;
    SetValues(2, 1, {-2, -1});
    const Geometry g = RenderGeometry();
    const double pad = std::trunc((g.c - g.c / 3) * 0.5) + 1;
    const int x = static_cast<int>(pad + g.l + 10 + g.c / 6);
    const int y0 = static_cast<int>(g.Zero());
    EXPECT_EQ(Pixel(x + g.d3 / 2, y0 - g.d3 / 2), Side(0));
    // The second segment's side face only: its upper end shows the first one's front.
    EXPECT_EQ(Pixel(x, static_cast<int>(g.Zero() - g.Extent(-2)) - 2), Front(0));
}

TEST_F(BarsTest, UnderAUserScaleAPileIsCutAtThePlotAndDrawsTheSavedValues) {
    for (ChartType type : {PileBars2D, PileBars3D}) {
        SCOPED_TRACE(static_cast<int>(type));
        m_model.m_chartType = type;
        m_model.m_bUserScale = 0;
        SetValues(1, 1, {25});
        UseUserScale(0, 10);
        // The piles read the saved values: the clamped ones may say anything.
        m_model.m_values[0] = 0;
        const Geometry g = RenderGeometry();
        const double pad = std::trunc((g.c - g.c / 3) * 0.5) + 1;
        const int x = static_cast<int>(pad + g.l + 10 + g.c / 6);
        const int floor = static_cast<int>(g.h - g.r - g.m - 3);
        EXPECT_EQ(Pixel(x, 31), Front(0));
        EXPECT_EQ(Pixel(x, floor - 1), Front(0));
        // Above the cut only the 3D top face shows, within the depth offset.
        const int above = type == PileBars3D ? 30 - g.d3 - 2 : 28;
        EXPECT_NE(Pixel(x, above), Front(0));
        EXPECT_NE(Pixel(x, above), Side(0));
    }
}

TEST_F(BarsTest, ValueGridDashesEveryStepButTheZeroLine) {
    m_model.m_chartType = Bars2D;
    struct Case {
        std::vector<double> values;
        int intervals;
        int zeroStep;
    } cases[] = {{{0, 100}, 5, 5}, {{-40, 60}, 5, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zeroStep);
        SetValues(1, 2, c.values);
        const Geometry g = RenderGeometry();
        // The first category's plot area, clear of its bar and of the category grid line.
        const double pad = std::trunc(g.c / 3) + 1;
        const int x1 = static_cast<int>(g.l + 12), x2 = static_cast<int>(g.l + 10 + pad - 1);
        ASSERT_GT(x2 - x1, 8);
        const int bottom = static_cast<int>(g.h - g.r - 2 - g.m);
        for (int y = 31; y < bottom; ++y) {
            const int ink = CountInRow(y, x1, x2, Text());
            bool dashed = false, solid = false;
            for (int k = 1; k < c.intervals; ++k) {
                if (y == static_cast<int>(30 + k * g.p / c.intervals))
                    (k == c.zeroStep ? solid : dashed) = true;
            }
            if (dashed) {
                EXPECT_GT(ink, 0) << y;
                EXPECT_LT(ink, x2 - x1) << y;
            } else if (solid) {
                EXPECT_EQ(ink, x2 - x1) << y; // the baseline, not a dashed grid line
            } else {
                EXPECT_EQ(ink, 0) << y;
            }
        }
    }
}

TEST_F(BarsTest, CategoryLabelsAreSpacedByTheirCount) {
    struct Case {
        int categories;
        int spacing;
        int labels;
    } cases[] = {{3, 1, 3}, {30, 3, 10}, {150, 16, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.categories);
        m_model = ChartModel();
        m_model.m_chartType = Bars2D;
        std::vector<double> values(static_cast<size_t>(c.categories), 5);
        SetValues(1, c.categories, values);
        const Geometry g = RenderGeometry();
        const int yb = static_cast<int>(g.h - g.r - g.m - 2);
        for (int index = 1; index <= c.labels; ++index) {
            const int i = index * c.spacing;
            const RECT& rect = m_model.m_categoryLabelRects[index];
            EXPECT_EQ(rect.left, static_cast<int>(g.l + (i - 1) * g.c + 3)) << index;
            EXPECT_EQ(rect.right, static_cast<int>(g.l + i * g.c + 19)) << index;
            EXPECT_EQ(rect.top, yb);
            EXPECT_EQ(rect.bottom, static_cast<int>(yb + 10));
            int ink = 0;
            for (int y = rect.top; y < rect.bottom; ++y)
                ink += CountInRow(y, rect.left, rect.right, Text());
            EXPECT_GT(ink, 0) << "label " << i << " is drawn";
        }
        const RECT& unused = m_model.m_categoryLabelRects[c.labels + 1];
        EXPECT_EQ(unused.right, 0);
    }
}

TEST_F(BarsTest, CategoryLabelRectsAreTurnedInLandscape) {
    m_model.m_chartType = Bars3D;
    UseLandscape();
    const Geometry g = RenderGeometry();
    const int yb = static_cast<int>(g.h - g.r - g.m - 2);
    for (int i = 1; i <= 3; ++i) {
        const RECT& rect = m_model.m_categoryLabelRects[i];
        EXPECT_EQ(rect.left, 240 - (yb + 10));
        EXPECT_EQ(rect.top, static_cast<int>(g.l + (i - 1) * g.c + 3));
        EXPECT_EQ(rect.right, 240 - yb);
        EXPECT_EQ(rect.bottom, static_cast<int>(g.l + i * g.c + 19));
    }
}

TEST_F(BarsTest, YAxisTitleRunsUpFromOneLineAboveItsBandAtTheLeftEdge) {
    m_model.m_chartType = Bars2D;
    m_model.m_bShowAxisValues = 0;
    HGDIOBJ previous = SelectObject(m_canvas.m_chartDC, m_canvas.m_fontUp);
    TEXTMETRICW metrics{};
    GetTextMetricsW(m_canvas.m_chartDC, &metrics);
    SelectObject(m_canvas.m_chartDC, previous);
    const int line = metrics.tmHeight;
    for (const char16_t* title : {u"Axis Y Title", u"A much longer Y axis title"}) {
        SCOPED_TRACE(std::u16string_view(title).size());
        m_model.m_strAxisYTitle = title;
        Render();
        const int w = m_model.m_yTitleHeight;
        ASSERT_GT(w, 20);
        const double centre = (250 + 44 - 35 - 10) * 0.5;
        EXPECT_EQ(m_model.m_yTitleTop, static_cast<int>(centre - w / 2));
        // Bottom-aligned in a band ending at w / 2 below the centre, the line's cell starts one
        // line height above the band's end: the upward text ends there and its body lies in
        // the columns of the cell, which the dialog's tap strip (x 0 to 12) covers.
        const int bandBottom = static_cast<int>(w / 2 + centre);
        int first = -1, last = -1;
        for (int y = 0; y < 250; ++y) {
            if (CountInRow(y, 0, 21, Text()) > 0) {
                if (first < 0)
                    first = y;
                last = y;
            }
        }
        EXPECT_NEAR(last, bandBottom - line - 1, 2);
        EXPECT_NEAR(first, bandBottom - line - w, 2);
        for (int y = first; y <= last; ++y)
            EXPECT_EQ(CountInRow(y, line, 21, Text()), 0) << y;
    }
}

TEST_F(BarsTest, TheYAxisTitleAndTheValueLabelsBesideItShareNoColumn) {
    // The sample chart at each zoom level, and under the scale 10 to 20, whose labels all
    // have two digits and so leave the narrowest margin.
    for (ChartType type : {Bars3D, Bars2D})
        for (int variant = 0; variant < 5; ++variant) {
            const bool scaled = variant == 4;
            SCOPED_TRACE(testing::Message()
                         << "type " << type << (scaled ? " scale 10 to 20" : " zoom ") << variant);
            // The chart without its Y title: left of the frame only the value labels are drawn.
            m_model = ChartModel();
            m_model.m_chartType = type;
            UseZoom(scaled ? 0 : variant);
            if (scaled)
                UseUserScale(10, 20);
            m_model.m_strAxisYTitle = u"";
            Render();
            const int frameLeft = static_cast<int>(m_model.m_valueLabelWidth + 10);
            const int height = static_cast<int>(m_model.m_chartHeight);
            std::vector<COLORREF> without;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < frameLeft; ++x)
                    without.push_back(Pixel(x, y));
            // The same chart with its title: the title's ink is what changed.
            m_model.m_strAxisYTitle = ChartModel().m_strAxisYTitle;
            Render();
            std::vector<bool> title(static_cast<size_t>(frameLeft), false);
            std::vector<bool> labels(static_cast<size_t>(frameLeft), false);
            int titleRows = 0;
            for (int y = 0; y < height; ++y) {
                bool titleInRow = false;
                for (int x = 0; x < frameLeft; ++x) {
                    if (Pixel(x, y) != without[static_cast<size_t>(y * frameLeft + x)]) {
                        title[static_cast<size_t>(x)] = true;
                        titleInRow = true;
                    }
                }
                if (!titleInRow)
                    continue;
                ++titleRows;
                // The labels that lie beside the title, in the rows it takes.
                for (int x = 0; x < frameLeft; ++x)
                    if (without[static_cast<size_t>(y * frameLeft + x)] == Text())
                        labels[static_cast<size_t>(x)] = true;
            }
            ASSERT_GT(titleRows, 20);
            ASSERT_NE(std::count(labels.begin(), labels.end(), true), 0);
            for (int x = 0; x < frameLeft; ++x)
                EXPECT_FALSE(title[static_cast<size_t>(x)] && labels[static_cast<size_t>(x)])
                    << "column " << x << " holds ink of both";
        }
}

TEST_F(BarsTest, WithoutAxisValuesTheFrameStartsAtTenAndNoLabelIsDrawn) {
    m_model.m_chartType = Bars2D;
    m_model.m_bShowAxisValues = 0;
    m_model.m_bShowAxisTitles = 0;
    m_model.m_axisTitleMargin = 0;
    const Geometry g = RenderGeometry();
    EXPECT_DOUBLE_EQ(g.l, 0);
    const int bottom = static_cast<int>(g.h - g.r - 2);
    for (int y = 31; y < bottom; ++y) {
        EXPECT_EQ(Pixel(10, y), Text()) << y;
        EXPECT_EQ(CountInRow(y, 0, 10, Text()), 0) << y;
    }
    // Below the frame, where the category labels would be, nothing is drawn.
    for (int y = bottom + 1; y < 250; ++y)
        EXPECT_EQ(CountInRow(y, 0, 240, Text()), 0) << y;
    // The grid still follows its own option.
    EXPECT_GT(CountInRow(static_cast<int>(30 + g.p / 5), 11, 200, Text()), 0);
}

TEST_F(BarsTest, LandscapePutsTheYTitleAlongTheTopAndTheTitleInTheBar) {
    m_model.m_chartType = Bars2D;
    m_model.m_strTitle = u"Sales";
    UseLandscape();
    Render();
    // The Y axis title, unturned, in the top 15 rows of the device.
    int titleInk = 0;
    for (int y = 0; y < 15; ++y)
        titleInk += CountInRow(y, 60, 180, Text());
    EXPECT_GT(titleInk, 20);
    // The chart title, white and turned, in the title bar along the right edge.
    int barInk = 0;
    for (int y = 0; y < 270; ++y)
        barInk += CountInRow(y, 224, 240, RGB(255, 255, 255));
    EXPECT_GT(barInk, 20);
    m_model.m_strTitle = u"";
    Render();
    int emptyBarInk = 0;
    for (int y = 0; y < 270; ++y)
        emptyBarInk += CountInRow(y, 224, 240, RGB(255, 255, 255));
    EXPECT_LT(emptyBarInk, barInk);
}

TEST_F(BarsTest, LandscapeButtonsAreCopiedOnlyAsFarAsTheirBitmapReaches) {
    UseLandscape();
    Render();
    // Below the 48 rows of buttons the title bar keeps its tiled strip pattern, which repeats
    // every 7 rows.
    for (int x = 224; x < 240; ++x) {
        for (int y = 318; y < 320; ++y)
            EXPECT_EQ(Pixel(x, y), Pixel(x, y - 7 * 20)) << x << "," << y;
    }
}

TEST_F(BarsTest, AllChartTypesAndViewsRenderWithinTheCanvas) {
    // Every bar type at every zoom level, in landscape and under a degenerate user scale.
    for (ChartType type : {Bars3D, Bars2D, PileBars3D, PileBars2D}) {
        for (int zoom = 0; zoom < kZoomLevels; ++zoom) {
            m_model = ChartModel();
            m_model.m_chartType = type;
            UseZoom(zoom);
            Render();
            EXPECT_TRUE(std::isfinite(m_model.m_barWidth));
        }
        m_model = ChartModel();
        m_model.m_chartType = type;
        UseLandscape();
        UseUserScale(7, 7);
        Render();
        EXPECT_TRUE(std::isfinite(m_model.m_baselineOffset));
        EXPECT_DOUBLE_EQ(m_model.m_valueMax, 8);
    }
}

} // namespace
} // namespace chart::test
