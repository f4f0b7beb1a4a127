// The drawing layer's inside: its objects, the handle table, device contexts, and the calls
// the window layer and the device use (screens, window contexts, snapshots).
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Rasteriser.h"
#include "platform/gdi/Surface.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace hh::gdi {

class FontFace;

class GdiObject {
public:
    explicit GdiObject(DWORD type) : type(type) {}
    virtual ~GdiObject() = default;

    const DWORD type;
    HGDIOBJ handle = nullptr;
    bool stock = false;
    // Selected into this many device contexts (as their current object); a pen, brush, font
    // or palette deleted meanwhile goes when the last context lets go of it.
    int selections = 0;
    bool deletePending = false;
};

class PenObject : public GdiObject {
public:
    PenObject() : GdiObject(OBJ_PEN) {}
    LOGPEN pen{};
};

class BrushObject : public GdiObject {
public:
    BrushObject() : GdiObject(OBJ_BRUSH) {}
    LOGBRUSH brush{};
    std::shared_ptr<const Surface> pattern; // a copy of the bitmap, for pattern brushes
};

class FontObject : public GdiObject {
public:
    FontObject() : GdiObject(OBJ_FONT) {}
    LOGFONTW font{};
    // The face that draws the font, found on first use.
    std::shared_ptr<const FontFace> face;
};

class PaletteObject : public GdiObject {
public:
    PaletteObject() : GdiObject(OBJ_PAL) {}
    std::vector<PALETTEENTRY> entries;
};

class BitmapObject : public GdiObject {
public:
    BitmapObject() : GdiObject(OBJ_BITMAP) {}
    SurfacePtr surface;
    std::vector<uint8_t> dibBits; // the pixel memory of a DIB section
    bool dibSection = false;
    BITMAPINFOHEADER dibHeader{};
    DWORD bitfields[3] = {0, 0, 0};
    HDC selectedInto = nullptr; // a bitmap is selected into at most one context
};

// What SaveDC saves: the selected objects and the drawing modes.
struct DcState {
    std::shared_ptr<GdiObject> pen;
    std::shared_ptr<GdiObject> brush;
    std::shared_ptr<GdiObject> font;
    std::shared_ptr<GdiObject> bitmap; // memory contexts only
    std::shared_ptr<GdiObject> palette;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    POINT brushOrigin{0, 0};
    POINT position{0, 0};
    UINT textAlign = TA_LEFT | TA_TOP;
};

class DeviceContext : public GdiObject {
public:
    explicit DeviceContext(DWORD type) : GdiObject(type) {}

    SurfacePtr surface;
    POINT origin{0, 0};          // surface position of the context's (0, 0)
    bool clipped = false;        // when set, drawing stays inside clipRects
    std::vector<RECT> clipRects; // surface coordinates
    DcState state;
    std::vector<DcState> saved;
    // A memory context: the surface it makes compatible bitmaps for (null: monochrome when
    // it holds its default bitmap, made from no context).
    SurfacePtr compatible;
    bool memory = false;

    const std::vector<RECT>* Clip() const { return clipped ? &clipRects : nullptr; }
};

// The one handle table of drawing objects, with its lock beside it. Handles are never
// reused. The lock is recursive so that a drawing call may use others.
std::recursive_mutex& GdiLock();
HGDIOBJ InsertObject(std::shared_ptr<GdiObject> object);
std::shared_ptr<GdiObject> LookupObject(HGDIOBJ handle);
// With GdiLock held: the table's entry of a handle (null: none), which stays valid until that
// object is removed, and a context by its handle, without a reference counted on either.
const std::shared_ptr<GdiObject>* FindEntry(HGDIOBJ handle);
DeviceContext* FindDc(HDC dc);
template <typename T> T* FindAs(HGDIOBJ handle) {
    const auto* entry = FindEntry(handle);
    return entry ? dynamic_cast<T*>(entry->get()) : nullptr;
}
template <typename T> std::shared_ptr<T> LookupAs(HGDIOBJ handle) {
    return std::dynamic_pointer_cast<T>(LookupObject(handle));
}
std::shared_ptr<DeviceContext> LookupDc(HDC dc);
void RemoveObject(HGDIOBJ handle);
// Objects that programs created and have not deleted (stock objects do not count).
size_t LiveObjectCount();

// Selection bookkeeping of the current state of a context.
void Select(std::shared_ptr<GdiObject>& slot, std::shared_ptr<GdiObject> object, HDC dc);
std::shared_ptr<GdiObject> StockObject(int index);
std::shared_ptr<BitmapObject> DefaultBitmap();

// Pens and brushes as the rasteriser paints them on a context.
PenPaint PenPaintFor(const DeviceContext& dc);
// The brush with the context's binary raster operation, or with the one given (FillRect and
// PatBlt-like calls paint with R2_COPYPEN whatever the context's mode).
Paint BrushPaintFor(const DeviceContext& dc, const BrushObject* brush);
Paint BrushPaintFor(const DeviceContext& dc, const BrushObject* brush, int rop2);
inline POINT ToSurface(const DeviceContext& dc, int x, int y) {
    return POINT{x + dc.origin.x, y + dc.origin.y};
}
inline RECT ToSurface(const DeviceContext& dc, const RECT& r) {
    return RECT{r.left + dc.origin.x, r.top + dc.origin.y, r.right + dc.origin.x,
                r.bottom + dc.origin.y};
}

// The screen: 240 x 320 at 16 bits per pixel unless the device boots another. More screens
// (the desktop's) are plain surfaces made with CreateScreenSurface.
SurfacePtr Screen();
SurfacePtr ResetScreen(int width, int height, int bitsPerPixel);
SurfacePtr CreateScreenSurface(int width, int height, int bitsPerPixel);

// A context drawing onto a surface, its coordinates translated by origin and clipped to
// clipRects, for window and client contexts. The rectangles are in surface coordinates (not
// the context's) and may overlap; an empty list shows nothing. Released with DeleteDC.
HDC CreateSurfaceDC(SurfacePtr surface, POINT origin, std::vector<RECT> clipRects);
// Changes the clip rectangles and origin of such a context (the window moved or was covered).
BOOL SetSurfaceDCClip(HDC dc, POINT origin, std::vector<RECT> clipRects);
SurfacePtr SurfaceOf(HDC dc);
SurfacePtr SurfaceOfBitmap(HBITMAP bitmap);

// The pixels of a context's surface (or a bitmap's), 3 bytes per pixel, red first, top row
// first. For a window context, the window's area (its clip bounds) of the surface.
bool ReadPixelsRGB(HGDIOBJ dcOrBitmap, std::vector<uint8_t>& rgb, int& width, int& height);
bool ReadSurfaceRGB(const Surface& surface, const RECT& area, std::vector<uint8_t>& rgb);

// PNG files (host code, libpng).
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);
bool ReadPng(const std::string& path, std::vector<uint8_t>& rgb, int& width, int& height);

// A bitmap from the bytes of a .bmp file (its file header included).
HBITMAP BitmapFromBmpBytes(const uint8_t* bytes, size_t size, bool dibSection = false);

// LoadImageW hands the image types that other layers own (icons) to the loader they register.
using ImageLoader = HANDLE (*)(HINSTANCE instance, LPCWSTR name, int cx, int cy, UINT flags);
void SetImageLoader(UINT type, ImageLoader loader);

} // namespace hh::gdi
