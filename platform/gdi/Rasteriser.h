// Aliased, pixel-exact drawing of spans, lines and shapes onto one surface, clipped to the
// surface and to a list of clip rectangles. Coordinates are surface coordinates; the calls
// of DeviceContext translate into them.
#pragma once

#include "platform/gdi/Rows.h"
#include "platform/gdi/Surface.h"

#include <cstdint>
#include <vector>

namespace hh::gdi {

// How one kind of pixel of a shape is painted: not at all, with one raw value, or with a
// pattern tiled from an origin; combined with the destination by a binary raster operation.
struct Paint {
    enum class Kind { None, Solid, Pattern };
    Kind kind = Kind::None;
    uint32_t raw = 0;
    // A pattern's raw values in the target's format, row by row.
    std::vector<uint32_t> pattern;
    int patternWidth = 0;
    int patternHeight = 0;
    POINT origin{0, 0}; // surface position of the pattern's top-left pixel
    int rop2 = 13;      // R2_COPYPEN

    bool Visible() const { return kind != Kind::None; }
    uint32_t At(int x, int y) const {
        if (kind == Kind::Solid)
            return raw;
        int px = (x - origin.x) % patternWidth, py = (y - origin.y) % patternHeight;
        if (px < 0)
            px += patternWidth;
        if (py < 0)
            py += patternHeight;
        return pattern[static_cast<size_t>(py) * patternWidth + px];
    }
};

// A pen as the rasteriser sees it: what its dashes and gaps paint, and its width.
struct PenPaint {
    Paint ink;
    Paint gap;           // painted in the gaps of a dashed pen; None when transparent
    bool dashed = false; // a cosmetic one-pixel dash of fixed pattern
    int width = 1;
    bool Visible() const { return ink.Visible(); }
};

// The fixed pattern of a dashed pen: six pixels drawn, three left out, along the line.
inline constexpr int kDashOn = 6;
inline constexpr int kDashPeriod = 9;

// A binary raster operation (R2_BLACK 1 to R2_WHITE 16) on raw pixel values.
inline uint32_t ApplyRop2(int rop2, uint32_t p, uint32_t d) {
    switch (rop2) {
    case 1:
        return 0;
    case 2:
        return ~(p | d);
    case 3:
        return ~p & d;
    case 4:
        return ~p;
    case 5:
        return p & ~d;
    case 6:
        return ~d;
    case 7:
        return p ^ d;
    case 8:
        return ~(p & d);
    case 9:
        return p & d;
    case 10:
        return ~(p ^ d);
    case 11:
        return d;
    case 12:
        return ~p | d;
    case 13:
        return p;
    case 14:
        return p | ~d;
    case 15:
        return p | d;
    case 16:
        return ~0u;
    }
    return p;
}

class Rasteriser {
public:
    // clip, when not null, lists the rectangles (surface coordinates) drawing may touch.
    Rasteriser(Surface& surface, const std::vector<RECT>* clip);

    // Pixels [x0, x1) of row y.
    void FillSpan(int y, int x0, int x1, const Paint& paint);
    struct Span {
        int y, x0, x1;
    };
    // Spans that do not overlap, in any order.
    void FillSpans(const std::vector<Span>& spans, const Paint& paint);
    // [left, right) x [top, bottom), given normalised.
    void FillRect(const RECT& rect, const Paint& paint);
    // The box is normalised first; the pen lies inside it; a null pen leaves the right column
    // and bottom row of the box unpainted (the brush alone covers what a one-pixel pen's
    // outline would have enclosed together with its top and left edges).
    void Rectangle(RECT box, const PenPaint& pen, const Paint& brush);
    void Ellipse(RECT box, const PenPaint& pen, const Paint& brush);
    // Closed automatically; winding selects the nonzero rule instead of alternate.
    void Polygon(const POINT* points, int count, bool winding, const PenPaint& pen,
                 const Paint& brush);
    // Segments from each point to the next; the last point itself is not drawn.
    void Polyline(const POINT* points, int count, const PenPaint& pen);
    // From one point to another, the end point excluded.
    void Line(POINT from, POINT to, const PenPaint& pen);

    // The part of the surface drawing may touch: the surface bounds within the clip list's
    // bounding box.
    RECT ClipBox() const { return m_clipBox; }

private:
    class ShapeSpans;
    void Emit(ShapeSpans& shape, const PenPaint& pen, const Paint& brush);
    void Stroke(ShapeSpans& mask, const POINT* points, int count, bool closed, const PenPaint& pen);
    void FillPiece(int y, int x0, int x1, const Paint& paint);
    // [left, right) x [top, bottom) within the clip box and one clip rectangle.
    void FillBlock(const RECT& block, const Paint& paint);
    // The repeated bytes of a raw value of this surface. The last two are kept for the calls
    // that follow, as a shape's brush and pen alternate along its rows; what is returned stays
    // valid until a call asks for a value that is not kept.
    const RepeatedBytes& Repeated(uint32_t raw);

    Surface& m_surface;
    const std::vector<RECT>* m_clip;
    RECT m_clipBox;
    std::vector<uint8_t> m_patternRow; // a pattern's bytes along the span being filled
    struct KeptValue {
        RepeatedBytes bytes; // set on first use
        uint32_t raw = 0;
        bool set = false;
    };
    KeptValue m_kept[2];
    int m_older = 0; // the slot the next new value goes into
};

RECT NormaliseRect(const RECT& r);
RECT IntersectRects(const RECT& a, const RECT& b);
inline bool RectEmpty(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

} // namespace hh::gdi
