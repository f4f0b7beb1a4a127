// The chart background: white, black, four gradients or six tiled textures, painted into the
// background canvas and the thumbnail background, and kept there until the kind (or, for a
// gradient, the orientation) changes.
#include "chart/engine/Landscape.h"

namespace {

constexpr int kGradientSteps = 80;
constexpr int kLandscapeGradientWidth = 230;
constexpr int kLandscapeGradientHeight = 320;

bool IsGradient(int kind) {
    return kind >= BackgroundBlue && kind <= BackgroundGray;
}

bool IsTexture(int kind) {
    return kind >= BackgroundBricks1 && kind <= BackgroundWater;
}

// The gradients, the woods, Bricks2 and Black carry light text; White, Bricks1, Sand and Water
// dark text.
bool IsLight(int kind) {
    return !(IsGradient(kind) || kind == BackgroundWood1 || kind == BackgroundWood2 ||
             kind == BackgroundBricks2 || kind == BackgroundBlack);
}

UINT TextureBitmapOf(int kind) {
    switch (kind) {
    case BackgroundBricks1:
        return IDB_BRICKS1;
    case BackgroundSand:
        return IDB_SAND;
    case BackgroundWood1:
        return IDB_WOOD1;
    case BackgroundWood2:
        return IDB_WOOD2;
    case BackgroundBricks2:
        return IDB_BRICKS2;
    default:
        return IDB_WATER;
    }
}

// The colour of gradient step t: the channel value placed in the kind's colour byte.
COLORREF GradientColour(int kind, double t, bool landscape) {
    const bool gray = kind == BackgroundGray;
    const int c = static_cast<int>(t * (gray ? 2.5 : 3.1875));
    // The landscape strip runs the other way, so that after the quarter turn the dark end
    // again lies at the top of the turned chart.
    const int value = (landscape ? (gray ? 200 : 255) - c : c) & 0xFF;
    switch (kind) {
    case BackgroundBlue:
        return static_cast<COLORREF>(value) << 16;
    case BackgroundRed:
        return static_cast<COLORREF>(value);
    case BackgroundGreen:
        return static_cast<COLORREF>(value) << 8;
    default:
        return static_cast<COLORREF>(value) * 0x010101;
    }
}

void UseTextColour(ChartCanvas& canvas, COLORREF colour) {
    SelectObject(canvas.m_chartDC,
                 canvas.m_pen[colour == kTextOnLight ? kPenTextOnLight : kPenTextOnDark]);
    SetTextColor(canvas.m_chartDC, colour);
    canvas.m_textColor = colour;
}

void FillBoth(ChartCanvas& canvas, HBRUSH brush, LONG backgroundRight) {
    const RECT background{-1, -1, backgroundRight, kCanvasHeight};
    FillRect(canvas.m_backgroundDC, &background, brush);
    const RECT thumb{-1, -1, kThumbBackgroundWidth, kThumbBackgroundHeight};
    FillRect(canvas.m_thumbBackgroundDC, &thumb, brush);
}

// The rows below the portrait gradient take its foot colour, so that nothing of an earlier
// painting is left there for a copy of the whole canvas (the export) to pick up.
void FillBelowGradient(ChartCanvas& canvas, double extent) {
    const int top = static_cast<int>(extent);
    if (top >= kCanvasHeight)
        return;
    StretchBlt(canvas.m_backgroundDC, 0, top, kCanvasWidth, kCanvasHeight - top,
               canvas.m_thumbBackgroundDC, 0, kThumbBackgroundHeight - 1, 1, 1, SRCCOPY);
}

void PaintGradient(const ChartModel& model, ChartCanvas& canvas, double extent) {
    const bool landscape = model.m_bLandscape == 1;
    HDC stripDC = CreateCompatibleDC(canvas.m_chartDC);
    HBITMAP strip = CreateCompatibleBitmap(canvas.m_chartDC, landscape ? kGradientSteps : 1,
                                           landscape ? 1 : kGradientSteps);
    HGDIOBJ old = SelectObject(stripDC, strip);
    for (double t = 0; t < kGradientSteps; t += 1) {
        const COLORREF colour =
            GetNearestColor(stripDC, GradientColour(model.m_background, t, landscape));
        const int step = static_cast<int>(t);
        SetPixel(stripDC, landscape ? step : 0, landscape ? 0 : step, colour);
    }
    canvas.m_backgroundBrush = CreatePatternBrush(strip);
    const RECT thumb{-1, -1, kThumbBackgroundWidth, kThumbBackgroundHeight};
    FillRect(canvas.m_thumbBackgroundDC, &thumb, canvas.m_backgroundBrush);
    if (landscape)
        StretchBlt(canvas.m_backgroundDC, 0, 0, kLandscapeGradientWidth,
                   kLandscapeGradientHeight + 1, canvas.m_thumbBackgroundDC, 0, 0, kGradientSteps,
                   kGradientSteps, SRCCOPY);
    else {
        StretchBlt(canvas.m_backgroundDC, 0, 0, static_cast<int>(model.m_chartWidth + 1),
                   static_cast<int>(extent), canvas.m_thumbBackgroundDC, 0, 0,
                   kThumbBackgroundWidth, kThumbBackgroundHeight, SRCCOPY);
        FillBelowGradient(canvas, extent);
    }
    SelectObject(stripDC, old);
    DeleteDC(stripDC);
    DeleteObject(strip);
}

// The gradient kept in the thumbnail background, stretched again to the current canvas size.
void RestretchGradient(const ChartModel& model, ChartCanvas& canvas, double extent) {
    if (model.m_bLandscape == 1)
        StretchBlt(canvas.m_backgroundDC, 0, 0, kLandscapeGradientWidth, kLandscapeGradientHeight,
                   canvas.m_thumbBackgroundDC, 0, 0, kGradientSteps, 1, SRCCOPY);
    else {
        StretchBlt(canvas.m_backgroundDC, 0, 0, static_cast<int>(model.m_chartWidth),
                   static_cast<int>(extent), canvas.m_thumbBackgroundDC, 0, 0, 1, kGradientSteps,
                   SRCCOPY);
        FillBelowGradient(canvas, extent);
    }
}

} // namespace

void PaintBackground(ChartModel& model, ChartCanvas& canvas) {
    const int kind = model.m_background;
    const double extent = model.m_bLandscape == 1 ? kLandscapeGradientWidth
                                                  : model.m_chartHeight - model.m_bottomReserve +
                                                        model.m_backgroundExtra + 18;

    // The painting of the last call still fits: only the chart canvas's text colour and pen
    // are set again.
    if (canvas.m_lastBackground == kind) {
        if (!IsGradient(kind)) {
            UseTextColour(canvas, canvas.m_textColor == kTextOnLight ? kTextOnLight : kTextOnDark);
            return;
        }
        if (canvas.m_lastLandscape == model.m_bLandscape) {
            RestretchGradient(model, canvas, extent);
            UseTextColour(canvas, kTextOnDark);
            return;
        }
    }

    canvas.m_lastLandscape = model.m_bLandscape;
    canvas.m_lastBackground = kind;
    if (canvas.m_backgroundBrush)
        DeleteObject(canvas.m_backgroundBrush);
    canvas.m_backgroundBrush = nullptr;

    if (IsGradient(kind)) {
        PaintGradient(model, canvas, extent);
    } else if (IsTexture(kind)) {
        // The brush keeps its own copy of the pattern, so the bitmap goes at once.
        HBITMAP texture = LoadBitmapW(canvas.m_resources, MAKEINTRESOURCEW(TextureBitmapOf(kind)));
        if (texture) {
            canvas.m_backgroundBrush = CreatePatternBrush(texture);
            DeleteObject(texture);
        }
        if (canvas.m_backgroundBrush)
            FillBoth(canvas, canvas.m_backgroundBrush, kCanvasWidth);
    } else {
        canvas.m_backgroundBrush = CreateSolidBrush(kind == BackgroundBlack ? 0x000000 : 0xFFFFFF);
        FillBoth(canvas, canvas.m_backgroundBrush, 540);
    }

    UseTextColour(canvas, IsLight(kind) ? kTextOnLight : kTextOnDark);
    canvas.m_gridPenSlot = IsLight(kind) ? kPenGridOnLight : kPenGridOnDark;
}
