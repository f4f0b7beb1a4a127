// The data of the line charts and of Scatter: one line per series through its points, with a
// square marker (2D) or a small cube and a ribbon with depth (3D). Under a user scale each
// segment is cut where its unclamped line crosses a limit of the scale instead of running
// along the limit.
#include "chart/engine/Landscape.h"
#include "chart/engine/Renderer.h"

#include <cmath>

namespace {

int Int(double value) {
    return static_cast<int>(value);
}

// The measures of one render and the value-to-pixel mapping the lines share.
struct LineFrame {
    LineFrame(const ChartModel& model, const RenderScale& scale)
        : w(model.m_chartWidth), h(model.m_chartHeight), l(model.m_valueLabelWidth),
          r(model.m_bottomReserve), m(model.m_axisTitleMargin), d(scale.depth), p(scale.plotHeight),
          c(scale.categoryWidth), bo(model.m_baselineOffset),
          yZero(h - 2 - r - m + model.m_baselineOffset),
          range(model.m_valueMax - model.m_valueMin) {}
    int Y(double v) const { return Int(yZero - v / range * p); }

    double w, h, l, r, m, d, p, c, bo, yZero, range;
};

// The pair of points of the segment from category j to j + 1.
struct Segment {
    POINT from;
    POINT to;
    SegmentCut cut;
};

void DrawLine(const ChartModel& model, HDC dc, POINT from, POINT to) {
    POINT line[2] = {from, to};
    DrawPolyline(model, dc, line, 2);
}

void DrawMarker(const ChartModel& model, HDC dc, POINT at, int half) {
    DrawRect(model, dc, at.x - half, at.y - half, at.x + half, at.y + half);
}

// A baseline between two points.
void DrawBaselineFrom(const ChartModel& model, const ChartCanvas& canvas, POINT from, POINT to) {
    POINT line[2] = {from, to};
    DrawBaseline(model, canvas, line, 2);
}

int ColorSlot(int index) {
    return static_cast<int>(std::fmod(index, kDataColorSlots));
}

// The cut of the segment of series s from category j, dx pixels wide; no cut without a user
// scale. The last category reads the element after its row, from which nothing is drawn.
SegmentCut CutOf(const ChartModel& model, int s, int j, double dx) {
    if (model.m_bUserScale != 1)
        return SegmentCut{};
    return CutSegment(model.GetSavedValue(s, j), model.GetSavedValue(s, j + 1), model.m_valueMax,
                      model.m_valueMin, dx);
}

// The segment of a line chart's series s from category j; its x positions are the category
// slots' points.
Segment LineSegment(const ChartModel& model, const LineFrame& f, int s, int j) {
    const double w3 = model.m_barWidth < 1.0 ? 1.0 : model.m_barWidth;
    const double gapLeft = std::floor((f.c - f.c / 3) / 2) + 1;
    const double pointOffset = w3 / 2 + gapLeft;
    const double left = std::floor(j * f.c);
    const double next = std::floor((j + 1) * f.c);
    Segment segment;
    segment.cut = CutOf(model, s, j, next - left);
    segment.from = POINT{Int(f.l + 10 + left + pointOffset + segment.cut.startOffset),
                         f.Y(model.GetValue(s, j))};
    segment.to = POINT{Int(f.l + 10 + next + pointOffset - segment.cut.endOffset),
                       f.Y(model.GetValue(s, j + 1))};
    return segment;
}

void DrawLines2D(const ChartModel& model, ChartCanvas& canvas, const LineFrame& f) {
    HDC dc = canvas.m_chartDC;
    const int n = model.m_nCategories;
    HGDIOBJ previousPen = GetCurrentObject(dc, OBJ_PEN);
    HGDIOBJ previousBrush = GetCurrentObject(dc, OBJ_BRUSH);
    for (int s = 0; s < model.m_nSeries; ++s) {
        const int slot = ColorSlot(s);
        SelectObject(dc, canvas.m_frontBrush[slot]);
        SelectObject(dc, canvas.m_pen[slot]);
        for (int j = 0; j < n; ++j) {
            const Segment segment = LineSegment(model, f, s, j);
            if (segment.cut.kind == SegmentBeyond)
                continue;
            if (j < n - 1)
                DrawLine(model, dc, segment.from, segment.to);
            // After the segment that leaves the point: the marker lies over both of its
            // segments.
            if (HasMarker(segment.cut.kind))
                DrawMarker(model, dc, segment.from, model.m_markerHalf);
        }
    }
    SelectObject(dc, previousBrush);
    SelectObject(dc, previousPen);
    const int yb = Int(f.bo + f.h - f.r - f.m - 3);
    DrawBaselineFrom(model, canvas, POINT{Int(f.l + 10), yb}, POINT{Int(f.w - 4 - f.d + 2), yb});
}

void DrawLines3D(const ChartModel& model, ChartCanvas& canvas, const LineFrame& f) {
    HDC dc = canvas.m_chartDC;
    const int n = model.m_nCategories;
    const int d3 = Int(f.d + 2);
    const int m = model.m_markerHalf;
    HGDIOBJ previousPen = SelectObject(dc, canvas.m_pen[kPenTextOnLight]);
    HGDIOBJ previousBrush = GetCurrentObject(dc, OBJ_BRUSH);
    for (int s = 0; s < model.m_nSeries; ++s) {
        const int slot = ColorSlot(s);
        for (int j = 0; j < n; ++j) {
            const Segment segment = LineSegment(model, f, s, j);
            if (segment.cut.kind == SegmentBeyond)
                continue;
            const int x0 = segment.from.x, y0 = segment.from.y;
            const int x1 = segment.to.x, y1 = segment.to.y;
            const bool marker = HasMarker(segment.cut.kind);
            SelectObject(dc, canvas.m_sideBrush[slot]);
            if (marker) {
                // The cube's right and top faces.
                POINT faces[8] = {{x0 + m - 1, y0 - m},
                                  {x0 + m - 1, y0 + m - 1},
                                  {x0 + m - 1 + d3, y0 + m - 1 - d3},
                                  {x0 + m - 1 + d3, y0 - m - d3},
                                  {x0 + m - 1, y0 - m},
                                  {x0 - m, y0 - m},
                                  {x0 - m + d3, y0 - m - d3},
                                  {x0 + m - 1 + d3, y0 - m - d3}};
                DrawPolygon(model, dc, faces, 8);
            }
            if (j < n - 1) {
                POINT ribbon[5] = {{x0 + m - 1, y0},
                                   {x1 - m, y1},
                                   {x1 - m + d3, y1 - d3},
                                   {x0 + m - 1 + d3, y0 - d3},
                                   {x0 + m - 1, y0}};
                DrawPolygon(model, dc, ribbon, 5);
            }
            if (marker) {
                SelectObject(dc, canvas.m_frontBrush[slot]);
                DrawMarker(model, dc, segment.from, m);
            }
        }
    }
    SelectObject(dc, previousBrush);
    SelectObject(dc, previousPen);
    const int yb = Int(f.h + f.bo - 2 - f.r - f.m - 1);
    DrawBaselineFrom(model, canvas, POINT{Int(f.l + 11), yb}, POINT{Int(f.w - 7 - d3 + 4), yb});
}

} // namespace

SegmentCut CutSegment(double a, double b, double top, double bottom, double dx) {
    // The rules run in order and a later match overrides an earlier one.
    SegmentCut cut;
    const bool aInside = a < top && a > bottom;
    if (a >= top && b < top) {
        cut.startOffset = (top - a) / (b - a) * dx;
        cut.kind = SegmentEntering;
    }
    if (aInside && b < bottom) {
        cut.endOffset = dx - (bottom - a) / (b - a) * dx;
        cut.kind = SegmentLeaving;
    }
    if (aInside && b > top) {
        cut.endOffset = dx - (top - a) / (b - a) * dx;
        cut.kind = SegmentLeaving;
    }
    if (a <= bottom && b > bottom) {
        cut.startOffset = (bottom - a) / (b - a) * dx;
        cut.kind = SegmentEntering;
    }
    if (a >= top && b >= top)
        cut.kind = SegmentBeyond;
    if (a <= bottom && b <= bottom)
        cut.kind = SegmentBeyond;
    return cut;
}

void DrawLines(ChartModel& model, ChartCanvas& canvas, const RenderScale& scale) {
    model.m_markerHalf = model.m_nZoom + 3;
    model.m_barWidth = scale.categoryWidth / 3;
    const LineFrame f(model, scale);
    if (model.m_chartType == Lines3D)
        DrawLines3D(model, canvas, f);
    else
        DrawLines2D(model, canvas, f);
}

void DrawScatter(ChartModel& model, ChartCanvas& canvas, const RenderScale& scale) {
    HDC dc = canvas.m_chartDC;
    const LineFrame f(model, scale);
    const int n = model.m_nCategories;
    model.m_markerHalf = model.m_nZoom + 3;
    model.m_barWidth = (f.w - f.l - 30) / (n > 0 ? n : 1);
    const double plotWidth = (f.w - 4 - f.d) - (f.l + 10);
    const double xMin = model.m_scatterXMin;
    const double xSpan = model.m_scatterXMax - model.m_scatterXMin;
    auto xp = [&](int category) {
        return (model.GetValue(0, category) - xMin) * plotWidth / xSpan;
    };

    HGDIOBJ previousPen = GetCurrentObject(dc, OBJ_PEN);
    HGDIOBJ previousBrush = GetCurrentObject(dc, OBJ_BRUSH);
    // Series 0 holds the X values; the point sets start with series 1, in slot 0.
    for (int s = 1; s < model.m_nSeries; ++s) {
        const int slot = ColorSlot(s - 1);
        SelectObject(dc, canvas.m_frontBrush[slot]);
        SelectObject(dc, canvas.m_pen[slot]);
        for (int j = 0; j < n; ++j) {
            // The points are not sorted by X: dx may be negative, and the offsets still move
            // along the segment.
            const SegmentCut cut = CutOf(model, s, j, xp(j + 1) - xp(j));
            if (cut.kind == SegmentBeyond)
                continue;
            const POINT from{Int(xp(j) + f.l + 10 + cut.startOffset), f.Y(model.GetValue(s, j))};
            const POINT to{Int(xp(j + 1) + f.l + 10 - cut.endOffset),
                           f.Y(model.GetValue(s, j + 1))};
            // Points are joined in category order, not in X order.
            if (model.m_bScatterLines == 1 && j < n - 1)
                DrawLine(model, dc, from, to);
            if (model.m_bScatterMarkers == 1 && HasMarker(cut.kind))
                DrawMarker(model, dc, from, model.m_markerHalf);
        }
    }
    SelectObject(dc, previousBrush);
    SelectObject(dc, previousPen);
    const int yb = Int(f.bo + f.h - f.r - f.m - 3);
    DrawBaselineFrom(model, canvas, POINT{Int(f.l + 10), yb}, POINT{Int(f.w - 4 - f.d + 2), yb});
}
