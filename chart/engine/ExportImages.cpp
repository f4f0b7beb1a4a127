// Two small products of the drawn chart: the zoom navigator's 100 x 80 image, and the export
// bitmap (the chart below a caption bar with its title) that becomes a .bmp file or the
// clipboard's device-independent bitmap.
#include "chart/engine/Renderer.h"
#include "chart/engine/ZoomNavigator.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kThumbW = kThumbBackgroundWidth;
constexpr int kThumbH = kThumbBackgroundHeight;
// The grey floor of the 3D charts, taken out of the navigator image with the text colour.
constexpr COLORREF kFloorColor = 0xAAAAAA;
// The caption bar above the exported chart, inside the one-pixel frame.
constexpr int kCaptionBottom = 20;
// The turned canvas of the landscape view: 240 device columns, 320 rows.
constexpr int kTurnedWidth = 240;
constexpr int kLandscapeChartRows = 240;

int Int(double value) {
    return static_cast<int>(value);
}

// A 24-bit top-down DIB section and its pixel memory.
struct Dib24 {
    HBITMAP bitmap = nullptr;
    BYTE* bits = nullptr;
    int stride = 0;
};

Dib24 MakeDib24(HDC dc, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    Dib24 dib;
    void* bits = nullptr;
    dib.bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    dib.bits = static_cast<BYTE*>(bits);
    dib.stride = ((width * 24 + 31) / 32) * 4;
    return dib;
}

// Copies the turned landscape chart upright into dc at (x, y): landscape pixel (lx, ly) is
// canvas pixel (239 - ly, lx). The canvas is first read into a 24-bit image, whose bytes are
// then turned.
bool CopyLandscapeUpright(HDC dc, int x, int y, int width, int height, HDC canvasDC) {
    HDC work = CreateCompatibleDC(canvasDC);
    Dib24 turned = MakeDib24(canvasDC, kTurnedWidth, width);
    Dib24 upright = MakeDib24(canvasDC, width, height);
    bool ok = work && turned.bitmap && upright.bitmap;
    if (ok) {
        HGDIOBJ previous = SelectObject(work, turned.bitmap);
        BitBlt(work, 0, 0, kTurnedWidth, width, canvasDC, 0, 0, SRCCOPY);
        for (int ly = 0; ly < height; ++ly) {
            BYTE* out = upright.bits + static_cast<size_t>(ly) * upright.stride;
            const int column = (kTurnedWidth - 1 - ly) * 3;
            for (int lx = 0; lx < width; ++lx)
                std::memcpy(out + lx * 3,
                            turned.bits + static_cast<size_t>(lx) * turned.stride + column, 3);
        }
        SelectObject(work, upright.bitmap);
        BitBlt(dc, x, y, width, height, work, 0, 0, SRCCOPY);
        SelectObject(work, previous);
    }
    if (work)
        DeleteDC(work);
    if (turned.bitmap)
        DeleteObject(turned.bitmap);
    if (upright.bitmap)
        DeleteObject(upright.bitmap);
    return ok;
}

} // namespace

bool NavigatorShown(const ChartCanvas& canvas) {
    return canvas.m_pZoomNavigator != nullptr && canvas.m_pZoomNavigator->m_hWnd != nullptr &&
           IsWindowVisible(canvas.m_pZoomNavigator->m_hWnd);
}

void UpdateNavigatorFrameColor(const ChartCanvas& canvas) {
    if (canvas.m_pZoomNavigator != nullptr)
        canvas.m_pZoomNavigator->m_frameColor = canvas.m_textColor;
}

void MakeNavigatorImage(const ChartModel& model, ChartCanvas& canvas) {
    // The work image of the pie serves as the scratch area.
    HDC scratch = canvas.m_pieWorkDC;
    BitBlt(scratch, 0, 0, kThumbW, kThumbH, canvas.m_thumbBackgroundDC, 0, 0, SRCCOPY);
    BitBlt(canvas.m_thumbWorkDC, 0, 0, kThumbW, kThumbH, canvas.m_thumbBackgroundDC, 0, 0, SRCCOPY);
    StretchBlt(canvas.m_thumbDC, 0, 0, kThumbW, kThumbH, canvas.m_chartDC, 0, 0,
               Int(model.m_chartWidth), Int(model.m_chartHeight - 10), SRCCOPY);
    // Text, axes and grid are drawn in the text colour: without them the background shows.
    TransparentImage(scratch, 0, 0, kThumbW, kThumbH, canvas.m_thumbDC, 0, 0, kThumbW, kThumbH,
                     canvas.m_textColor);
    TransparentImage(canvas.m_thumbWorkDC, 0, 0, kThumbW, kThumbH, scratch, 0, 0, kThumbW, kThumbH,
                     kFloorColor);
    BitBlt(canvas.m_thumbDC, 0, 0, kThumbW, kThumbH, canvas.m_thumbWorkDC, 0, 0, SRCCOPY);
}

void MakePieNavigatorImage(const ChartModel& model, ChartCanvas& canvas) {
    StretchBlt(canvas.m_thumbWorkDC, 0, 0, kThumbW, kThumbH, canvas.m_chartDC, 0, 0,
               Int(model.m_chartWidth), Int(model.m_chartHeight - model.m_bottomReserve + 12),
               SRCCOPY);
    BitBlt(canvas.m_thumbDC, 0, 0, 120, 100, canvas.m_thumbWorkDC, 0, 0, SRCCOPY);
}

HBITMAP RenderExportBitmap(const ChartModel& model, const ChartCanvas& canvas) {
    const bool landscape = model.m_bLandscape == 1;
    const double w = model.m_chartWidth;
    // The landscape chart is exported upright with the 240 rows of the turned screen.
    double hTop =
        model.m_nZoom == 0 ? model.m_viewHeight + 36 - model.m_bottomReserve : model.m_chartHeight;
    if (landscape)
        hTop = kLandscapeChartRows + 11;
    const int width = Int(w + 1), height = Int(hTop + 10);

    HDC dc = CreateCompatibleDC(canvas.m_chartDC);
    HBITMAP bitmap = CreateBitmap(width, height, 1, 24, nullptr);
    if (!dc || !bitmap) {
        if (dc)
            DeleteDC(dc);
        if (bitmap)
            DeleteObject(bitmap);
        return nullptr;
    }
    HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
    HGDIOBJ previousFont = SelectObject(dc, canvas.m_fontTitle);
    HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    // A white image in a one-pixel black frame.
    Rectangle(dc, 0, 0, width, height);

    const RECT caption{1, 1, Int(w), kCaptionBottom};
    FillRect(dc, &caption, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    RECT title{0, 0, Int(w), kCaptionBottom};
    DrawTextW(dc, model.m_strTitle, model.m_strTitle.GetLength(), &title, DT_CENTER | DT_VCENTER);

    bool ok = true;
    if (landscape)
        ok = CopyLandscapeUpright(dc, 1, kCaptionBottom, Int(w - 1), Int(hTop - 11),
                                  canvas.m_chartDC);
    else
        BitBlt(dc, 1, kCaptionBottom, Int(w - 1), Int(hTop - 11), canvas.m_chartDC, 0, 0, SRCCOPY);

    SelectObject(dc, previousBitmap);
    SelectObject(dc, previousFont);
    SelectObject(dc, previousBrush);
    DeleteDC(dc);
    if (!ok) {
        DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}
