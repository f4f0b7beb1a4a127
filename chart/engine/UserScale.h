// The user scale: the value range that the user cuts from the value axis with the two markers
// of the scale bar, and the picture of the chart at its base view that the bar shows.
#pragma once

#include "chart/engine/ChartCanvas.h"
#include "chart/engine/ChartModel.h"

// Marker positions (scale bar window y): the top of the range, its bottom and the least gap.
inline constexpr int kScaleTopMost = 50;
inline constexpr int kScaleBottomMost = 236;
inline constexpr int kScaleMarkerGap = 3;

// Tool button modes that follow the scale: the plain scale icon, and the icon of an active
// user scale.
inline constexpr int kToolButtonsNormal = 1;
inline constexpr int kToolButtonsScaled = 2;

struct ScaleMarkers {
    int top = kScaleTopMost;
    int bottom = kScaleBottomMost;
};

// The value at marker position p on the axis of the last drawing (m_valueMax to m_valueMin
// over 186 pixels).
double ScaleLimit(const ChartModel& model, double position);
// The upper limit u rounded down by the size of the range.
double RoundUserMax(double u, double range);

// Sets the user scale from the closed scale bar's markers: markers at both ends drop it,
// others set m_userMin and m_userMax, save the values and clamp them (Scatter's X values
// stay). Returns the tool button mode that suits the result.
int ApplyUserScale(ChartModel& model, ScaleMarkers markers);

// Draws the chart at its base view (zoom 0, axis values on, titles off, unclamped values)
// into canvas.m_scaleImageDC, puts the view back with the user scale off and draws it again.
// Returns the markers to open the bar with: the user scale's own, or both ends.
ScaleMarkers DrawScaleImage(ChartModel& model, ChartCanvas& canvas);
