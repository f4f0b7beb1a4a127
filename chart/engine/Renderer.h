// The chart renderer: one pass that draws the chart model into the chart canvas, with the
// value scale, the frame, grid and labels, and the data of the chart type; and the number
// texts that the renderer, the tables and the dialog show.
#pragma once

#include "chart/engine/ChartCanvas.h"
#include "chart/engine/ChartModel.h"

// The working values of one render that its drawing steps share.
struct RenderScale {
    double unit = 1;          // U: 1 or a power of ten; the axis counts steps of step / unit
    double step = 0;          // S: the grid step, in units
    double stepsAbove = 0;    // nTop: steps above the value 0
    double stepsBelow = 0;    // nBot: steps below the value 0
    double plotHeight = 0;    // P
    double categoryWidth = 0; // C: the width that one category takes
    int depth = 0;            // D: the 3D depth of the zoom level, in pixels
};

// Draws the whole chart into the canvas's chart context when model.m_bRenderNeeded is 1, and
// clears it. The thread runs at time-critical priority for the length of the render and is
// back at normal priority when this returns. After it, m_valueMax and m_valueMin hold the top
// and bottom of the drawn value axis; `scale`, when given, receives the render's working
// values.
void RenderChart(ChartModel& model, ChartCanvas& canvas, RenderScale* scale = nullptr);

// --- Value scale -------------------------------------------------------------------------

// The smallest multiple of half a power of ten that is not below raw: 1.75 gives 2, 2.25
// gives 2.5.
double NiceStep(double raw);
// The Scatter X axis from series 0: m_scatterXMin and m_scatterXMax, split into
// m_scatterXIntervals intervals.
void ComputeScatterXScale(ChartModel& model);
// m_valueMax and m_valueMin from the values (the sums of each category for the stacked
// types), widened to the user scale when one is active; the range is never empty.
void ComputeValueRange(ChartModel& model);
// U, S, nTop and nBot of the value axis for the range in m_valueMax and m_valueMin.
RenderScale ComputeScaleSteps(const ChartModel& model);
// The left margin that the value labels take (m_valueLabelWidth), measured with the font that
// the chart context holds, plus the room of the Y axis title.
void ComputeValueLabelWidth(ChartModel& model, const ChartCanvas& canvas, const RenderScale& scale);
// m_valueMax and m_valueMin become the top and bottom of the value axis.
void ApplyAxisLimits(ChartModel& model, const RenderScale& scale);
// The plot height, the category width, m_barWidth and m_baselineOffset.
void ComputePlotGeometry(ChartModel& model, RenderScale& scale);
// Under a user scale, derives the plotted values again from the saved ones, measured from the
// baseline of the axis the user chose (all types but the stacked ones and Pie).
void RederiveUserScaleValues(ChartModel& model);
// Every value becomes its saved value clamped into [m_userMin, m_userMax].
void ClampValuesToScale(ChartModel& model);

// --- Number texts ------------------------------------------------------------------------

// The display text of a number: "," between thousands, "." as decimal point, up to six
// decimals without trailing zeros when the value has a fraction: 1234.5 gives "1,234.5".
// A number too long for the 50-character format buffer comes out in exponent form.
CString FormatNumber(double value);
// Cuts trailing zeros, keeping one after a decimal point: 12.500000 becomes 12.5, 12.000000
// becomes 12.0, and 100 stays 100.
void TrimTrailingZeros(CString& text);
// The text of a value-axis label for the value at a grid line, in the axis's unit.
CString ValueLabelText(double value, double unit);
// A number in the short exponent form: "%.0e" with the exponent's leading zeros cut, so
// 1234567.8 gives 1e+6.
CString ShortExponentText(double value);
// The text of a Scatter X label: FormatNumber, or the short exponent form when that is longer
// than seven characters.
CString ScatterXLabelText(double value);

// --- Drawing steps -----------------------------------------------------------------------

// The Y axis title (when axis titles are shown); records m_yTitleTop and m_yTitleHeight.
void DrawYAxisTitle(ChartModel& model, ChartCanvas& canvas);
// The frame or walls, the landscape title bar, the X axis title, the 3D zero plane, the value
// grid and labels, the category grid and labels, and the Scatter X grid and labels.
void DrawChartFurniture(ChartModel& model, ChartCanvas& canvas, const RenderScale& scale);
// The bars of Bars3D and Bars2D, side by side within each category.
void DrawBars(ChartModel& model, ChartCanvas& canvas, const RenderScale& scale);
// The stacked bars of PileBars3D and PileBars2D.
void DrawStackedBars(ChartModel& model, ChartCanvas& canvas, const RenderScale& scale);
// A baseline through the points, drawn with a one-pixel pen of the text colour.
void DrawBaseline(const ChartModel& model, const ChartCanvas& canvas, POINT* points, int count);
// Copies the painted background into dc under the chart; the canvas is turned in landscape,
// so its device size is the portrait screen's there.
void CopyBackgroundInto(const ChartModel& model, const ChartCanvas& canvas, HDC dc);
// The bar along the right edge of the turned screen in landscape: the chart title and the
// three landscape buttons.
void DrawLandscapeTitleBar(ChartModel& model, ChartCanvas& canvas);

// How a line segment from a value a to the next value b meets the limits of a user scale.
enum SegmentKind : int {
    SegmentWhole = 0,    // inside the scale: drawn whole, with the marker of its start
    SegmentEntering = 1, // starts beyond a limit: cut at its start, no marker
    SegmentBeyond = 3,   // wholly beyond one limit: nothing is drawn
    SegmentLeaving = 4,  // starts inside and leaves: cut at its end, with the marker
};
struct SegmentCut {
    double startOffset = 0; // pixels the segment starts after its first point
    double endOffset = 0;   // pixels the segment ends before its second point
    SegmentKind kind = SegmentWhole;
};
// The cut of the segment from the unclamped value a to b, dx pixels wide, at the limits top
// and bottom. A segment that runs from beyond one limit to beyond the other is cut only at
// its start; a value equal to a limit counts as beyond it.
SegmentCut CutSegment(double a, double b, double top, double bottom, double dx);
// Whether a segment of this kind carries the marker of its first point.
inline bool HasMarker(SegmentKind kind) {
    return kind == SegmentWhole || kind == SegmentLeaving;
}

// The lines of Lines2D (markers) and Lines3D (ribbons and cubes); m_markerHalf and
// m_barWidth stay for the tap handling.
void DrawLines(ChartModel& model, ChartCanvas& canvas, const RenderScale& scale);
// The point sets of Scatter, placed by the X values of series 0.
void DrawScatter(ChartModel& model, ChartCanvas& canvas, const RenderScale& scale);

// The measures of a pie before its vertical shift.
struct PieLayout {
    double height = 0;  // pieH: the canvas height less the bottom reserve and the tilt
    double centerX = 0; // cx
    double centerY = 0; // cy
    double radiusX = 0; // rx: half the width of the top ellipse
    double yScale = 0;  // the top ellipse's height over its width
    RECT top{};         // the top ellipse
    RECT bottom{};      // the bottom ellipse, 17 pixels lower
    RECT wall{};        // the band between the two ellipses' centres
};
PieLayout ComputePieLayout(const ChartModel& model);
// The pie of series m_nPieSeries on the background: slices, wall, percentage labels or
// "Empty Pie"; leaves the slice angles in m_savedValues and the centre and flattening for the
// tap handling, and clears m_bUserScale.
void DrawPie(ChartModel& model, ChartCanvas& canvas);

// --- Zoom navigator and export -------------------------------------------------------------

// Whether the zoom navigator's window is shown (never where no chart dialog set it).
bool NavigatorShown(const ChartCanvas& canvas);
// Gives the navigator the frame colour that suits the background just painted.
void UpdateNavigatorFrameColor(const ChartCanvas& canvas);
// The 100 x 80 navigator image of the drawn chart in m_thumbDC: the chart shrunk, with its
// text, axes, grid and 3D floor taken out (all types but Pie).
void MakeNavigatorImage(const ChartModel& model, ChartCanvas& canvas);
// The navigator image of a drawn pie: the pie shrunk as it is.
void MakePieNavigatorImage(const ChartModel& model, ChartCanvas& canvas);
// A new 24-bit bitmap of the drawn chart below a 20-pixel caption bar with the title, in a
// one-pixel black frame; the caller owns it. A landscape chart is exported upright, 321 x 261.
// Null when the bitmap cannot be made.
HBITMAP RenderExportBitmap(const ChartModel& model, const ChartCanvas& canvas);
