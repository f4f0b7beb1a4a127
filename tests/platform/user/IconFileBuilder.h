// Builds .ico files for tests: each picture given as colours and a see-through mask, written at
// the depth asked for (1, 4 and 8 bits through a colour table of the colours used).
#pragma once

#include "platform/platform.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace testing_icons {

// A square picture described by functions of x and y, with y = 0 at the top. The colour function
// has no default and must be set, as calling an empty std::function throws.
struct Picture {
    int size = 16;
    int bits = 24;
    // The colour and whether the pixel is see-through, by position.
    std::function<COLORREF(int x, int y)> colour;
    std::function<bool(int x, int y)> clear = [](int, int) { return false; };
    bool alpha = false; // 32 bits: carry the mask in the alpha channel instead
};

// Low byte first, as .ico files store numbers: 0x1234 becomes 34 12. Bits above the lowest 16 are
// dropped.
inline void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Lays out one picture as a 40-byte header, the colour table if the depth has one, the colour rows
// and then the mask rows.
inline std::vector<uint8_t> PictureBytes(const Picture& p) {
    const int n = p.size;
    std::vector<COLORREF> table;
    if (p.bits <= 8) {
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                if (std::find(table.begin(), table.end(), p.colour(x, y)) == table.end())
                    table.push_back(p.colour(x, y));
        // Fills the table up to 2, 16 or 256 entries, the count a reader expects at that depth. A
        // picture must not use more colours than that, since the surplus is cut off here. The
        // black padding does no harm, because lookups take the first match.
        table.resize(size_t{1} << p.bits, 0);
    }
    std::vector<uint8_t> out;
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(n));
    // The height counts the colour rows and the mask rows together, so a 16-pixel picture says 32.
    Put32(out, static_cast<uint32_t>(2 * n));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(p.bits));
    // Six zero fields of four bytes complete the header: 16 bytes written so far plus 24 make 40.
    for (int i = 0; i < 6; ++i)
        Put32(out, 0);
    for (COLORREF c : table) {
        out.push_back(GetBValue(c));
        out.push_back(GetGValue(c));
        out.push_back(GetRValue(c));
        out.push_back(0);
    }
    // Rows are padded to whole groups of four bytes. For 16 pixels, 1 bit gives (16 + 31) / 32 * 4
    // = 4 bytes and 24 bits gives (384 + 31) / 32 * 4 = 48.
    const size_t colourRow = (static_cast<size_t>(n) * p.bits + 31) / 32 * 4;
    const size_t maskRow = (static_cast<size_t>(n) + 31) / 32 * 4;
    // The bottom row goes first, as a positive height in the header means.
    for (int y = n - 1; y >= 0; --y) {
        std::vector<uint8_t> row(colourRow, 0);
        for (int x = 0; x < n; ++x) {
            COLORREF c = p.colour(x, y);
            auto index =
                static_cast<unsigned>(std::find(table.begin(), table.end(), c) - table.begin());
            switch (p.bits) {
            case 1:
                // The leftmost pixel takes the highest bit: x = 9 lands in byte 1, shifted by 6.
                row[x / 8] |= static_cast<uint8_t>(index << (7 - x % 8));
                break;
            case 4:
                // Even columns fill the upper half of the byte, odd ones the lower.
                row[x / 2] |= static_cast<uint8_t>(index << ((x & 1) ? 0 : 4));
                break;
            case 8:
                row[x] = static_cast<uint8_t>(index);
                break;
            default: {
                int bpp = p.bits / 8;
                row[x * bpp] = GetBValue(c);
                row[x * bpp + 1] = GetGValue(c);
                row[x * bpp + 2] = GetRValue(c);
                // Without alpha this byte stays 0 in every pixel, and only the mask rows tell what
                // is see-through. With alpha the roles swap and the mask rows are all zero.
                if (bpp == 4)
                    row[x * bpp + 3] = p.alpha && !p.clear(x, y) ? 255 : 0;
            }
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = n - 1; y >= 0; --y) {
        std::vector<uint8_t> row(maskRow, 0);
        for (int x = 0; x < n; ++x)
            if (!p.alpha && p.clear(x, y))
                row[x / 8] |= static_cast<uint8_t>(1 << (7 - x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

inline std::vector<uint8_t> IconFile(const std::vector<Picture>& pictures) {
    std::vector<uint8_t> out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(pictures.size()));
    std::vector<std::vector<uint8_t>> bodies;
    for (const auto& p : pictures)
        bodies.push_back(PictureBytes(p));
    // Picture data begins after the 6-byte header and 16 bytes for each entry: 38 for two
    // pictures. The bodies must be appended in the order of their entries, or these offsets point
    // at the wrong one.
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        // The size has a single byte, so 256 is stored as 0, which the format reads as 256.
        out.push_back(static_cast<uint8_t>(pictures[i].size));
        out.push_back(static_cast<uint8_t>(pictures[i].size));
        out.push_back(0);
        out.push_back(0);
        Put16(out, 1);
        Put16(out, static_cast<uint32_t>(pictures[i].bits));
        Put32(out, static_cast<uint32_t>(bodies[i].size()));
        Put32(out, offset);
        offset += static_cast<uint32_t>(bodies[i].size());
    }
    for (const auto& b : bodies)
        out.insert(out.end(), b.begin(), b.end());
    return out;
}

// A 32-bit memory context of w x h filled with one colour, so that pixels read back exactly.
class PixelCanvas {
public:
    PixelCanvas(int w, int h, COLORREF fill) {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = w;
        // A negative height makes the rows run from the top down.
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
        RECT all{0, 0, w, h};
        HBRUSH brush = CreateSolidBrush(fill);
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }
    ~PixelCanvas() {
        // A bitmap cannot be deleted properly while it is selected, so the old one goes back in
        // first.
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // A copy would free the same handles a second time.
    PixelCanvas(const PixelCanvas&) = delete;
    PixelCanvas& operator=(const PixelCanvas&) = delete;
    HDC dc() const { return dc_; }
    // Stays owned by the canvas and selected in it; callers must not delete it.
    HBITMAP bitmap() const { return bitmap_; }
    COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

} // namespace testing_icons
