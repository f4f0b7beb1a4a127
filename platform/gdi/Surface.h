// A rectangle of pixels in one format. It knows nothing of handles or device contexts: the
// drawing calls find their surface and hand it to the rasteriser and the blitter. A surface is
// not locked by itself: code outside the drawing calls that touches a surface a context draws
// on holds hh::gdi::GdiLock() meanwhile.
#pragma once

#include "platform/gdi/Colour.h"
#include "platform/kernel/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace hh::gdi {

class Surface {
public:
    // A zeroed surface of its own memory. Rows are aligned to rowAlign bytes (4 for
    // device-independent layouts, 2 for device-dependent bitmaps).
    Surface(int width, int height, int bitsPerPixel, int rowAlign = 4);
    // A surface over memory owned elsewhere (a DIB section's bits); bottomUp puts row 0 last.
    Surface(int width, int height, int bitsPerPixel, uint8_t* bits, int stride, bool bottomUp);

    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    static int StrideFor(int width, int bitsPerPixel, int rowAlign) {
        int bytes = (width * bitsPerPixel + 7) / 8;
        return (bytes + rowAlign - 1) / rowAlign * rowAlign;
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int BitsPerPixel() const { return m_bpp; }
    int Stride() const { return m_stride; }
    bool BottomUp() const { return m_bottomUp; }
    bool IsMonochrome() const { return m_bpp == 1; }
    bool HasColourTable() const { return m_bpp <= 8; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    uint8_t* Bits() { return m_bits; }
    const uint8_t* Bits() const { return m_bits; }
    size_t ByteSize() const { return static_cast<size_t>(m_stride) * m_height; }

    uint8_t* Row(int y) { return m_bits + static_cast<ptrdiff_t>(RowIndex(y)) * m_stride; }
    const uint8_t* Row(int y) const {
        return m_bits + static_cast<ptrdiff_t>(RowIndex(y)) * m_stride;
    }

    // Whole rows [top, bottom) as one run of bytes (in memory order, last row first when the
    // surface is bottom-up), or null when the rows carry padding between them.
    uint8_t* RowRun(int top, int bottom) {
        return Padded() ? nullptr : Row(m_bottomUp ? bottom - 1 : top);
    }
    const uint8_t* RowRun(int top, int bottom) const {
        return Padded() ? nullptr : Row(m_bottomUp ? bottom - 1 : top);
    }

    // Raw pixel values: a colour-table index at 1 and 8 bits, the packed value at 16 and 32
    // bits, 0x00RRGGBB at 24 bits (blue first in memory).
    uint32_t GetRaw(int x, int y) const;
    void SetRaw(int x, int y, uint32_t raw);
    // Sets raw pixels [x0, x1) of row y, without bounds checks beyond the row, in whole-row
    // stores.
    void FillRaw(int y, int x0, int x1, uint32_t raw);

    // Colour-table surfaces: the table (COLORREF entries) and the nearest entry of a colour.
    const std::vector<COLORREF>& ColourTable() const { return m_table; }
    void SetColourTable(std::vector<COLORREF> table);
    // Packed surfaces: the channel masks (5-6-5 by default at 16 bits, 8-8-8 at 32 bits).
    const ChannelMasks& Masks() const { return m_masks; }
    void SetMasks(uint32_t red, uint32_t green, uint32_t blue);
    uint32_t RawMask() const { return m_rawMask; }

    // The raw value that shows the colour nearest to colour, and the colour a raw value shows.
    uint32_t RawFromColour(COLORREF colour) const;
    COLORREF ColourFromRaw(uint32_t raw) const;
    COLORREF Nearest(COLORREF colour) const { return ColourFromRaw(RawFromColour(colour)); }

    // A new surface of the same format holding the pixels of rect (zero where rect leaves
    // this surface).
    std::unique_ptr<Surface> CopyRegion(const RECT& rect) const;
    void CopyFormatFrom(const Surface& other);

    // Same format: depth, masks and colour table.
    bool SameFormat(const Surface& other) const;

private:
    bool Padded() const {
        return static_cast<int64_t>(m_width) * m_bpp != static_cast<int64_t>(m_stride) * 8;
    }
    int RowIndex(int y) const { return m_bottomUp ? m_height - 1 - y : y; }

    int m_width;
    int m_height;
    int m_bpp;
    int m_stride;
    bool m_bottomUp = false;
    std::vector<uint8_t> m_own;
    uint8_t* m_bits;
    std::vector<COLORREF> m_table;
    ChannelMasks m_masks;
    uint32_t m_rawMask = 0;
    // The last colour looked up in the colour table and its index, since fills and blits ask
    // for the same colour many times in a row.
    mutable COLORREF m_lastColour = 0xFFFFFFFF;
    mutable uint32_t m_lastIndex = 0;
};

using SurfacePtr = std::shared_ptr<Surface>;

} // namespace hh::gdi
