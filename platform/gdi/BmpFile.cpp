// Bitmaps from .bmp files among a program's resources.
#include "platform/gdi/GdiInternal.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Module.h"

#include <atomic>
#include <cstring>

namespace hh::gdi {

static uint32_t Read32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
static uint16_t Read16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Reads a .bmp file of 1, 4, 8, 16, 24 or 32 bits per pixel (uncompressed or with bit-field
// masks). The bitmap keeps the file's depth, except 4 bits, which become 8 bits with the
// same colours. Rows are stored bottom up unless the height is negative.
HBITMAP BitmapFromBmpBytes(const uint8_t* bytes, size_t size, bool dibSection) {
    constexpr size_t kFileHeader = 14;
    if (!bytes || size < kFileHeader + 40 || bytes[0] != 'B' || bytes[1] != 'M') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const uint32_t offBits = Read32(bytes + 10);
    const uint8_t* h = bytes + kFileHeader;
    const uint32_t headerSize = Read32(h);
    const int32_t width = static_cast<int32_t>(Read32(h + 4));
    const int32_t rawHeight = static_cast<int32_t>(Read32(h + 8));
    const int bits = Read16(h + 14);
    const uint32_t compression = Read32(h + 16);
    const uint32_t coloursUsed = Read32(h + 32);
    if (headerSize < 40 || kFileHeader + headerSize > size || width <= 0 || rawHeight == 0 ||
        width > 32768 || rawHeight > 32768 || rawHeight < -32768 ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
        (compression != BI_RGB && compression != BI_BITFIELDS)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    const bool bottomUp = rawHeight > 0;
    const size_t stride = static_cast<size_t>(Surface::StrideFor(width, bits, 4));
    if (offBits > size || stride * height > size - offBits) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const uint8_t* after = h + headerSize;
    uint32_t masks[3] = {0, 0, 0};
    if (compression == BI_BITFIELDS) {
        if (bits != 16 && bits != 32)
            return nullptr;
        // The masks follow a 40-byte header, or lie inside a longer one.
        const uint8_t* m = headerSize >= 52 ? h + 40 : after;
        if (m + 12 > bytes + size)
            return nullptr;
        for (int i = 0; i < 3; ++i)
            masks[i] = Read32(m + 4 * i);
        if (headerSize < 52)
            after += 12;
    } else if (bits == 16) {
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else if (bits == 32) {
        masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
    }
    std::vector<COLORREF> table;
    if (bits <= 8) {
        size_t count = coloursUsed ? coloursUsed : (1u << bits);
        count = std::min<size_t>(count, 1u << bits);
        if (after + 4 * count > bytes + size)
            return nullptr;
        for (size_t i = 0; i < count; ++i)
            table.push_back(RGB(after[4 * i + 2], after[4 * i + 1], after[4 * i]));
    }

    const int depth = bits == 4 ? 8 : bits;
    HBITMAP handle = nullptr;
    std::shared_ptr<Surface> surface;
    if (dibSection) {
        std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 4 * 256, 0);
        BITMAPINFOHEADER bih{};
        bih.biSize = sizeof(BITMAPINFOHEADER);
        bih.biWidth = width;
        bih.biHeight = rawHeight;
        bih.biPlanes = 1;
        bih.biBitCount = static_cast<WORD>(depth);
        bih.biCompression = (depth == 16 || depth == 32) ? BI_BITFIELDS : BI_RGB;
        std::memcpy(info.data(), &bih, sizeof(bih));
        uint8_t* colours = info.data() + sizeof(bih);
        if (depth <= 8) {
            for (size_t i = 0; i < table.size(); ++i) {
                RGBQUAD q{GetBValue(table[i]), GetGValue(table[i]), GetRValue(table[i]), 0};
                std::memcpy(colours + 4 * i, &q, 4);
            }
        } else {
            std::memcpy(colours, masks, sizeof(masks));
        }
        void* bitsOut = nullptr;
        handle = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info.data()),
                                  DIB_RGB_COLORS, &bitsOut, nullptr, 0);
        surface = SurfaceOfBitmap(handle);
    } else {
        handle = CreateBitmap(width, height, 1, static_cast<UINT>(depth), nullptr);
        surface = SurfaceOfBitmap(handle);
        if (surface && depth <= 8)
            surface->SetColourTable(table);
        if (surface && depth >= 16 && depth != 24)
            surface->SetMasks(masks[0], masks[1], masks[2]);
    }
    if (!surface)
        return nullptr;
    if (depth >= 16 && depth != 24 && surface->RawMask() == 0) {
        DeleteObject(handle);
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = bytes + offBits + stride * (bottomUp ? height - 1 - y : y);
        if (bits == 4) {
            for (int x = 0; x < width; ++x)
                surface->SetRaw(x, y, (row[x / 2] >> ((x & 1) ? 0 : 4)) & 0x0F);
            continue;
        }
        size_t rowBytes = std::min(stride, static_cast<size_t>(surface->Stride()));
        std::memcpy(surface->Row(y), row, rowBytes);
    }
    return handle;
}

} // namespace hh::gdi

using namespace hh::gdi;

static HBITMAP LoadBitmapResource(HINSTANCE instance, LPCWSTR name, bool dibSection) {
    HRSRC resource = FindResourceW(instance, name, RT_BITMAP);
    if (!resource) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    HGLOBAL loaded = LoadResource(instance, resource);
    const void* data = LockResource(loaded);
    DWORD size = SizeofResource(instance, resource);
    if (!data || size == 0) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    return BitmapFromBmpBytes(static_cast<const uint8_t*>(data), size, dibSection);
}

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
    return LoadBitmapResource(instance, name, false);
}

namespace {

constexpr UINT kLoaderTypes = 4;

std::atomic<ImageLoader>& LoaderSlot(UINT type) {
    static std::atomic<ImageLoader> loaders[kLoaderTypes] = {};
    return loaders[type];
}

} // namespace

void hh::gdi::SetImageLoader(UINT type, ImageLoader loader) {
    if (type < kLoaderTypes)
        LoaderSlot(type).store(loader);
}

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
    if (type == IMAGE_BITMAP)
        return LoadBitmapResource(instance, name, (flags & LR_CREATEDIBSECTION) != 0);
    ImageLoader loader = type < kLoaderTypes ? LoaderSlot(type).load() : nullptr;
    if (!loader) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    return loader(instance, name, cx, cy, flags);
}
