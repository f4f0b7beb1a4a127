// The drawing calls: lines, shapes, fills and blits. Each checks its handles, translates
// into surface coordinates and hands the work to the rasteriser or the blitter.
#include "platform/gdi/Blit.h"
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/SmallBuffer.h"
#include "platform/kernel/Errors.h"

#include <vector>

using namespace hh::gdi;

namespace {

// With GdiLock held: f on the context and a rasteriser of its surface within its clip.
template <typename F> BOOL DrawLocked(HDC handle, F f) {
    DeviceContext* dc = FindDc(handle);
    if (!dc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    Rasteriser rasteriser(*dc->surface, dc->Clip());
    f(*dc, rasteriser);
    return TRUE;
}

template <typename F> BOOL Draw(HDC handle, F f) {
    std::lock_guard lock(GdiLock());
    return DrawLocked(handle, f);
}

const BrushObject* SelectedBrush(const DeviceContext& dc) {
    return static_cast<const BrushObject*>(dc.state.brush.get());
}

// The points in surface coordinates, in room for the few of an ordinary shape.
struct Translated : SmallBuffer<POINT, 16> {
    Translated(const DeviceContext& dc, const POINT* points, int count)
        : SmallBuffer(static_cast<size_t>(count)) {
        for (int i = 0; i < count; ++i)
            (*this)[static_cast<size_t>(i)] = ToSurface(dc, points[i].x, points[i].y);
    }
};

} // namespace

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
    return Draw(dc, [&](DeviceContext& d, Rasteriser&) {
        if (previous)
            *previous = d.state.position;
        d.state.position = POINT{x, y};
    });
}

BOOL LineTo(HDC dc, int x, int y) {
    return Draw(dc, [&](DeviceContext& d, Rasteriser& r) {
        r.Line(ToSurface(d, d.state.position.x, d.state.position.y), ToSurface(d, x, y),
               PenPaintFor(d));
        d.state.position = POINT{x, y};
    });
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
    if (!points || count < 2) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return Draw(dc, [&](DeviceContext& d, Rasteriser& r) {
        Translated p(d, points, count);
        r.Polyline(p.Data(), count, PenPaintFor(d));
    });
}

// A count of 0 or less draws nothing.
BOOL Polygon(HDC dc, const POINT* points, int count) {
    if (!points || count <= 0)
        return count <= 0 && LookupDc(dc) ? TRUE : FALSE;
    return Draw(dc, [&](DeviceContext& d, Rasteriser& r) {
        Translated p(d, points, count);
        r.Polygon(p.Data(), count, d.state.polyFillMode == WINDING, PenPaintFor(d),
                  BrushPaintFor(d, SelectedBrush(d)));
    });
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    return Draw(dc, [&](DeviceContext& d, Rasteriser& r) {
        r.Rectangle(ToSurface(d, RECT{left, top, right, bottom}), PenPaintFor(d),
                    BrushPaintFor(d, SelectedBrush(d)));
    });
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    return Draw(dc, [&](DeviceContext& d, Rasteriser& r) {
        r.Ellipse(ToSurface(d, RECT{left, top, right, bottom}), PenPaintFor(d),
                  BrushPaintFor(d, SelectedBrush(d)));
    });
}

// FillRect paints with the brush alone, as a pattern copy whatever the context's raster
// operation; the rectangle's right and bottom edges are exclusive.
int FillRect(HDC dc, const RECT* rect, HBRUSH brushHandle) {
    std::lock_guard lock(GdiLock());
    const BrushObject* brush = FindAs<BrushObject>(brushHandle);
    if (!rect || !brush) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return DrawLocked(dc, [&](DeviceContext& d, Rasteriser& r) {
        r.FillRect(ToSurface(d, NormaliseRect(*rect)), BrushPaintFor(d, brush, R2_COPYPEN));
    });
}

// A one-pixel border inside the rectangle, painted with the brush.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brushHandle) {
    std::lock_guard lock(GdiLock());
    const BrushObject* brush = FindAs<BrushObject>(brushHandle);
    if (!rect || !brush) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return DrawLocked(dc, [&](DeviceContext& d, Rasteriser& r) {
        RECT b = ToSurface(d, NormaliseRect(*rect));
        if (RectEmpty(b))
            return;
        Paint paint = BrushPaintFor(d, brush, R2_COPYPEN);
        r.FillRect(RECT{b.left, b.top, b.right, b.top + 1}, paint);
        if (b.bottom - b.top > 1)
            r.FillRect(RECT{b.left, b.bottom - 1, b.right, b.bottom}, paint);
        r.FillRect(RECT{b.left, b.top + 1, b.left + 1, b.bottom - 1}, paint);
        if (b.right - b.left > 1)
            r.FillRect(RECT{b.right - 1, b.top + 1, b.right, b.bottom - 1}, paint);
    });
}

BOOL InvertRect(HDC dc, const RECT* rect) {
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return Draw(dc, [&](DeviceContext& d, Rasteriser& r) {
        Paint invert;
        invert.kind = Paint::Kind::Solid;
        invert.rop2 = R2_NOT;
        r.FillRect(ToSurface(d, NormaliseRect(*rect)), invert);
    });
}

static RECT ExtentRect(int x, int y, int width, int height) {
    return NormaliseRect(RECT{x, y, x + width, y + height});
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    return Draw(dc, [&](DeviceContext& d, Rasteriser&) {
        Paint brush = BrushPaintFor(d, SelectedBrush(d), R2_COPYPEN);
        BlitRequest request;
        request.dest = ToSurface(d, ExtentRect(x, y, width, height));
        request.rop = rop;
        request.pattern = &brush;
        Blit(*d.surface, d.Clip(), request);
    });
}

namespace {

struct Transfer {
    HDC dest;
    RECT destRect; // context coordinates, possibly with negative extents
    std::shared_ptr<DeviceContext> sourceDc;
    SurfacePtr sourceSurface;
    POINT sourceOrigin{0, 0};
    COLORREF sourceBackground = RGB(255, 255, 255);
    RECT sourceRect{};
    DWORD rop = SRCCOPY;
    bool keyed = false;
    COLORREF key = 0;
};

// The pixels an origin and extent cover: x .. x + w - 1 for a positive width, and for a
// negative one x + w + 1 .. x, so that (w - 1, -w) mirrors a w-pixel image in place.
RECT MirroredExtent(const RECT& r) {
    RECT out = r;
    if (r.right < r.left) {
        out.left = r.right + 1;
        out.right = r.left + 1;
    }
    if (r.bottom < r.top) {
        out.top = r.bottom + 1;
        out.bottom = r.top + 1;
    }
    return out;
}

// With GdiLock held, as the source was found under it.
BOOL Perform(const Transfer& t) {
    return DrawLocked(t.dest, [&](DeviceContext& d, Rasteriser&) {
        Paint brush = BrushPaintFor(d, SelectedBrush(d), R2_COPYPEN);
        BlitRequest request;
        const RECT& dr = t.destRect;
        const RECT& sr = t.sourceRect;
        // A negative extent on one side only mirrors the image along that axis.
        request.mirrorX = (dr.right < dr.left) != (sr.right < sr.left);
        request.mirrorY = (dr.bottom < dr.top) != (sr.bottom < sr.top);
        request.dest = ToSurface(d, MirroredExtent(dr));
        RECT s = MirroredExtent(sr);
        request.sourceRect = RECT{s.left + t.sourceOrigin.x, s.top + t.sourceOrigin.y,
                                  s.right + t.sourceOrigin.x, s.bottom + t.sourceOrigin.y};
        request.source = t.sourceSurface.get();
        request.rop = t.rop;
        request.pattern = &brush;
        request.colours = ColourRules{d.state.textColour, d.state.bkColour, t.sourceBackground};
        request.keyed = t.keyed;
        request.key = t.key;
        Blit(*d.surface, d.Clip(), request);
    });
}

bool SetSource(Transfer& t, HANDLE source) {
    if (!source)
        return !RopUsesSource(t.rop);
    auto object = LookupObject(source);
    if (!object)
        return false;
    if (auto dc = std::dynamic_pointer_cast<DeviceContext>(object)) {
        t.sourceDc = dc;
        t.sourceSurface = dc->surface;
        t.sourceOrigin = dc->origin;
        t.sourceBackground = dc->state.bkColour;
        return true;
    }
    if (auto bitmap = std::dynamic_pointer_cast<BitmapObject>(object)) {
        t.sourceSurface = bitmap->surface;
        return true;
    }
    return false;
}

} // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
    std::lock_guard lock(GdiLock());
    if (width <= 0 || height <= 0)
        return LookupDc(dest) ? TRUE : FALSE;
    Transfer t{dest, RECT{x, y, x + width, y + height}};
    t.sourceRect = RECT{sourceX, sourceY, sourceX + width, sourceY + height};
    t.rop = rop;
    if (!SetSource(t, source)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return Perform(t);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop) {
    std::lock_guard lock(GdiLock());
    Transfer t{dest, RECT{x, y, x + width, y + height}};
    t.sourceRect = RECT{sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight};
    t.rop = rop;
    if (!SetSource(t, source)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return Perform(t);
}

BOOL TransparentImage(HDC dest, int x, int y, int width, int height, HANDLE source, int sourceX,
                      int sourceY, int sourceWidth, int sourceHeight, COLORREF transparent) {
    std::lock_guard lock(GdiLock());
    Transfer t{dest, RECT{x, y, x + width, y + height}};
    t.sourceRect = RECT{sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight};
    t.keyed = true;
    t.key = transparent & 0x00FFFFFF;
    if (!source || !SetSource(t, source)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return Perform(t);
}
