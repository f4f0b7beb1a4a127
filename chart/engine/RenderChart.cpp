// RenderChart: the one pass that draws the chart model into the chart canvas, in a fixed
// order: background, scale, furniture, the chart type's data.
#include "chart/engine/Landscape.h"
#include "chart/engine/Renderer.h"
#include "chart/engine/ZoomNavigator.h"

namespace {

// The canvas height kept free below the plot while zoomed in, and in landscape.
constexpr double kZoomedBottomReserve = 35;
constexpr double kLandscapeBottomReserve = 15;
// Where the zoom navigator sits over the chart, and its size.
constexpr RECT kNavigatorPlace{132, 33, 132 + 106, 33 + 85};

// Holds the thread at time-critical priority for the length of a render, so that ordinary
// work does not interrupt it, and puts it back to normal however the render ends.
class TimeCriticalPriority {
public:
    TimeCriticalPriority() { SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL); }
    ~TimeCriticalPriority() { SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL); }
    TimeCriticalPriority(const TimeCriticalPriority&) = delete;
    TimeCriticalPriority& operator=(const TimeCriticalPriority&) = delete;
};

// The value scale and the margins, with the Y axis title drawn while the margins are made.
RenderScale ComputeScale(ChartModel& model, ChartCanvas& canvas) {
    ComputeValueRange(model);
    RenderScale scale = ComputeScaleSteps(model);
    ComputeValueLabelWidth(model, canvas, scale);
    DrawYAxisTitle(model, canvas);
    ApplyAxisLimits(model, scale);
    ComputePlotGeometry(model, scale);
    return scale;
}

void DrawChartData(ChartModel& model, ChartCanvas& canvas, const RenderScale& scale) {
    switch (model.m_chartType) {
    case Bars3D:
    case Bars2D:
        DrawBars(model, canvas, scale);
        return;
    case PileBars3D:
    case PileBars2D:
        DrawStackedBars(model, canvas, scale);
        return;
    case Lines2D:
    case Lines3D:
        DrawLines(model, canvas, scale);
        return;
    case Scatter:
        DrawScatter(model, canvas, scale);
        return;
    case Pie:
        return;
    }
}

} // namespace

void CopyBackgroundInto(const ChartModel& model, const ChartCanvas& canvas, HDC dc) {
    const int width = model.m_bLandscape ? 242 : static_cast<int>(model.m_chartWidth) + 1;
    const int height = model.m_bLandscape ? 322 : static_cast<int>(model.m_chartHeight) + 1;
    BitBlt(dc, -1, -1, width, height, canvas.m_backgroundDC, -1, -1, SRCCOPY);
}

void RenderChart(ChartModel& model, ChartCanvas& canvas, RenderScale* scaleOut) {
    if (model.m_bRenderNeeded != 1)
        return;
    TimeCriticalPriority timeCritical;
    model.m_savedBottomReserve = model.m_bottomReserve;
    if (model.m_nZoom != 0)
        model.m_bottomReserve = kZoomedBottomReserve;
    PaintBackground(model, canvas);
    UpdateNavigatorFrameColor(canvas);

    RenderScale scale;
    if (model.m_chartType == Pie) {
        // The pie draws itself on the background; it has no value axis and no furniture.
        DrawPie(model, canvas);
    } else {
        CopyBackgroundInto(model, canvas, canvas.m_chartDC);
        if (model.m_chartType == Scatter)
            ComputeScatterXScale(model);
        if (model.m_bLandscape)
            model.m_bottomReserve = kLandscapeBottomReserve;
        scale = ComputeScale(model, canvas);
        DrawChartFurniture(model, canvas, scale);
        if (model.m_bUserScale == 1 && !IsStackedType(model.m_chartType))
            RederiveUserScaleValues(model);
        DrawChartData(model, canvas, scale);
        if (model.m_nZoom > 0 && NavigatorShown(canvas))
            MakeNavigatorImage(model, canvas);
    }

    model.m_bRenderNeeded = 0;
    model.m_bottomReserve = model.m_savedBottomReserve;
    if (NavigatorShown(canvas)) {
        const RECT& place = kNavigatorPlace;
        SetWindowPos(canvas.m_pZoomNavigator->m_hWnd, nullptr, place.left, place.top,
                     place.right - place.left, place.bottom - place.top, SWP_NOZORDER);
    }
    if (scaleOut != nullptr)
        *scaleOut = scale;
}
