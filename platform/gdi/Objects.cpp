// The handle table of drawing objects, stock objects, and the calls that create, select,
// describe and delete pens, brushes, fonts and bitmaps.
#include "platform/gdi/GdiInternal.h"
#include "platform/kernel/Errors.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace hh::gdi {

namespace {

struct GdiTable {
    std::unordered_map<uintptr_t, std::shared_ptr<GdiObject>> objects;
    uintptr_t nextHandle = 0x10000;
};

GdiTable& theGdiTable() {
    static GdiTable table;
    return table;
}

} // namespace

std::recursive_mutex& GdiLock() {
    static std::recursive_mutex theGdiLock;
    return theGdiLock;
}

HGDIOBJ InsertObject(std::shared_ptr<GdiObject> object) {
    std::lock_guard lock(GdiLock());
    GdiTable& table = theGdiTable();
    uintptr_t value = table.nextHandle;
    table.nextHandle += 4;
    object->handle = reinterpret_cast<HGDIOBJ>(value);
    table.objects[value] = std::move(object);
    return reinterpret_cast<HGDIOBJ>(value);
}

const std::shared_ptr<GdiObject>* FindEntry(HGDIOBJ handle) {
    auto& objects = theGdiTable().objects;
    auto it = objects.find(reinterpret_cast<uintptr_t>(handle));
    return it == objects.end() ? nullptr : &it->second;
}

DeviceContext* FindDc(HDC dc) {
    const auto* entry = FindEntry(dc);
    if (!entry || ((*entry)->type != OBJ_DC && (*entry)->type != OBJ_MEMDC))
        return nullptr;
    return static_cast<DeviceContext*>(entry->get());
}

std::shared_ptr<GdiObject> LookupObject(HGDIOBJ handle) {
    std::lock_guard lock(GdiLock());
    const auto* entry = FindEntry(handle);
    return entry ? *entry : nullptr;
}

std::shared_ptr<DeviceContext> LookupDc(HDC dc) {
    std::lock_guard lock(GdiLock());
    DeviceContext* found = FindDc(dc);
    return found ? std::static_pointer_cast<DeviceContext>(*FindEntry(dc)) : nullptr;
}

void RemoveObject(HGDIOBJ handle) {
    std::lock_guard lock(GdiLock());
    theGdiTable().objects.erase(reinterpret_cast<uintptr_t>(handle));
}

size_t LiveObjectCount() {
    std::lock_guard lock(GdiLock());
    size_t count = 0;
    for (const auto& [value, object] : theGdiTable().objects)
        if (!object->stock)
            ++count;
    return count;
}

// Bitmaps are the only objects of their type, and contexts the only ones of theirs, so the
// type says what an object is.
static BitmapObject* AsBitmap(GdiObject& object) {
    return object.type == OBJ_BITMAP ? static_cast<BitmapObject*>(&object) : nullptr;
}

void Select(std::shared_ptr<GdiObject>& slot, std::shared_ptr<GdiObject> object, HDC dc) {
    if (slot == object)
        return;
    if (slot) {
        --slot->selections;
        if (auto* bitmap = AsBitmap(*slot); bitmap && bitmap->selectedInto == dc)
            bitmap->selectedInto = nullptr;
        if (slot->deletePending && slot->selections == 0)
            RemoveObject(slot->handle);
    }
    slot = std::move(object);
    if (slot) {
        ++slot->selections;
        if (auto* bitmap = AsBitmap(*slot); bitmap && !bitmap->stock)
            bitmap->selectedInto = dc;
    }
}

static std::shared_ptr<GdiObject> MakeStockBrush(UINT style, COLORREF colour) {
    auto brush = std::make_shared<BrushObject>();
    brush->brush = LOGBRUSH{style, colour, 0};
    return brush;
}

static std::shared_ptr<GdiObject> MakeStockPen(UINT style, COLORREF colour) {
    auto pen = std::make_shared<PenObject>();
    pen->pen = LOGPEN{style, POINT{1, 0}, colour};
    return pen;
}

static std::shared_ptr<GdiObject> MakeSystemFont() {
    auto font = std::make_shared<FontObject>();
    font->font.lfHeight = -11;
    font->font.lfWeight = FW_NORMAL;
    const char16_t face[] = u"Tahoma";
    std::memcpy(font->font.lfFaceName, face, sizeof(face));
    return font;
}

static std::shared_ptr<GdiObject> MakeDefaultPalette() {
    // The twenty colours every palette device reserves: both ends of the standard palette.
    auto palette = std::make_shared<PaletteObject>();
    const COLORREF* standard = StandardPalette();
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255})
        palette->entries.push_back(PALETTEENTRY{GetRValue(standard[i]), GetGValue(standard[i]),
                                                GetBValue(standard[i]), 0});
    return palette;
}

namespace {

struct StockObjects {
    std::shared_ptr<GdiObject> objects[DEFAULT_PALETTE + 1];
    std::shared_ptr<BitmapObject> defaultBitmap;

    StockObjects() {
        objects[WHITE_BRUSH] = MakeStockBrush(BS_SOLID, RGB(255, 255, 255));
        objects[LTGRAY_BRUSH] = MakeStockBrush(BS_SOLID, RGB(192, 192, 192));
        objects[GRAY_BRUSH] = MakeStockBrush(BS_SOLID, RGB(128, 128, 128));
        objects[DKGRAY_BRUSH] = MakeStockBrush(BS_SOLID, RGB(64, 64, 64));
        objects[BLACK_BRUSH] = MakeStockBrush(BS_SOLID, RGB(0, 0, 0));
        objects[NULL_BRUSH] = MakeStockBrush(BS_NULL, 0);
        objects[WHITE_PEN] = MakeStockPen(PS_SOLID, RGB(255, 255, 255));
        objects[BLACK_PEN] = MakeStockPen(PS_SOLID, RGB(0, 0, 0));
        objects[NULL_PEN] = MakeStockPen(PS_NULL, 0);
        objects[SYSTEM_FONT] = MakeSystemFont();
        objects[DEFAULT_PALETTE] = MakeDefaultPalette();
        for (auto& object : objects) {
            if (!object)
                continue;
            object->stock = true;
            InsertObject(object);
        }
        // Every memory context starts with this one-pixel monochrome bitmap selected.
        defaultBitmap = std::make_shared<BitmapObject>();
        defaultBitmap->surface = std::make_shared<Surface>(1, 1, 1, 2);
        defaultBitmap->stock = true;
        InsertObject(defaultBitmap);
    }
};

StockObjects& theStockObjects() {
    static StockObjects stock;
    return stock;
}

} // namespace

std::shared_ptr<GdiObject> StockObject(int index) {
    std::lock_guard lock(GdiLock());
    if (index < 0 || index > DEFAULT_PALETTE)
        return nullptr;
    return theStockObjects().objects[index];
}

std::shared_ptr<BitmapObject> DefaultBitmap() {
    std::lock_guard lock(GdiLock());
    return theStockObjects().defaultBitmap;
}

} // namespace hh::gdi

using namespace hh::gdi;

HGDIOBJ GetStockObject(int index) {
    auto object = StockObject(index);
    if (!object) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return object->handle;
}

DWORD GetObjectType(HGDIOBJ handle) {
    auto object = LookupObject(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return object->type;
}

HPEN CreatePenIndirect(const LOGPEN* logPen) {
    if (!logPen) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto pen = std::make_shared<PenObject>();
    pen->pen = *logPen;
    UINT style = logPen->lopnStyle & 0x0F;
    // The handheld draws solid, dashed and null pens; other styles draw solid.
    if (style != PS_SOLID && style != PS_DASH && style != PS_NULL)
        pen->pen.lopnStyle = PS_SOLID;
    pen->pen.lopnWidth.y = 0;
    if (pen->pen.lopnWidth.x < 0)
        pen->pen.lopnWidth.x = -pen->pen.lopnWidth.x;
    return static_cast<HPEN>(InsertObject(pen));
}

HPEN CreatePen(int style, int width, COLORREF colour) {
    LOGPEN pen{static_cast<UINT>(style), POINT{width, 0}, colour};
    return CreatePenIndirect(&pen);
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    auto brush = std::make_shared<BrushObject>();
    brush->brush = LOGBRUSH{BS_SOLID, colour & 0x00FFFFFF, 0};
    return static_cast<HBRUSH>(InsertObject(brush));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    std::lock_guard lock(GdiLock());
    auto source = LookupAs<BitmapObject>(bitmap);
    if (!source || source->surface->Width() <= 0 || source->surface->Height() <= 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto brush = std::make_shared<BrushObject>();
    brush->brush = LOGBRUSH{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(bitmap)};
    // The brush keeps its own copy, so that the bitmap may be deleted at once.
    const Surface& s = *source->surface;
    brush->pattern = s.CopyRegion(RECT{0, 0, s.Width(), s.Height()});
    return static_cast<HBRUSH>(InsertObject(brush));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush) {
    if (!logBrush) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (logBrush->lbStyle == BS_PATTERN)
        return CreatePatternBrush(reinterpret_cast<HBITMAP>(logBrush->lbHatch));
    if (logBrush->lbStyle == BS_NULL) {
        auto brush = std::make_shared<BrushObject>();
        brush->brush = LOGBRUSH{BS_NULL, 0, 0};
        return static_cast<HBRUSH>(InsertObject(brush));
    }
    if (logBrush->lbStyle == BS_SOLID)
        return CreateSolidBrush(logBrush->lbColor);
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
}

HFONT CreateFontIndirectW(const LOGFONTW* logFont) {
    if (!logFont) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto font = std::make_shared<FontObject>();
    font->font = *logFont;
    font->font.lfFaceName[LF_FACESIZE - 1] = 0;
    return static_cast<HFONT>(InsertObject(font));
}

HGDIOBJ SelectObject(HDC dcHandle, HGDIOBJ handle) {
    std::lock_guard lock(GdiLock());
    DeviceContext* dc = FindDc(dcHandle);
    const auto* entry = FindEntry(handle);
    if (!dc || !entry || (*entry)->deletePending) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    GdiObject& object = **entry;
    DcState& state = dc->state;
    std::shared_ptr<GdiObject>* slot = nullptr;
    switch (object.type) {
    case OBJ_PEN:
        slot = &state.pen;
        break;
    case OBJ_BRUSH:
        slot = &state.brush;
        break;
    case OBJ_FONT:
        slot = &state.font;
        break;
    case OBJ_BITMAP: {
        // Only memory contexts take bitmaps, and a bitmap lives in one context at a time.
        const auto& bitmap = static_cast<const BitmapObject&>(object);
        if (!dc->memory || (bitmap.selectedInto && bitmap.selectedInto != dcHandle)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        slot = &state.bitmap;
        break;
    }
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HGDIOBJ previous = *slot ? (*slot)->handle : nullptr;
    // The table's entry stays while others go: Select may remove the object it replaces.
    Select(*slot, *entry, dcHandle);
    if (object.type == OBJ_BITMAP)
        dc->surface = static_cast<BitmapObject&>(object).surface;
    return previous;
}

HGDIOBJ GetCurrentObject(HDC dcHandle, UINT type) {
    std::lock_guard lock(GdiLock());
    const DeviceContext* dc = FindDc(dcHandle);
    if (!dc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const GdiObject* object = nullptr;
    switch (type) {
    case OBJ_PEN:
        object = dc->state.pen.get();
        break;
    case OBJ_BRUSH:
        object = dc->state.brush.get();
        break;
    case OBJ_PAL:
        object = dc->state.palette.get();
        break;
    case OBJ_FONT:
        object = dc->state.font.get();
        break;
    case OBJ_BITMAP:
        object = dc->state.bitmap.get();
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return object ? object->handle : nullptr;
}

// A bitmap selected into a context cannot be deleted: the call fails and the bitmap stays.
// A pen, brush, font or palette selected into a context is deleted as soon as the last
// context that holds it selects another object; until then its handle stays valid for that.
BOOL DeleteObject(HGDIOBJ handle) {
    std::lock_guard lock(GdiLock());
    auto object = LookupObject(handle);
    if (!object || object->type == OBJ_DC || object->type == OBJ_MEMDC) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (object->stock)
        return TRUE;
    if (object->selections > 0) {
        if (object->type == OBJ_BITMAP)
            return FALSE;
        object->deletePending = true;
        return TRUE;
    }
    RemoveObject(handle);
    return TRUE;
}

static int CopyOut(const void* data, int dataSize, int size, LPVOID buffer) {
    if (!buffer)
        return dataSize;
    int n = std::min(size, dataSize);
    if (n <= 0)
        return 0;
    std::memcpy(buffer, data, static_cast<size_t>(n));
    return n;
}

int GetObjectW(HGDIOBJ handle, int size, LPVOID buffer) {
    std::lock_guard lock(GdiLock());
    auto object = LookupObject(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    switch (object->type) {
    case OBJ_PEN: {
        const LOGPEN& pen = static_cast<PenObject&>(*object).pen;
        return CopyOut(&pen, sizeof(pen), size, buffer);
    }
    case OBJ_BRUSH: {
        const LOGBRUSH& brush = static_cast<BrushObject&>(*object).brush;
        return CopyOut(&brush, sizeof(brush), size, buffer);
    }
    case OBJ_FONT: {
        const LOGFONTW& font = static_cast<FontObject&>(*object).font;
        return CopyOut(&font, sizeof(font), size, buffer);
    }
    case OBJ_PAL: {
        WORD count = static_cast<WORD>(static_cast<PaletteObject&>(*object).entries.size());
        return CopyOut(&count, sizeof(count), size, buffer);
    }
    case OBJ_BITMAP: {
        const auto& bitmap = static_cast<BitmapObject&>(*object);
        const Surface& s = *bitmap.surface;
        DIBSECTION dib{};
        dib.dsBm.bmType = 0;
        dib.dsBm.bmWidth = s.Width();
        dib.dsBm.bmHeight = s.Height();
        dib.dsBm.bmWidthBytes = s.Stride();
        dib.dsBm.bmPlanes = 1;
        dib.dsBm.bmBitsPixel = static_cast<WORD>(s.BitsPerPixel());
        dib.dsBm.bmBits = bitmap.dibSection ? const_cast<uint8_t*>(s.Bits()) : nullptr;
        if (!bitmap.dibSection || (buffer && size < static_cast<int>(sizeof(DIBSECTION))))
            return CopyOut(&dib.dsBm, sizeof(BITMAP), size, buffer);
        dib.dsBmih = bitmap.dibHeader;
        std::memcpy(dib.dsBitfields, bitmap.bitfields, sizeof(dib.dsBitfields));
        return CopyOut(&dib, sizeof(dib), size, buffer);
    }
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}
