// What icons and image lists share: a picture with its see-through mask as plain pixels, and
// its drawing onto a device context. Internal to the platform.
#pragma once

#include "platform/user/Icons.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace hh::user {

struct MaskedImage {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> colours;    // row by row from the top
    std::vector<uint8_t> transparent; // 1 where the background shows

    MaskedImage() = default;
    MaskedImage(int w, int h)
        : width(w), height(h), colours(static_cast<size_t>(w) * h, 0),
          transparent(static_cast<size_t>(w) * h, 0) {}
    size_t At(int x, int y) const { return static_cast<size_t>(y) * width + x; }
    bool Empty() const { return width <= 0 || height <= 0; }
};

// The image scaled to w x h, each pixel taken from the source pixel under its centre.
MaskedImage Scaled(const MaskedImage& image, int w, int h);

// How DrawMaskedImage paints.
struct MaskedDraw {
    enum class Part { Normal, ImageOnly, MaskOnly };
    Part part = Part::Normal;
    // Painted where the image is see-through, when fillBackground is set.
    bool fillBackground = false;
    COLORREF background = 0;
    // The picture's pixels are mixed with the blend colour (or with the destination's pixel),
    // blendPercent of it; 0 leaves them as they are.
    int blendPercent = 0;
    bool blendWithDestination = false;
    COLORREF blend = 0;
};

// Draws the source rectangle (sx, sy, sw, sh) of the image at (x, y) stretched to cx x cy.
BOOL DrawMaskedImage(HDC dc, int x, int y, int cx, int cy, const MaskedImage& image, int sx, int sy,
                     int sw, int sh, const MaskedDraw& how);

// The pictures of an icon; null for an unknown handle.
std::shared_ptr<const MaskedImage> IconImage(HICON icon);
HICON CreateIconFromImage(MaskedImage image);

// The pixels of a bitmap, none transparent; empty for an unknown handle.
MaskedImage ImageOfBitmap(HBITMAP bitmap);

// The pictures of an .ico file, in the file's order; empty when the file is damaged. Entries
// that cannot be read are left out.
struct IconPicture {
    MaskedImage image;
    int bitsPerPixel = 0;
};
std::vector<IconPicture> ReadIconFile(const uint8_t* bytes, size_t size);

// Registers the icon loader of LoadImageW and the WM_SETICON/WM_GETICON default handling.
void RegisterIconHandlers();

} // namespace hh::user
