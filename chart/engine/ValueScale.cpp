// The value scale of a render: the Scatter X axis, the value range, the steps of the value
// axis, the margin of its labels, the plot geometry, and the plotted values under a user
// scale.
#include "chart/engine/Renderer.h"

#include <algorithm>
#include <cmath>

namespace {

// The sentinels that the searches for the largest and smallest X value start from.
constexpr double kBelowEveryValue = -1.7e308;
constexpr double kAboveEveryValue = 1.7e308;
// The value labels end this far right of the label margin.
constexpr int kLabelRightOfMargin = 9;

bool HasFraction(double value) {
    double whole = 0;
    return std::modf(value, &whole) != 0;
}

// The unit that makes a raw step below 1 at least 1: the power of ten just above 1 / raw.
double UnitForSmallStep(double raw) {
    const double x = 1 / raw;
    double unit = 10;
    for (double limit = 10; unit < 10000000 && x >= limit; limit *= 10)
        unit *= 10;
    return unit;
}

// The width of a text measured the way the label margin counts it: with the character after
// the text (its terminating NUL) included.
int MeasuredWidth(HDC dc, const CString& text) {
    SIZE size{0, 0};
    GetTextExtentExPointW(dc, text, text.GetLength() + 1, 0, nullptr, nullptr, &size);
    return size.cx;
}

// The texts that the label margin is measured from, for the top and the bottom of the axis.
CString MarginText(double value, double unit) {
    if (unit == 1)
        return ValueLabelText(value, 1);
    CString text = ValueLabelText(value, unit);
    text += u"0";
    return text;
}

// The labels end at the margin plus 9 and the upward Y title of portrait takes the strip of one
// line of its font at the left edge. The margin counts one character more than each label text,
// which leaves them apart only when that character is wide enough: a narrower one would put the
// widest label over the title, so the margin then grows until that label starts right of the
// strip.
void KeepLabelsClearOfTheYTitle(ChartModel& model, const ChartCanvas& canvas,
                                const CString& topText, const CString& bottomText) {
    HDC dc = canvas.m_chartDC;
    SIZE top{0, 0}, bottom{0, 0};
    GetTextExtentExPointW(dc, topText, topText.GetLength(), 0, nullptr, nullptr, &top);
    GetTextExtentExPointW(dc, bottomText, bottomText.GetLength(), 0, nullptr, nullptr, &bottom);
    HGDIOBJ previous = SelectObject(dc, canvas.m_fontUp);
    TEXTMETRICW title{};
    GetTextMetricsW(dc, &title);
    SelectObject(dc, previous);
    const double clear = title.tmHeight + std::max(top.cx, bottom.cx) - kLabelRightOfMargin;
    model.m_valueLabelWidth = std::max(model.m_valueLabelWidth, clear);
}

} // namespace

double NiceStep(double raw) {
    // A raw step of zero (all X values equal) has no power of ten; one unit per interval
    // keeps the axis finite and non-empty.
    if (!(raw > 0) || !std::isfinite(raw))
        return 1;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = std::floor(raw / p);
    double step = (f + 1) * p;
    if ((f + 0.5) * p >= raw)
        step = (f + 0.5) * p;
    if (f * p >= raw)
        step = f * p;
    return step;
}

void ComputeScatterXScale(ChartModel& model) {
    const double n = model.m_scatterXIntervals;
    double xMax = kBelowEveryValue;
    double xMin = kAboveEveryValue;
    for (int c = 0; c < model.m_nCategories; ++c) {
        const double x = model.GetValue(0, c);
        if (x > xMax)
            xMax = x;
        if (x < xMin)
            xMin = x;
    }
    // Without categories the sentinels would become the axis; it runs from 0 to 1 instead.
    if (model.m_nCategories < 1)
        xMax = xMin = 0;
    model.m_scatterXMax = xMax;
    model.m_scatterXMin = xMin;
    if (xMax == 0 && xMin == 0) {
        model.m_scatterXMax = 1;
        return;
    }
    if (xMin < 0 && xMax > 0) {
        // a intervals above zero and b below, in proportion to the two sides.
        const double r = xMax / (xMax - xMin) * n;
        double whole = 0;
        const double fraction = std::modf(r, &whole);
        double a = 0;
        if (fraction > 0.5) {
            a = whole + 1;
            if (a == n)
                a = n - 1;
        } else {
            a = whole;
            if (a == 0)
                a = 1;
        }
        const double b = n - a;
        const double raw = std::fmax(xMax / a, -(xMin / b));
        const double step = NiceStep(raw);
        model.m_scatterXMin = -(step * b);
        model.m_scatterXMax = n * step - step * b;
        return;
    }
    if (model.m_bScatterForceZero == 0) {
        const double step = NiceStep((xMax - xMin) / n);
        model.m_scatterXMax = n * step + xMin;
        return;
    }
    if (xMin >= 0) {
        if (xMax > 0) {
            const double step = NiceStep(xMax / n);
            model.m_scatterXMin = 0;
            model.m_scatterXMax = n * step;
        }
        return;
    }
    if (xMax < 0) {
        const double step = NiceStep(-xMin / n);
        model.m_scatterXMin = -(n * step);
        model.m_scatterXMax = 0;
    }
}

void ComputeValueRange(ChartModel& model) {
    const bool stacked = IsStackedType(model.m_chartType);
    double top = 0;
    double bottom = 0;
    if (stacked) {
        for (int c = 0; c < model.m_nCategories; ++c) {
            double positive = 0;
            double negative = 0;
            for (int s = 0; s < model.m_nSeries; ++s) {
                const double v = model.GetValue(s, c);
                if (v >= 0)
                    positive += v;
                else
                    negative += v;
            }
            if (positive > top)
                top = positive;
            if (negative < bottom)
                bottom = negative;
        }
    } else {
        const int firstSeries = model.m_chartType == Scatter ? 1 : 0;
        for (int s = firstSeries; s < model.m_nSeries; ++s) {
            for (int c = 0; c < model.m_nCategories; ++c) {
                const double v = model.GetValue(s, c);
                if (v > top)
                    top = v;
                if (v < bottom)
                    bottom = v;
            }
        }
    }
    if (model.m_bUserScale != 1) {
        if (top == 0)
            top = 1;
    } else {
        bottom = model.m_userMin;
        if (top == 0 || (top > 0 && top < model.m_userMax) || stacked)
            top = model.m_userMax;
        // A user scale whose limits are equal (or reversed) leaves no range to divide the
        // axis by; like an all-zero chart, the axis then runs one unit above its bottom.
        if (!(top > bottom))
            top = bottom + 1;
    }
    model.m_valueMax = top;
    model.m_valueMin = bottom;
}

RenderScale ComputeScaleSteps(const ChartModel& model) {
    const bool user = model.m_bUserScale == 1;
    const double top = model.m_valueMax;
    const double bottom = model.m_valueMin;
    RenderScale scale;
    const double raw = (top - bottom) * 0.2;
    double unit = 1;
    if (raw > 1 && raw < 18 && HasFraction(top))
        unit = 10;
    if (raw < 1)
        unit = UnitForSmallStep(raw);
    double step = raw * unit;
    if (std::fmod(top - bottom, 5) != 0)
        step = std::floor(step) + 1;
    double above = top / step * unit;
    if (!user && std::fmod(top, step) != 0)
        above = std::floor(above) + 1;
    double below = -bottom / step * unit;
    if (!user && std::fmod(-bottom, step) != 0)
        below = std::floor(below) + 1;
    if (!user && step > 1) {
        // One significant digit, then drop the steps that the rounder step made needless.
        const double p = std::pow(10.0, static_cast<int>(std::log10(step)));
        double q = step / p;
        if (std::fmod(step, p) != 0)
            q = std::floor(q) + 1;
        step = q * p;
        for (int i = 0; i < 2; ++i) {
            if ((above - 1) * step > top * unit)
                above -= 1;
        }
        for (int i = 0; i < 2; ++i) {
            if ((below - 1) * step > -(bottom * unit))
                below -= 1;
        }
    }
    scale.unit = unit;
    scale.step = step;
    scale.stepsAbove = above;
    scale.stepsBelow = below;
    return scale;
}

void ComputeValueLabelWidth(ChartModel& model, const ChartCanvas& canvas,
                            const RenderScale& scale) {
    const double u = scale.unit;
    const double s = scale.step;
    if (model.m_bShowAxisValues == 1) {
        const double topValue = scale.stepsAbove * s;
        const CString topText = MarginText(u > 10 ? topValue / u : topValue, u);
        const double bottomValue =
            model.m_bUserScale == 1
                ? (scale.stepsAbove - std::trunc(scale.stepsAbove + scale.stepsBelow)) / u * s
                : -(s / u * scale.stepsBelow);
        const CString bottomText = MarginText(bottomValue, u);
        const int widest = std::max(MeasuredWidth(canvas.m_chartDC, topText),
                                    MeasuredWidth(canvas.m_chartDC, bottomText));
        model.m_valueLabelWidth = widest - 17;
        if (model.m_bShowAxisTitles == 1) {
            model.m_valueLabelWidth += 12;
            // In landscape the title runs along the top instead.
            if (!model.m_bLandscape)
                KeepLabelsClearOfTheYTitle(model, canvas, topText, bottomText);
        }
        return;
    }
    model.m_valueLabelWidth = 0;
    if (model.m_bShowAxisTitles == 1)
        model.m_valueLabelWidth += 12;
}

void ApplyAxisLimits(ChartModel& model, const RenderScale& scale) {
    model.m_valueMin = -(scale.stepsBelow * scale.step / scale.unit);
    model.m_valueMax = scale.stepsAbove * scale.step / scale.unit;
}

void ComputePlotGeometry(ChartModel& model, RenderScale& scale) {
    const double w = model.m_chartWidth;
    const double h = model.m_chartHeight;
    const double l = model.m_valueLabelWidth;
    const double d = static_cast<int>(model.m_depthByZoom[model.m_nZoom]);
    // A chart without categories or series still gets its frame: its geometry is that of one.
    const double n = model.m_nCategories > 0 ? model.m_nCategories : 1;
    const double series = model.m_nSeries > 0 ? model.m_nSeries : 1;
    const int type = model.m_chartType;
    const bool threeD = IsThreeDType(type);

    scale.depth = static_cast<int>(d);
    scale.plotHeight = h - 32 - model.m_bottomReserve - model.m_axisTitleMargin;
    scale.categoryWidth = threeD ? (w - 4 - (d + 13 + l)) / n : (w - 4 - d - (l + 10)) / n;
    const double c = scale.categoryWidth;
    model.m_barWidth = IsStackedType(type) ? (w - l - d - 26 - (n - 1) * c) / n
                                           : (w - l - d - 26 - (n - 1) * c) / (n * series);

    const double p = scale.plotHeight;
    const double z = -model.m_valueMin / (model.m_valueMax - model.m_valueMin);
    model.m_baselineOffset = threeD ? -(z * p) : 1 - z * p;
    if (model.m_bUserScale == 1) {
        if (model.m_valueMin >= 0)
            model.m_baselineOffset = type == Lines2D || type == Bars2D ? 1 : 0;
        if (model.m_valueMax < 0)
            model.m_baselineOffset = -p;
    }
}

void RederiveUserScaleValues(ChartModel& model) {
    const double a = model.m_valueMax;
    const double b = model.m_valueMin;
    const int firstSeries = model.m_chartType == Scatter ? 1 : 0;
    for (int series = firstSeries; series < model.m_nSeries; ++series) {
        for (int category = 0; category < model.m_nCategories; ++category) {
            const double s = model.GetSavedValue(series, category);
            double v = 0;
            if (s >= 0) {
                if (b < 0 && a < 0)
                    v = 0;
                else if (s <= b)
                    v = 0;
                else if (s >= a)
                    v = b > 0 ? a - b : a;
                else
                    v = b > 0 ? s - b : s;
            } else {
                if (b >= 0 && a > 0)
                    v = 0;
                else if (s >= a)
                    v = 0;
                else if (s <= b)
                    v = a < 0 ? b - a : b;
                else
                    v = a < 0 ? s - a : s;
            }
            model.SetValue(series, category, v);
        }
    }
}

void ClampValuesToScale(ChartModel& model) {
    for (int series = 0; series < model.m_nSeries; ++series) {
        for (int category = 0; category < model.m_nCategories; ++category) {
            const double s = model.GetSavedValue(series, category);
            double v = s;
            if (s <= model.m_userMin)
                v = model.m_userMin;
            else if (s >= model.m_userMax)
                v = model.m_userMax;
            model.SetValue(series, category, v);
        }
    }
}
