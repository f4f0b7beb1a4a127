// The pie: one series as a tilted pie, 17 pixels thick, with a slice per category and white
// percentage labels, or "Empty Pie" when nothing can be drawn. The slices are wedges cut to
// the top ellipse by a mask; the visible wall is cut by a second mask, and both are put on
// the background through white holes.
#include "chart/engine/Landscape.h"
#include "chart/engine/Renderer.h"
#include "chart/engine/ZoomNavigator.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr UINT IDS_EMPTY_PIE = 57401;
// The trackbar message that sets the tilt slider's range (low word minimum, high word
// maximum).
constexpr UINT kTrackbarSetRange = WM_USER + 6;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kEmptyPieGrey = 0x888888;
// Slices of this many degrees or fewer are not drawn.
constexpr double kThinnestSlice = 0.1;

int Int(double value) {
    return static_cast<int>(value);
}

RECT Shifted(RECT rect, int dy) {
    rect.top += dy;
    rect.bottom += dy;
    return rect;
}

// Fills a shape with a new solid brush of the colour; the pen selected draws its outline.
enum class Shape { Rect, Ellipse };
void Fill(const ChartModel& model, HDC dc, Shape shape, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ previous = SelectObject(dc, brush);
    if (shape == Shape::Rect)
        DrawRect(model, dc, r.left, r.top, r.right, r.bottom);
    else
        DrawEllipse(model, dc, r.left, r.top, r.right, r.bottom);
    SelectObject(dc, previous);
    DeleteObject(brush);
}

void FillPolygon(const ChartModel& model, HDC dc, HBRUSH brush, POINT* points, int count) {
    HGDIOBJ previous = SelectObject(dc, brush);
    DrawPolygon(model, dc, points, count);
    SelectObject(dc, previous);
}

// The whole canvas, painted white before the masks and the wall are drawn.
RECT WholeCanvas(const ChartModel& model) {
    return RECT{-1, -1, Int(model.m_chartWidth + 1), Int(model.m_chartHeight + 1)};
}

// A point at angle t (degrees, counter-clockwise from 3 o'clock) and radius r of the pie.
struct PiePoint {
    double x, y;
};
PiePoint PointAt(const ChartModel& model, const PieLayout& pie, double t, double r) {
    const double radians = t * model.m_pi / 180;
    return PiePoint{pie.centerX + r * std::cos(radians),
                    pie.centerY - r * pie.yScale * std::sin(radians)};
}

// Draws the slices' top faces into the chart canvas and the wall pieces of the front half
// into the work image; false when no slice was wide enough to draw.
bool DrawSlices(const ChartModel& model, const ChartCanvas& canvas, const PieLayout& pie) {
    bool drawn = false;
    const double far = model.m_chartWidth;
    for (int j = 0; j < model.m_nCategories; ++j) {
        const double a0 = model.m_savedValues[j];
        const double a1 = model.m_savedValues[j + 1];
        if (!(a1 - a0 > kThinnestSlice))
            continue;
        drawn = true;
        const int slot = static_cast<int>(std::fmod(j, kDataColorSlots));
        const double mid = (a0 + a1) / 2, q1 = (a0 + mid) / 2, q3 = (a1 + mid) / 2;
        if (a1 >= 180) {
            // The slice reaches the front half: its piece of the wall, down to the foot.
            const PiePoint s = PointAt(model, pie, a0, pie.radiusX);
            const PiePoint e = PointAt(model, pie, a1, pie.radiusX);
            POINT wall[4] = {{Int(s.x), Int(s.y - 5)},
                             {Int(s.x), Int(pie.height)},
                             {Int(e.x), Int(pie.height)},
                             {Int(e.x), Int(e.y - 5)}};
            if (a0 <= 180) {
                wall[0] = POINT{4, Int(pie.centerY - 5)};
                wall[1] = POINT{4, Int(pie.height)};
            }
            FillPolygon(model, canvas.m_pieWorkDC, canvas.m_frontBrush[slot], wall, 4);
        }
        // A wedge reaching far beyond the ellipse; the mask cuts it to the top face.
        POINT wedge[6];
        wedge[0] = POINT{Int(pie.centerX), Int(pie.centerY)};
        const double angles[5] = {a0, q1, mid, q3, a1};
        for (int k = 0; k < 5; ++k) {
            const PiePoint p = PointAt(model, pie, angles[k], far);
            wedge[k + 1] = POINT{Int(p.x), Int(p.y)};
        }
        FillPolygon(model, canvas.m_chartDC, canvas.m_sideBrush[slot], wedge, 6);
    }
    return drawn;
}

// Puts the pie drawn on white in the work image onto the background: the pie's shapes are
// made white holes, into which the work image is ANDed. Returns the vertical shift.
int ComposePie(ChartModel& model, ChartCanvas& canvas, const PieLayout& pie) {
    HDC dc = canvas.m_chartDC;
    const int w = Int(model.m_chartWidth), h = Int(model.m_chartHeight);
    // Monochrome masks copy their black as the text colour.
    SetTextColor(dc, kBlack);
    BlitRect(model, dc, 0, 0, w, h, canvas.m_maskDC, 0, 0, SRCPAINT);
    Fill(model, canvas.m_maskDC, Shape::Ellipse, pie.bottom, kBlack);
    Fill(model, canvas.m_maskDC, Shape::Rect, pie.wall, kBlack);
    Fill(model, canvas.m_maskDC, Shape::Ellipse, pie.top, kWhite);
    BlitRect(model, canvas.m_pieWorkDC, 0, 0, w, h, canvas.m_maskDC, 0, 0, SRCPAINT);
    BlitRect(model, canvas.m_pieWorkDC, 0, 0, w, h, dc, 0, 0, SRCAND);

    SetTextColor(dc, canvas.m_textColor);
    PaintBackground(model, canvas);
    UpdateNavigatorFrameColor(canvas);
    CopyBackgroundInto(model, canvas, dc);
    // The background changed the chart canvas's pen: the holes have no outline.
    SelectObject(dc, GetStockObject(NULL_PEN));

    // The landscape shift assumes no tilt, which is all the landscape view allows.
    const int dy = model.m_bLandscape
                       ? Int(pie.centerY - 120)
                       : Int((model.m_chartHeight - model.m_bottomReserve) / 2 - pie.centerY);
    Fill(model, dc, Shape::Ellipse, Shifted(pie.top, dy), kWhite);
    Fill(model, dc, Shape::Ellipse, Shifted(pie.bottom, dy), kWhite);
    Fill(model, dc, Shape::Rect, Shifted(pie.wall, dy), kWhite);
    BlitRect(model, dc, 0, dy, w, h, canvas.m_pieWorkDC, 0, 0, SRCAND);
    model.m_pieCenterY += dy;
    return dy;
}

// A grey pie with a black top where nothing could be drawn.
void DrawEmptyPie(const ChartModel& model, const ChartCanvas& canvas, const PieLayout& pie,
                  int dy) {
    HDC work = canvas.m_pieWorkDC;
    CopyBackgroundInto(model, canvas, work);
    const int right = Int(model.m_chartWidth - 5);
    Fill(model, work, Shape::Ellipse, RECT{5, 50, right, Int(pie.height - 15)}, kEmptyPieGrey);
    Fill(model, work, Shape::Rect, RECT{5, Int(pie.centerY), right, Int(pie.centerY + 20)},
         kEmptyPieGrey);
    Fill(model, work, Shape::Ellipse, pie.top, kBlack);
    BlitRect(model, canvas.m_chartDC, 0, dy, Int(model.m_chartWidth), Int(model.m_chartHeight),
             work, 0, 0, SRCCOPY);
}

// White text on the pie: centred both ways in portrait, along the turned box in landscape.
void DrawPieText(const ChartModel& model, HDC dc, const CString& text, RECT rect) {
    if (model.m_bLandscape)
        DrawLabel(model, dc, text, text.GetLength(), &rect, DT_CENTER);
    else
        DrawTextW(dc, text, text.GetLength(), &rect, DT_CENTER | DT_VCENTER);
}

CString PercentText(double percent) {
    CString text;
    text.Format(u"%.2f%%", percent);
    return text;
}

// Whether two rectangles share a pixel (right and bottom edges exclusive).
bool Overlap(const RECT& a, const RECT& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// The percentages at three quarters of the radius on the slices' middles; a label that
// would overlap the last one drawn, or slice 0's, is left out.
void DrawPercentLabels(const ChartModel& model, HDC dc, const PieLayout& pie) {
    const double cx = pie.centerX;
    const double cy = model.m_pieCenterY;
    if (model.m_pieSliceCount == 1) {
        DrawPieText(model, dc, PercentText(100),
                    RECT{Int(cx - 20), Int(cy - 12), Int(cx + 20), Int(cy + 12)});
        return;
    }
    const double r = pie.radiusX * 0.75;
    const double series = model.m_nPieSeries;
    RECT first{};
    RECT last{};
    for (int j = 0; j < model.m_nCategories; ++j) {
        const double mid = (model.m_savedValues[j] + model.m_savedValues[j + 1]) / 2;
        const double radians = mid * model.m_pi / 180;
        const double lx = r * std::cos(radians);
        const double ly = r * pie.yScale * std::sin(radians);
        const CString text =
            PercentText(std::fabs(model.GetValue(Int(series), j)) / model.m_pieTotal * 100);
        // The width is measured with the terminating NUL counted.
        SIZE size{0, 0};
        GetTextExtentExPointW(dc, text, text.GetLength() + 1, 0, nullptr, nullptr, &size);
        const int half = size.cx / 2;
        const RECT label{Int(cx + lx - half), Int(cy - ly - 6), Int(half + cx + lx),
                         Int(cy - ly + 6)};
        if (j == 0) {
            first = label;
        } else if (Overlap(label, last) || Overlap(label, first)) {
            continue;
        }
        DrawPieText(model, dc, text, label);
        last = label;
    }
}

void SetTiltSlider(const ChartCanvas& canvas, int command) {
    if (canvas.m_hTiltSlider)
        ShowWindow(canvas.m_hTiltSlider, command);
}

} // namespace

PieLayout ComputePieLayout(const ChartModel& model) {
    const double w = model.m_chartWidth;
    PieLayout pie;
    pie.height = model.m_chartHeight - model.m_bottomReserve - model.m_pieTilt;
    pie.centerX = w / 2;
    pie.centerY = pie.height / 2;
    pie.radiusX = (w - 10) / 2;
    pie.yScale = (pie.height - 60) / (w - 10);
    pie.top = RECT{5, 30, Int(w - 5), Int(pie.height - 30)};
    pie.bottom = RECT{5, 47, Int(w - 5), Int(pie.height - 13)};
    pie.wall = RECT{5, Int(pie.centerY), Int(w - 5), Int(pie.centerY + 20)};
    return pie;
}

void DrawPie(ChartModel& model, ChartCanvas& canvas) {
    HDC dc = canvas.m_chartDC;
    const COLORREF savedTextColor = GetTextColor(dc);
    const int n = model.m_nCategories;
    const int series = model.m_nPieSeries;

    // 1. The total and the cumulative slice angles; negatives count by their size.
    model.m_pieSliceCount = n;
    model.m_pieTotal = 0;
    for (int j = 0; j < n; ++j)
        model.m_pieTotal += std::fabs(model.GetValue(series, j));
    model.m_savedValues[0] = 0;
    for (int j = 0; j < n; ++j) {
        const double share =
            model.m_pieTotal == 0 ? 0 : std::fabs(model.GetValue(series, j)) / model.m_pieTotal;
        model.m_savedValues[j + 1] = model.m_savedValues[j] + share * 360;
    }
    model.m_bUserScale = 0;

    // 2. The tilt slider shows in portrait only; the landscape pie takes the whole height.
    if (model.m_bLandscape) {
        model.m_bottomReserve = 0;
        SetTiltSlider(canvas, SW_HIDE);
    } else {
        SetTiltSlider(canvas, SW_SHOW);
    }
    const PieLayout pie = ComputePieLayout(model);

    // 3. No outlines; a white mask with the top ellipse in black, and a white work image.
    HGDIOBJ nullPen = GetStockObject(NULL_PEN);
    HGDIOBJ previousPen = SelectObject(dc, nullPen);
    HGDIOBJ previousWorkPen = SelectObject(canvas.m_pieWorkDC, nullPen);
    SelectObject(canvas.m_maskDC, nullPen);
    Fill(model, canvas.m_maskDC, Shape::Rect, WholeCanvas(model), kWhite);
    Fill(model, canvas.m_maskDC, Shape::Ellipse, pie.top, kBlack);
    Fill(model, canvas.m_pieWorkDC, Shape::Rect, WholeCanvas(model), kWhite);

    // 4. What the tap handling reads.
    model.m_pieCenterX = pie.centerX;
    model.m_pieCenterY = pie.centerY;
    model.m_pieYScale = pie.yScale;

    // 5 to 8. The slices, put on the background.
    const bool drawn = DrawSlices(model, canvas, pie);
    const int dy = ComposePie(model, canvas, pie);
    if (!drawn)
        DrawEmptyPie(model, canvas, pie, dy);

    // 9. The landscape title bar, as every chart type has it.
    if (model.m_bLandscape)
        DrawLandscapeTitleBar(model, canvas);
    // 10. The navigator shows the pie as it is.
    if (NavigatorShown(canvas) && !model.m_bLandscape)
        MakePieNavigatorImage(model, canvas);

    // 11 to 14. The texts.
    HGDIOBJ previousFont = model.m_bLandscape ? SelectObject(dc, canvas.m_fontDown) : nullptr;
    SetTextColor(dc, kWhite);
    if (!drawn) {
        WCHAR text[64] = {};
        const int length =
            LoadStringW(canvas.m_resources, IDS_EMPTY_PIE, text, static_cast<int>(std::size(text)));
        SetBkMode(dc, TRANSPARENT);
        RECT rect{0, Int(model.m_pieCenterY - 12), Int(model.m_chartWidth),
                  Int(model.m_pieCenterY + 12)};
        DrawLabel(model, dc, text, length, &rect,
                  model.m_bLandscape ? DT_CENTER : DT_CENTER | DT_VCENTER);
        SetBkMode(dc, OPAQUE);
    }
    SelectObject(dc, previousPen);
    SelectObject(canvas.m_pieWorkDC, previousWorkPen);
    if (model.m_bShowAxisValues == 1 && drawn) {
        SetBkMode(dc, TRANSPARENT);
        DrawPercentLabels(model, dc, pie);
        SetBkMode(dc, OPAQUE);
    }

    // 15. The text colour and font back; the slider's range follows the canvas height.
    SetTextColor(dc, savedTextColor);
    if (previousFont)
        SelectObject(dc, previousFont);
    if (canvas.m_hTiltSlider) {
        const int most = Int((model.m_chartHeight - model.m_bottomReserve - 60) / 2);
        SendMessageW(canvas.m_hTiltSlider, kTrackbarSetRange, FALSE, MAKELONG(0, most));
    }
}
