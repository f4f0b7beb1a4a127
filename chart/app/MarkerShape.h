// The handle that marks a draggable horizontal line: a line across the window with a small
// grip and two arrow tips, drawn inverted so that drawing it twice removes it.
#pragma once

#include "afx/afx.h"

// Draws the handle centred at x on the line y with R2_NOT, keeping the previous raster
// operation. Closed tips are drawn as triangles, open ones as two strokes.
void DrawMarkerShape(HDC dc, int x, int y, bool closedTips);
