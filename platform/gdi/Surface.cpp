// Pixel storage and format conversion of one surface.
#include "platform/gdi/Surface.h"
#include "platform/gdi/Rows.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace hh::gdi {

static std::vector<COLORREF> DefaultTable(int bpp) {
    if (bpp == 1)
        return {RGB(0, 0, 0), RGB(255, 255, 255)};
    if (bpp == 8)
        return std::vector<COLORREF>(StandardPalette(), StandardPalette() + kStandardPaletteSize);
    return {};
}

Surface::Surface(int width, int height, int bitsPerPixel, int rowAlign)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_bpp(bitsPerPixel),
      m_stride(StrideFor(std::max(width, 0), bitsPerPixel, rowAlign)) {
    m_own.assign(static_cast<size_t>(m_stride) * m_height, 0);
    m_bits = m_own.data();
    m_table = DefaultTable(bitsPerPixel);
    if (bitsPerPixel == 16)
        SetMasks(kMask565Red, kMask565Green, kMask565Blue);
    if (bitsPerPixel == 24 || bitsPerPixel == 32)
        SetMasks(kMask888Red, kMask888Green, kMask888Blue);
    if (bitsPerPixel <= 8)
        m_rawMask = (1u << bitsPerPixel) - 1u;
}

Surface::Surface(int width, int height, int bitsPerPixel, uint8_t* bits, int stride, bool bottomUp)
    : m_width(width), m_height(height), m_bpp(bitsPerPixel), m_stride(stride), m_bottomUp(bottomUp),
      m_bits(bits) {
    m_table = DefaultTable(bitsPerPixel);
    if (bitsPerPixel == 16)
        SetMasks(kMask565Red, kMask565Green, kMask565Blue);
    if (bitsPerPixel == 24 || bitsPerPixel == 32)
        SetMasks(kMask888Red, kMask888Green, kMask888Blue);
    if (bitsPerPixel <= 8)
        m_rawMask = (1u << bitsPerPixel) - 1u;
}

void Surface::SetColourTable(std::vector<COLORREF> table) {
    size_t size = static_cast<size_t>(1) << std::min(m_bpp, 8);
    table.resize(size, RGB(0, 0, 0));
    m_table = std::move(table);
    m_lastColour = 0xFFFFFFFF;
}

void Surface::SetMasks(uint32_t red, uint32_t green, uint32_t blue) {
    m_masks = ChannelMasks::FromMasks(red, green, blue);
    m_rawMask = m_bpp == 24 ? 0x00FFFFFFu : m_masks.UsedBits();
}

uint32_t Surface::GetRaw(int x, int y) const {
    const uint8_t* row = Row(y);
    switch (m_bpp) {
    case 1:
        return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    case 8:
        return row[x];
    case 16: {
        uint16_t v;
        std::memcpy(&v, row + 2 * x, 2);
        return v;
    }
    case 24: {
        const uint8_t* p = row + 3 * x;
        return p[0] | (p[1] << 8) | (p[2] << 16);
    }
    case 32: {
        uint32_t v;
        std::memcpy(&v, row + 4 * x, 4);
        return v;
    }
    }
    return 0;
}

void Surface::SetRaw(int x, int y, uint32_t raw) {
    uint8_t* row = Row(y);
    switch (m_bpp) {
    case 1: {
        uint8_t bit = static_cast<uint8_t>(0x80u >> (x & 7));
        if (raw & 1u)
            row[x >> 3] |= bit;
        else
            row[x >> 3] &= static_cast<uint8_t>(~bit);
        return;
    }
    case 8:
        row[x] = static_cast<uint8_t>(raw);
        return;
    case 16: {
        uint16_t v = static_cast<uint16_t>(raw);
        std::memcpy(row + 2 * x, &v, 2);
        return;
    }
    case 24: {
        uint8_t* p = row + 3 * x;
        p[0] = static_cast<uint8_t>(raw);
        p[1] = static_cast<uint8_t>(raw >> 8);
        p[2] = static_cast<uint8_t>(raw >> 16);
        return;
    }
    case 32:
        std::memcpy(row + 4 * x, &raw, 4);
        return;
    }
}

void Surface::FillRaw(int y, int x0, int x1, uint32_t raw) {
    if (x0 >= x1)
        return;
    if (x1 - x0 <= 2) { // a pixel or two of an outline or a glyph
        for (int x = x0; x < x1; ++x)
            SetRaw(x, y, raw);
        return;
    }
    uint8_t* row = Row(y);
    if (m_bpp >= 8) {
        const int bytes = m_bpp / 8;
        FillBytes(row + static_cast<size_t>(x0) * bytes, static_cast<size_t>(x1 - x0) * bytes,
                  RepeatedBytes(raw, bytes));
        return;
    }
    // One bit a pixel, the first on the left: the whole bytes at once, the partial bytes at
    // either end through a mask.
    const uint8_t value = (raw & 1u) ? 0xFF : 0x00;
    auto partial = [&](int byte, uint8_t mask) {
        row[byte] = static_cast<uint8_t>((row[byte] & ~mask) | (value & mask));
    };
    const int first = x0 >> 3, last = (x1 - 1) >> 3;
    const uint8_t head = static_cast<uint8_t>(0xFFu >> (x0 & 7));
    const uint8_t tail = static_cast<uint8_t>(0xFFu << (7 - ((x1 - 1) & 7)));
    if (first == last) {
        partial(first, static_cast<uint8_t>(head & tail));
        return;
    }
    partial(first, head);
    std::memset(row + first + 1, value, static_cast<size_t>(last - first - 1));
    partial(last, tail);
}

uint32_t Surface::RawFromColour(COLORREF colour) const {
    colour &= 0x00FFFFFF;
    if (m_bpp == 24)
        return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    if (m_bpp == 16 || m_bpp == 32)
        return m_masks.Pack(colour);
    if (colour == m_lastColour)
        return m_lastIndex;
    uint32_t best = 0;
    int bestDistance = INT_MAX;
    for (size_t i = 0; i < m_table.size(); ++i) {
        int d = ColourDistance(colour, m_table[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<uint32_t>(i);
        }
    }
    m_lastColour = colour;
    m_lastIndex = best;
    return best;
}

COLORREF Surface::ColourFromRaw(uint32_t raw) const {
    if (m_bpp == 24)
        return RGB((raw >> 16) & 0xFF, (raw >> 8) & 0xFF, raw & 0xFF);
    if (m_bpp == 16 || m_bpp == 32)
        return m_masks.Unpack(raw);
    if (raw < m_table.size())
        return m_table[raw];
    return RGB(0, 0, 0);
}

void Surface::CopyFormatFrom(const Surface& other) {
    m_table = other.m_table;
    m_masks = other.m_masks;
    m_rawMask = other.m_rawMask;
    m_lastColour = 0xFFFFFFFF;
}

std::unique_ptr<Surface> Surface::CopyRegion(const RECT& rect) const {
    int w = std::max<int>(rect.right - rect.left, 0), h = std::max<int>(rect.bottom - rect.top, 0);
    auto copy = std::make_unique<Surface>(w, h, m_bpp);
    copy->CopyFormatFrom(*this);
    int x0 = std::max<int>(rect.left, 0), x1 = std::min<int>(rect.right, m_width);
    int y0 = std::max<int>(rect.top, 0), y1 = std::min<int>(rect.bottom, m_height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            copy->SetRaw(x - rect.left, y - rect.top, GetRaw(x, y));
    return copy;
}

bool Surface::SameFormat(const Surface& other) const {
    if (m_bpp != other.m_bpp)
        return false;
    if (m_bpp <= 8)
        return m_table == other.m_table;
    if (m_bpp == 24)
        return true;
    return m_rawMask == other.m_rawMask && m_masks.red.shift == other.m_masks.red.shift &&
           m_masks.green.shift == other.m_masks.green.shift &&
           m_masks.blue.shift == other.m_masks.blue.shift;
}

} // namespace hh::gdi
