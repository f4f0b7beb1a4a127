// Reads .ico files: a directory of pictures, each a device-independent bitmap of twice the
// picture's height (the colour picture, then the 1-bit AND mask, both bottom row first) of 1, 4,
// 8, 24 or 32 bits per pixel. A 32-bit picture whose alpha channel is used is see-through
// where alpha is below one half, whatever its mask says.
#include "platform/user/IconsInternal.h"

namespace hh::user {
namespace {

uint32_t Read32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Read16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

constexpr size_t kDirectoryHeader = 6;
constexpr size_t kDirectoryEntry = 16;
constexpr size_t kInfoHeader = 40;
constexpr int kMaxSide = 256;

size_t RowBytes(int width, int bits) {
    return (static_cast<size_t>(width) * bits + 31) / 32 * 4;
}

bool ReadPicture(const uint8_t* p, size_t size, IconPicture& out) {
    if (size < kInfoHeader || Read32(p) < kInfoHeader)
        return false;
    const uint32_t headerSize = Read32(p);
    const int width = static_cast<int32_t>(Read32(p + 4));
    const int doubleHeight = static_cast<int32_t>(Read32(p + 8));
    const int bits = Read16(p + 14);
    const uint32_t compression = Read32(p + 16);
    uint32_t coloursUsed = Read32(p + 32);
    const int height = doubleHeight / 2;
    if (width <= 0 || width > kMaxSide || height <= 0 || height > kMaxSide || compression != 0)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return false;
    if (bits <= 8 && (coloursUsed == 0 || coloursUsed > (1u << bits)))
        coloursUsed = 1u << bits;
    if (bits > 8)
        coloursUsed = 0;
    if (headerSize > size)
        return false;
    size_t offset = headerSize;
    if (size - offset < coloursUsed * 4u)
        return false;
    std::vector<COLORREF> table(coloursUsed);
    for (uint32_t i = 0; i < coloursUsed; ++i) {
        const uint8_t* q = p + offset + 4 * i;
        table[i] = RGB(q[2], q[1], q[0]);
    }
    offset += coloursUsed * 4u;
    const size_t colourRow = RowBytes(width, bits);
    const size_t maskRow = RowBytes(width, 1);
    const size_t colourBytes = colourRow * height;
    if (size - offset < colourBytes + maskRow * height)
        return false;
    const uint8_t* colour = p + offset;
    const uint8_t* mask = colour + colourBytes;

    MaskedImage image(width, height);
    bool alphaUsed = false;
    for (int y = 0; y < height && bits == 32; ++y)
        for (int x = 0; x < width; ++x)
            alphaUsed |= colour[(height - 1 - y) * colourRow + 4 * x + 3] != 0;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = colour + (height - 1 - y) * colourRow;
        const uint8_t* maskBits = mask + (height - 1 - y) * maskRow;
        for (int x = 0; x < width; ++x) {
            COLORREF c = 0;
            bool clear = (maskBits[x / 8] >> (7 - x % 8)) & 1;
            switch (bits) {
            case 1:
                c = table[(row[x / 8] >> (7 - x % 8)) & 1];
                break;
            case 4: {
                unsigned index = (row[x / 2] >> ((x & 1) ? 0 : 4)) & 0x0F;
                c = index < table.size() ? table[index] : 0;
                break;
            }
            case 8:
                c = row[x] < table.size() ? table[row[x]] : 0;
                break;
            case 24:
                c = RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
                break;
            case 32:
                c = RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
                if (alphaUsed)
                    clear = row[4 * x + 3] < 128;
                break;
            }
            image.colours[image.At(x, y)] = c;
            image.transparent[image.At(x, y)] = clear ? 1 : 0;
        }
    }
    out.image = std::move(image);
    out.bitsPerPixel = bits;
    return true;
}

} // namespace

std::vector<IconPicture> ReadIconFile(const uint8_t* bytes, size_t size) {
    std::vector<IconPicture> pictures;
    if (!bytes || size < kDirectoryHeader || Read16(bytes) != 0 || Read16(bytes + 2) != 1)
        return pictures;
    const size_t count = Read16(bytes + 4);
    if (size < kDirectoryHeader + count * kDirectoryEntry)
        return pictures;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* entry = bytes + kDirectoryHeader + i * kDirectoryEntry;
        const uint32_t length = Read32(entry + 8);
        const uint32_t offset = Read32(entry + 12);
        if (offset > size || length > size - offset)
            continue;
        IconPicture picture;
        if (ReadPicture(bytes + offset, length, picture))
            pictures.push_back(std::move(picture));
    }
    return pictures;
}

} // namespace hh::user
