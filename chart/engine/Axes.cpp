// The chart's furniture: the axis titles, the 2D frame or the 3D walls and floor, the
// landscape title bar, the 3D zero plane, the dashed grid and the labels of both axes.
#include "chart/engine/Landscape.h"
#include "chart/engine/Renderer.h"

#include <cmath>

namespace {

constexpr COLORREF kFloorColor = 0xAAAAAA;
constexpr COLORREF kLandscapeButtonKey = 0x00FF00;
// The top of the plot (2D) and of the front plane (3D).
constexpr int kPlotTop = 30;
// The device rectangle of the title bar along the right edge of the turned screen.
constexpr RECT kLandscapeTitleBar{222, 0, 242, 320};
constexpr int kLandscapeButtonsX = 224;
constexpr int kLandscapeButtonsY = 270;
// The last Scatter X label moves further left when its text is this long or longer.
constexpr int kLongScatterLabel = 7;

// The measures of one render in the names the drawing rules use.
struct Frame {
    explicit Frame(const ChartModel& model, const RenderScale& scale)
        : w(model.m_chartWidth), h(model.m_chartHeight), l(model.m_valueLabelWidth),
          r(model.m_bottomReserve), m(model.m_axisTitleMargin), d(scale.depth), p(scale.plotHeight),
          c(scale.categoryWidth), threeD(IsThreeDType(model.m_chartType)) {}
    double w, h, l, r, m, d, p, c;
    bool threeD;
};

int Int(double value) {
    return static_cast<int>(value);
}

void DrawLine(const ChartModel& model, HDC dc, int x1, int y1, int x2, int y2) {
    POINT line[2] = {{x1, y1}, {x2, y2}};
    DrawPolyline(model, dc, line, 2);
}

void DrawPlotFrame(const ChartModel& model, HDC dc, const Frame& f) {
    if (!f.threeD) {
        const int xl = Int(f.l + 10), xr = Int(f.w - 4 - f.d), yb = Int(f.h - f.r - 2 - f.m);
        POINT frame[5] = {{xl, yb}, {xr, yb}, {xr, kPlotTop}, {xl, kPlotTop}, {xl, yb}};
        DrawPolyline(model, dc, frame, 5);
        return;
    }
    const int xf = Int(f.l + 11), xb = Int(f.d + 13 + f.l);
    const int yf = Int(f.h - f.r - f.m - 3), yk = Int(f.h - 3 - f.d - f.r - f.m - 2);
    const int xr = Int(f.w - 4), backTop = Int(27 - f.d);
    POINT leftWall[5] = {{xf, yf}, {xb, yk}, {xb, backTop}, {xf, kPlotTop - 1}, {xf, yf}};
    DrawPolyline(model, dc, leftWall, 5);
    POINT backWall[4] = {{xb, yk}, {xr, yk}, {xr, backTop}, {xb, backTop}};
    DrawPolyline(model, dc, backWall, 4);
    HBRUSH floorBrush = CreateSolidBrush(kFloorColor);
    HGDIOBJ previous = SelectObject(dc, floorBrush);
    POINT floor[5] = {{xf, yf}, {Int(f.w - 6 - f.d), yf}, {xr, yk}, {xb, yk}, {xf, yf}};
    DrawPolygon(model, dc, floor, 5);
    SelectObject(dc, previous);
    DeleteObject(floorBrush);
}

} // namespace

void DrawLandscapeTitleBar(ChartModel& model, ChartCanvas& canvas) {
    HDC dc = canvas.m_chartDC;
    const COLORREF previousColor = SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ previousFont = SelectObject(dc, canvas.m_fontDownLarge);
    FillRect(dc, &kLandscapeTitleBar, canvas.m_hStripBrush);
    RECT title{0, -1, Int(model.m_chartWidth), 15};
    DrawLabel(model, dc, model.m_strTitle, model.m_strTitle.GetLength(), &title, DT_CENTER);
    SelectObject(dc, previousFont);
    SetTextColor(dc, previousColor);
    SetBkMode(dc, OPAQUE);
    // The button image is 16 x 48: only what the bitmap holds is copied.
    TransparentImage(dc, kLandscapeButtonsX, kLandscapeButtonsY, kLandscapeButtonsWidth,
                     kLandscapeButtonsHeight, canvas.m_landscapeButtonsDC, 0, 0,
                     kLandscapeButtonsWidth, kLandscapeButtonsHeight, kLandscapeButtonKey);
}

namespace {

void DrawXAxisTitle(ChartModel& model, ChartCanvas& canvas, const Frame& f) {
    HDC dc = canvas.m_chartDC;
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ previousFont =
        SelectObject(dc, model.m_bLandscape ? canvas.m_fontDownBold : canvas.m_fontBold);
    model.m_xTitleLeft = Int(f.l + 9);
    model.m_xTitleRight = Int(f.w - 7 - f.d);
    RECT title{model.m_xTitleLeft, Int(f.h - f.r), model.m_xTitleRight, Int(f.h - f.r + 12)};
    DrawLabel(model, dc, model.m_strAxisXTitle, model.m_strAxisXTitle.GetLength(), &title,
              DT_CENTER);
    SelectObject(dc, previousFont);
    SetBkMode(dc, OPAQUE);
}

void DrawZeroPlane(const ChartModel& model, HDC dc, const Frame& f) {
    if (model.m_baselineOffset == 0)
        return;
    const double b = model.m_baselineOffset - 2;
    const int y1 = Int(f.h + b - f.r - f.m - 1);
    const int y2 = Int(f.h + b - 3 - f.d - f.r - f.m);
    POINT plane[5] = {{Int(f.l + 11), y1},
                      {Int(f.w - 6 - f.d), y1},
                      {Int(f.w - 4), y2},
                      {Int(f.d + 13 + f.l), y2},
                      {Int(f.l + 11), y1}};
    DrawPolyline(model, dc, plane, 5);
}

void DrawValueGrid(ChartModel& model, HDC dc, const Frame& f, const RenderScale& scale) {
    const double top = scale.stepsAbove;
    const double intervals = model.m_bUserScale == 1
                                 ? scale.stepsAbove + scale.stepsBelow
                                 : std::trunc(scale.stepsAbove + scale.stepsBelow);
    for (int k = 0; k <= intervals; ++k) {
        // The zero line is left to the frame (2D) or the zero plane (3D): it is not dashed.
        if (k < intervals && k != 0 && top - k != 0 && model.m_bShowGridLines == 1) {
            const double y = kPlotTop + k * f.p / intervals;
            if (f.threeD) {
                const int backY = Int(27 - f.d + k * f.p / intervals);
                POINT line[3] = {
                    {Int(f.l + 11), Int(y)}, {Int(f.d + 13 + f.l), backY}, {Int(f.w - 4), backY}};
                DrawPolyline(model, dc, line, 3);
            } else {
                DrawLine(model, dc, Int(f.l + 10), Int(y), Int(f.w - 4 - f.d), Int(y));
            }
        }
        if (model.m_bShowAxisValues != 1)
            continue;
        const double value = (top - k) * (1 / scale.unit) * scale.step;
        const CString text = ValueLabelText(value, scale.unit);
        // The label rows are spread over one pixel less than the grid lines.
        const double yk = k * (f.h - 33 - f.r - f.m) / intervals;
        RECT label{1, Int(yk + 24), Int(f.l + 9), Int(yk + 44)};
        DrawLabel(model, dc, text, text.GetLength(), &label, DT_RIGHT);
    }
}

// The turned device rectangle of a label, as the dialog's tap test sees it.
RECT DeviceRect(const ChartModel& model, const RECT& rect) {
    if (!model.m_bLandscape)
        return rect;
    return RECT{240 - rect.bottom, rect.left, 240 - rect.top, rect.right};
}

void DrawCategoryGrid(ChartModel& model, HDC dc, const Frame& f) {
    const int n = model.m_nCategories;
    // Category numbers are labelled every `spacing` categories, so that at most about 14
    // labels (10 beyond 100 categories) share the axis.
    const int spacing = n > 100 ? n / 10 + 1 : n / 14 + 1;
    const double yb = f.h - f.r - f.m - 2;
    for (int i = 1; i <= n; ++i) {
        if (model.m_bShowGridLines == 1 && i < n) {
            if (f.threeD) {
                const int xBack = Int(f.d + f.l + i * f.c + 14);
                POINT line[3] = {{xBack, Int(27 - f.d)},
                                 {xBack, Int(f.h - 3 - f.d - f.r - f.m - 2)},
                                 {Int(f.l + i * f.c + 10), Int(yb)}};
                DrawPolyline(model, dc, line, 3);
            } else {
                const int x = Int(f.l + i * f.c + 10);
                DrawLine(model, dc, x, kPlotTop, x, Int(f.h - f.r - 1 - f.m));
            }
        }
        if (model.m_bShowAxisValues != 1 || i % spacing != 0)
            continue;
        const CString text = FormatNumber(i);
        RECT label{Int(f.l + (i - 1) * f.c + 3), Int(yb), Int(f.l + i * f.c + 19), Int(yb + 10)};
        const RECT device = DeviceRect(model, label);
        DrawLabel(model, dc, text, text.GetLength(), &label, DT_CENTER);
        const int index = i / spacing;
        if (index < kMaxCategoryLabelRects)
            model.m_categoryLabelRects[index] = device;
    }
}

void DrawScatterXGrid(ChartModel& model, ChartCanvas& canvas, const Frame& f) {
    HDC dc = canvas.m_chartDC;
    const double n = model.m_scatterXIntervals;
    const double width = (f.w - 4 - f.d) - (f.l + 10);
    const double yb = f.h - f.r - f.m - 2;
    const int plotBottom = Int(f.h - f.r - 1 - f.m);
    bool zeroFound = false;
    double zeroX = 0;
    for (int k = 0; k <= n; ++k) {
        const double x = width / n * k + (f.l + 10);
        if (model.m_bShowGridLines == 1)
            DrawLine(model, dc, Int(x), kPlotTop, Int(x), plotBottom);
        const double value =
            (model.m_scatterXMax - model.m_scatterXMin) / n * k + model.m_scatterXMin;
        if (value == 0) {
            zeroFound = true;
            zeroX = x;
        }
        if (model.m_bShowAxisValues != 1)
            continue;
        const CString text = ScatterXLabelText(value);
        RECT label{Int(x - 30), Int(yb + 1), Int(x + 30), Int(yb + 12)};
        if (k == n)
            label.left = text.GetLength() < kLongScatterLabel ? Int(x - 34) : Int(x - 38);
        DrawLabel(model, dc, text, text.GetLength(), &label, DT_CENTER);
    }
    if (!zeroFound)
        return;
    HPEN zeroPen = CreatePen(PS_SOLID, 1, canvas.m_textColor);
    HGDIOBJ previous = SelectObject(dc, zeroPen);
    DrawLine(model, dc, Int(zeroX), kPlotTop, Int(zeroX), plotBottom);
    SelectObject(dc, previous);
    DeleteObject(zeroPen);
}

} // namespace

void DrawYAxisTitle(ChartModel& model, ChartCanvas& canvas) {
    if (model.m_bShowAxisTitles != 1)
        return;
    HDC dc = canvas.m_chartDC;
    const CString& title = model.m_strAxisYTitle;
    SetBkMode(dc, TRANSPARENT);
    if (model.m_bLandscape) {
        // Along the top of the turned screen, unturned.
        HGDIOBJ previous = SelectObject(dc, canvas.m_fontBold);
        RECT band{0, 0, 240, 15};
        DrawTextW(dc, title, title.GetLength(), &band, DT_CENTER);
        SelectObject(dc, previous);
        SetBkMode(dc, OPAQUE);
        return;
    }
    HGDIOBJ previous = SelectObject(dc, canvas.m_fontUp);
    SIZE size{0, 0};
    GetTextExtentExPointW(dc, title, title.GetLength(), 0, nullptr, nullptr, &size);
    const int w = size.cx;
    model.m_yTitleHeight = w;
    const double centre =
        (model.m_chartHeight + 44 - model.m_bottomReserve - model.m_axisTitleMargin) * 0.5;
    model.m_yTitleTop = Int(centre - w / 2);
    // Bottom-aligned in a band ending half its length below the centre, the upward text runs
    // up from one line height above the band's end, in the strip of one line height at the
    // left edge, clear of the value labels.
    RECT band{0, 0, 20, Int(w / 2 + centre)};
    DrawTextW(dc, title, title.GetLength(), &band, DT_BOTTOM);
    SelectObject(dc, previous);
    SetBkMode(dc, OPAQUE);
}

void DrawChartFurniture(ChartModel& model, ChartCanvas& canvas, const RenderScale& scale) {
    HDC dc = canvas.m_chartDC;
    const Frame f(model, scale);

    // The outlines are polylines drawn with the text pen that the background selected.
    HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DrawPlotFrame(model, dc, f);
    if (model.m_bLandscape)
        DrawLandscapeTitleBar(model, canvas);
    if (model.m_bShowAxisTitles == 1)
        DrawXAxisTitle(model, canvas, f);
    const bool axisCrossesZero = model.m_valueMax >= 0 && model.m_valueMin < 0;
    if (f.threeD && (model.m_bUserScale != 1 || axisCrossesZero))
        DrawZeroPlane(model, dc, f);
    SelectObject(dc, previousBrush);

    HGDIOBJ previousPen = SelectObject(dc, canvas.m_pen[canvas.m_gridPenSlot]);
    HGDIOBJ previousFont = model.m_bLandscape ? SelectObject(dc, canvas.m_fontDown) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    DrawValueGrid(model, dc, f, scale);
    if ((model.m_bShowGridLines == 1 || model.m_bShowAxisValues == 1) &&
        model.m_chartType != Scatter)
        DrawCategoryGrid(model, dc, f);
    if (model.m_chartType == Scatter)
        DrawScatterXGrid(model, canvas, f);
    if (previousFont != nullptr)
        SelectObject(dc, previousFont);
    SelectObject(dc, previousPen);
    SetBkMode(dc, OPAQUE);
}
