/*
 * Cuts the chart's values to a range chosen with two markers and prepares the picture in which
 * they are set. DrawScaleImage comes first: it puts back the unclamped values, draws the base view
 * and returns the starting markers. ApplyUserScale then turns the final markers into limits, saves
 * the values and clamps them. The marker positions, the saved matrix and m_bUserScale in the model
 * carry the state from one call to the next.
 */
#include "chart/engine/UserScale.h"

#include "chart/engine/Renderer.h"

#include <cmath>
#include <cstring>

namespace {

// The pixels between the top and bottom marker positions that the axis spans.
constexpr double kScaleSpan = 186;
constexpr double kPerPixel = 1 / kScaleSpan;

// The rows of the rounding: ranges above `above` round down to multiples of `step`.
struct RoundingRow {
    double above;
    double factor;
    double step;
};
// The rows must stay in descending order, since the first one whose bound lies below the range is
// used.
constexpr RoundingRow kRounding[] = {
    {1, 100, 0.01},
    {0.1, 1000, 0.001},
    // Ranges up to 0.1 keep three decimals, as the row above.
    {0.01, 1000, 0.001},
    {0.001, 10000, 0.0001},
    // Just below 100000.
    {0.0001, 99999.99999999999, 1e-05},
    {1e-05, 1000000, 1e-06},
    {1e-06, 10000000, 1e-07},
};

void CopyMatrix(double* to, const double* from) {
    std::memcpy(to, from, kMatrixCopyCount * sizeof(double));
}

// Sets the flag first so that RenderChart finds a drawing requested.
void Render(ChartModel& model, ChartCanvas& canvas) {
    model.m_bRenderNeeded = 1;
    RenderChart(model, canvas);
}

} // namespace

// Position 50 gives the maximum, and values fall as the position grows. On an axis from 0 to 100,
// position 143 gives 100 - 93 * 100 / 186 = 50.
double ScaleLimit(const ChartModel& model, double position) {
    const double range = model.m_valueMax - model.m_valueMin;
    return model.m_valueMax - (position - kScaleTopMost) * range * kPerPixel;
}

double RoundUserMax(double u, double range) {
    if (range >= 10)
        return u;
    for (const RoundingRow& row : kRounding)
        if (range > row.above)
            return std::floor(u * row.factor) * row.step;
    // A range of at most 1e-06 keeps the limit unrounded.
    return u;
}

int ApplyUserScale(ChartModel& model, ScaleMarkers markers) {
    model.m_scaleTopPos = markers.top;
    model.m_scaleBottomPos = markers.bottom;
    if (markers.top == kScaleTopMost && markers.bottom == kScaleBottomMost) {
        model.m_bUserScale = 0;
        return kToolButtonsNormal;
    }
    // The stored bottom is one less than the marker's window position; DrawScaleImage adds the 1
    // again before it returns the markers.
    model.m_scaleBottomPos -= 1;
    model.m_bUserScale = 1;
    const double range = model.m_valueMax - model.m_valueMin;
    model.m_userMin = ScaleLimit(model, model.m_scaleBottomPos);
    model.m_userMax = RoundUserMax(ScaleLimit(model, model.m_scaleTopPos), range);
    // m_values must hold unclamped values at this point, which DrawScaleImage sees to. Saving an
    // already clamped matrix would lose the original numbers.
    CopyMatrix(model.m_savedValues, model.m_values);
    const int first = model.m_chartType == Scatter ? 1 : 0;
    for (int series = first; series < model.m_nSeries; ++series)
        for (int category = 0; category < model.m_nCategories; ++category) {
            const double saved = model.GetSavedValue(series, category);
            double value = saved;
            if (saved < model.m_userMin)
                value = model.m_userMin;
            else if (saved > model.m_userMax)
                value = model.m_userMax;
            model.SetValue(series, category, value);
        }
    return kToolButtonsScaled;
}

ScaleMarkers DrawScaleImage(ChartModel& model, ChartCanvas& canvas) {
    ChartModel& m = model;
    const int zoom = m.m_nZoom;
    const int scrollX = m.m_scrollX;
    const int scrollY = m.m_scrollY;
    const int chartWidth = static_cast<int>(m.m_chartWidth);
    const int chartHeight = static_cast<int>(m.m_chartHeight);
    const int bottomReserve = static_cast<int>(m.m_bottomReserve);
    const int axisTitleMargin = static_cast<int>(m.m_axisTitleMargin);
    const int showAxisTitles = m.m_bShowAxisTitles;
    const int showAxisValues = m.m_bShowAxisValues;
    const int userScale = m.m_bUserScale;

    // The locals above hold the view while these settings describe the base view. A setting added
    // here also needs its line in the restoring block below.
    m.m_bottomReserve = 35;
    m.m_axisTitleMargin = 0;
    m.m_bShowAxisTitles = 0;
    m.m_bShowAxisValues = 1;
    m.m_bUserScale = 0;
    m.m_nZoom = 0;
    m.m_scrollX = 0;
    m.m_scrollY = 0;
    m.m_chartWidth = 240;
    m.m_chartHeight = 250;
    // Must precede the drawing, so that the axis spans the full data and the markers can widen an
    // earlier range again.
    if (userScale == 1)
        CopyMatrix(m.m_values, m.m_savedValues);
    // Applies to the base view alone and is set back to 0 before the normal view is drawn.
    m.m_backgroundExtra = 18;
    Render(m, canvas);
    const bool twoD = m.m_chartType == Lines2D || m.m_chartType == Bars2D ||
                      m.m_chartType == PileBars2D || m.m_chartType == Scatter;
    StretchBlt(canvas.m_scaleImageDC, 0, 1, 240, 300, canvas.m_chartDC, 0, 0, 240, twoD ? 298 : 297,
               SRCCOPY);
    m.m_backgroundExtra = 0;

    m.m_nZoom = zoom;
    m.m_scrollX = scrollX;
    m.m_scrollY = scrollY;
    m.m_chartWidth = chartWidth;
    m.m_chartHeight = chartHeight;
    m.m_bottomReserve = bottomReserve;
    m.m_axisTitleMargin = axisTitleMargin;
    m.m_bShowAxisTitles = showAxisTitles;
    m.m_bShowAxisValues = showAxisValues;
    // The base view was drawn into the same chart image, so the normal view has to be drawn again
    // once its picture is copied.
    Render(m, canvas);

    // Without a user scale the markers open at both ends: 235 is stored and the next step makes it
    // 236. An earlier bottom marker of 200 was stored as 199 and comes back as 200.
    if (userScale != 1) {
        m.m_scaleTopPos = kScaleTopMost;
        m.m_scaleBottomPos = kScaleBottomMost - 1;
    }
    m.m_scaleBottomPos += 1;
    return ScaleMarkers{static_cast<int>(m.m_scaleTopPos), static_cast<int>(m.m_scaleBottomPos)};
}
