// The data of the bar charts: bars side by side within a category (Bars3D, Bars2D) and piles
// of the series of a category (PileBars3D, PileBars2D), positive values upwards from the
// value-0 line and negative ones downwards. 3D bars get a darker side face and top face
// shifted by the depth offset; 2D bars are outlined rectangles.
#include "chart/engine/Landscape.h"
#include "chart/engine/Renderer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPlotTop = 30;

int Int(double value) {
    return static_cast<int>(value);
}

int ColorSlot(int series) {
    return static_cast<int>(std::fmod(series, kDataColorSlots));
}

// The measures of one render and the value-to-pixel mapping the bars share.
struct BarFrame {
    BarFrame(const ChartModel& model, const RenderScale& scale)
        : w(model.m_chartWidth), h(model.m_chartHeight), l(model.m_valueLabelWidth),
          r(model.m_bottomReserve), m(model.m_axisTitleMargin), d(scale.depth), p(scale.plotHeight),
          c(scale.categoryWidth), d3(Int(model.m_depthByZoom[model.m_nZoom] + 2)),
          range(model.m_valueMax - model.m_valueMin) {}
    // The vertical extent of a value in pixels, negative for negative values.
    double Extent(double v) const { return v / range * p; }
    // The value-0 line of the 3D and side computations, and the line one pixel below it.
    double Zero(double baseline) const { return h - 3 - r - m + baseline; }
    double BelowZero(double baseline) const { return h - 2 - r - m + baseline; }

    double w, h, l, r, m, d, p, c;
    int d3;
    double range;
};

// The side face followed by the top face of a 3D bar whose front spans rows top to bottom;
// `count` 5 draws the side face alone.
void DrawBarFaces(const ChartModel& model, HDC dc, int xl, int xr, int top, int bottom, int d3,
                  int count) {
    POINT faces[8] = {{xr, top}, {xr, bottom}, {xr + d3, bottom - d3}, {xr + d3, top - d3},
                      {xr, top}, {xl, top},    {xl + d3, top - d3},    {xr + d3, top - d3}};
    DrawPolygon(model, dc, faces, count);
}

} // namespace

void DrawBaseline(const ChartModel& model, const ChartCanvas& canvas, POINT* points, int count) {
    HDC dc = canvas.m_chartDC;
    HPEN pen = CreatePen(PS_SOLID, 1, canvas.m_textColor);
    HGDIOBJ previous = SelectObject(dc, pen);
    DrawPolyline(model, dc, points, count);
    SelectObject(dc, previous);
    DeleteObject(pen);
}

void DrawBars(ChartModel& model, ChartCanvas& canvas, const RenderScale& scale) {
    HDC dc = canvas.m_chartDC;
    const BarFrame f(model, scale);
    const bool threeD = model.m_chartType == Bars3D;
    const int series = model.m_nSeries;
    model.m_barWidth = f.c / (series + 2);
    // Too many series for the pixels: each bar stays one pixel wide, and they overlap.
    const double w = std::max(model.m_barWidth, 1.0);
    const double pad = std::trunc((f.c - series * model.m_barWidth) * 0.5) + 1;
    const double bo = model.m_baselineOffset;
    const double y0 = f.Zero(bo);
    const double y1 = f.BelowZero(bo);

    HGDIOBJ previousPen = SelectObject(dc, canvas.m_pen[kPenNull]);
    HGDIOBJ previousBrush = GetCurrentObject(dc, OBJ_BRUSH);
    for (int i = 0; i < model.m_nCategories; ++i) {
        const double x0 = std::trunc(i * f.c);
        for (int s = 0; s < series; ++s) {
            const int k = ColorSlot(s);
            const double v = model.GetValue(s, i);
            const double xs = s * model.m_barWidth + x0;
            const int xl = Int(pad + f.l + xs + 10);
            const int xr = Int(pad + w + f.l + xs + 10);
            const double extent = f.Extent(v);
            if (threeD) {
                SelectObject(dc, canvas.m_sideBrush[k]);
                // A negative bar has its top face at the value-0 line.
                if (v >= 0)
                    DrawBarFaces(model, dc, xl, xr, Int(y0 - extent), Int(y0), f.d3, 8);
                else
                    DrawBarFaces(model, dc, xl, xr, Int(y0), Int(y0 - extent), f.d3, 8);
                // Without a pen a rectangle leaves out its right column: a bar one pixel
                // wide shows no front face.
                if (xr - xl <= 1)
                    continue;
            } else {
                SelectObject(dc, canvas.m_pen[k]);
            }
            SelectObject(dc, canvas.m_frontBrush[k]);
            if (v >= 0)
                DrawRect(model, dc, xl, Int(y1), xr, Int(y0 - extent));
            else
                DrawRect(model, dc, xl, Int(y0), xr, Int(y1 - extent));
        }
    }
    SelectObject(dc, previousBrush);
    SelectObject(dc, previousPen);

    if (threeD) {
        // The front and right edges of the zero plane, over the bars.
        const double b = bo - 2;
        const int y = Int(f.h + b - f.r - f.m - 1);
        POINT edge[3] = {{Int(f.l + 11), y},
                         {Int(f.w - 4 - f.d3), y},
                         {Int(f.w - 4), Int(f.h + b - 1 - f.d3 - f.r - f.m)}};
        DrawBaseline(model, canvas, edge, 3);
        return;
    }
    const int y = Int(bo + f.h - f.r - f.m - 3);
    POINT line[2] = {{Int(f.l + 10), y}, {Int(f.w - 4 - f.d), y}};
    DrawBaseline(model, canvas, line, 2);
}

void DrawStackedBars(ChartModel& model, ChartCanvas& canvas, const RenderScale& scale) {
    HDC dc = canvas.m_chartDC;
    const BarFrame f(model, scale);
    const bool threeD = model.m_chartType == PileBars3D;
    const bool user = model.m_bUserScale == 1;
    model.m_barWidth = f.c * (1.0 / 3);
    const double w = std::max(model.m_barWidth, 1.0);
    const double pad = std::trunc((f.c - model.m_barWidth) * 0.5) + 1;
    // Under a user scale the piles are cut at the plot top and at the plot floor.
    const double floor = f.h - f.r - f.m - 3;
    const double z = -model.m_valueMin / f.range;

    HGDIOBJ previousPen = SelectObject(dc, canvas.m_pen[kPenNull]);
    HGDIOBJ previousBrush = GetCurrentObject(dc, OBJ_BRUSH);
    for (int i = 0; i < model.m_nCategories; ++i) {
        double up = 0;
        double dn = 0;
        const double x0 = std::trunc(i * f.c);
        const int xl = Int(pad + f.l + x0 + 10);
        const int xr = Int(pad + w + f.l + x0 + 10);
        for (int s = 0; s < model.m_nSeries; ++s) {
            const int k = ColorSlot(s);
            double v = model.GetValue(s, i);
            if (user) {
                // The piles show the unclamped values, measured from the 3D baseline.
                v = model.GetSavedValue(s, i);
                model.m_baselineOffset = -(z * f.p);
            }
            const double y0 = f.Zero(model.m_baselineOffset);
            const double y1 = f.BelowZero(model.m_baselineOffset);
            const double extent = f.Extent(v);
            if (threeD) {
                SelectObject(dc, canvas.m_sideBrush[k]);
                int ya = v >= 0 ? Int(y0 - up - extent) : Int(y0 - dn);
                int yb = v >= 0 ? Int(y0 - up) : Int(y0 - dn - extent);
                if (user) {
                    ya = std::clamp(ya, kPlotTop, Int(floor));
                    yb = std::clamp(yb, kPlotTop, Int(floor));
                }
                // Only the first series shows a top face on a negative segment: the others
                // start where a segment above them ends.
                DrawBarFaces(model, dc, xl, xr, ya, yb, f.d3, v >= 0 || s == 0 ? 8 : 5);
            } else {
                SelectObject(dc, canvas.m_pen[k]);
            }
            SelectObject(dc, canvas.m_frontBrush[k]);
            double base = 0;
            double end = 0;
            if (v >= 0) {
                base = y1 - up;
                end = y0 - up - extent;
                up += extent;
            } else {
                base = y0 - dn;
                end = y1 - dn - extent;
                dn += extent;
            }
            if (user) {
                base = std::max(base, static_cast<double>(kPlotTop));
                end = std::max(end, static_cast<double>(kPlotTop));
                if (base > floor)
                    base = threeD ? floor + 1 : floor + 2;
                if (end > floor)
                    end = threeD ? (v >= 0 ? floor : floor + 1) : floor + 2;
            }
            DrawRect(model, dc, xl, Int(base), xr, Int(end));
        }
    }
    SelectObject(dc, previousBrush);
    SelectObject(dc, previousPen);

    const double bo = model.m_baselineOffset;
    int y = threeD ? Int(f.h + bo - 2 - f.r - f.m - 1) : Int(bo + f.h - f.r - f.m - 3);
    // A baseline below the plot floor is drawn along the floor.
    if (y > floor)
        y = threeD ? Int(f.h - f.r - 3 - f.m) : Int(f.h - f.r - f.m - 2);
    POINT line[2] = {{Int(f.l + (threeD ? 11 : 10)), y},
                     {Int(threeD ? f.w - 4 - f.d3 : f.w - 4 - f.d), y}};
    DrawBaseline(model, canvas, line, 2);
}
