// Pictures with a see-through mask as plain pixels: scaling, reading a bitmap, and drawing onto
// a device context's surface inside its clip, with a background under the see-through pixels
// and the picture mixed with a colour when asked.
#include "platform/gdi/GdiInternal.h"
#include "platform/kernel/Errors.h"
#include "platform/user/IconsInternal.h"

#include <algorithm>

namespace hh::user {
namespace {

// The source offset under the centre of destination offset d of D, for a source of S.
int SourceIndex(int d, int D, int S) {
    return static_cast<int>((2LL * d + 1) * S / (2LL * D));
}

COLORREF Mix(COLORREF c, COLORREF with, int percent) {
    auto channel = [&](int shift) {
        int a = (c >> shift) & 0xFF, b = (with >> shift) & 0xFF;
        return static_cast<COLORREF>((a * (100 - percent) + b * percent) / 100) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

// Raw values of one colour, remembered since a picture repeats its colours.
class RawCache {
public:
    explicit RawCache(const gdi::Surface& surface) : m_surface(surface) {}
    uint32_t operator()(COLORREF c) {
        if (c != m_colour) {
            m_colour = c;
            m_raw = m_surface.RawFromColour(c);
        }
        return m_raw;
    }

private:
    const gdi::Surface& m_surface;
    COLORREF m_colour = CLR_INVALID;
    uint32_t m_raw = 0;
};

} // namespace

MaskedImage Scaled(const MaskedImage& image, int w, int h) {
    if (w == image.width && h == image.height)
        return image;
    MaskedImage out(w, h);
    if (image.Empty())
        return out;
    for (int y = 0; y < h; ++y) {
        int sy = SourceIndex(y, h, image.height);
        for (int x = 0; x < w; ++x) {
            size_t from = image.At(SourceIndex(x, w, image.width), sy);
            out.colours[out.At(x, y)] = image.colours[from];
            out.transparent[out.At(x, y)] = image.transparent[from];
        }
    }
    return out;
}

MaskedImage ImageOfBitmap(HBITMAP bitmap) {
    std::vector<uint8_t> rgb;
    int width = 0, height = 0;
    if (!bitmap || !gdi::ReadPixelsRGB(bitmap, rgb, width, height))
        return MaskedImage();
    MaskedImage image(width, height);
    for (size_t i = 0; i < image.colours.size(); ++i)
        image.colours[i] = RGB(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    return image;
}

BOOL DrawMaskedImage(HDC dc, int x, int y, int cx, int cy, const MaskedImage& image, int sx, int sy,
                     int sw, int sh, const MaskedDraw& how) {
    std::lock_guard lock(gdi::GdiLock());
    auto context = gdi::LookupDc(dc);
    if (!context || !context->surface) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (cx <= 0 || cy <= 0 || sw <= 0 || sh <= 0 || image.Empty())
        return TRUE;
    sx = std::clamp(sx, 0, image.width - 1);
    sy = std::clamp(sy, 0, image.height - 1);
    sw = std::min(sw, image.width - sx);
    sh = std::min(sh, image.height - sy);
    gdi::Surface& surface = *context->surface;
    const RECT target = gdi::ToSurface(*context, RECT{x, y, x + cx, y + cy});
    const RECT bounds = gdi::IntersectRects(target, RECT{0, 0, surface.Width(), surface.Height()});
    std::vector<RECT> pieces;
    if (const auto* clip = context->Clip()) {
        for (const RECT& r : *clip)
            pieces.push_back(gdi::IntersectRects(r, bounds));
    } else {
        pieces.push_back(bounds);
    }
    std::vector<int> columns(static_cast<size_t>(cx));
    for (int i = 0; i < cx; ++i)
        columns[static_cast<size_t>(i)] = sx + SourceIndex(i, cx, sw);

    RawCache raw(surface);
    const bool maskOnly = how.part == MaskedDraw::Part::MaskOnly;
    const bool imageOnly = how.part == MaskedDraw::Part::ImageOnly;
    for (const RECT& piece : pieces) {
        if (gdi::RectEmpty(piece))
            continue;
        for (int py = piece.top; py < piece.bottom; ++py) {
            const int srcY = sy + SourceIndex(py - target.top, cy, sh);
            for (int px = piece.left; px < piece.right; ++px) {
                const size_t at = image.At(columns[static_cast<size_t>(px - target.left)], srcY);
                const bool clear = image.transparent[at] && !imageOnly;
                if (maskOnly) {
                    surface.SetRaw(px, py, raw(clear ? RGB(255, 255, 255) : RGB(0, 0, 0)));
                    continue;
                }
                if (clear) {
                    if (how.fillBackground)
                        surface.SetRaw(px, py, raw(how.background));
                    continue;
                }
                COLORREF c = image.colours[at];
                if (how.blendPercent > 0) {
                    COLORREF with = how.blendWithDestination
                                        ? surface.ColourFromRaw(surface.GetRaw(px, py))
                                        : how.blend;
                    c = Mix(c, with, how.blendPercent);
                }
                surface.SetRaw(px, py, raw(c));
            }
        }
    }
    return TRUE;
}

} // namespace hh::user
