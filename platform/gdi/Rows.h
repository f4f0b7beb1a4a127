// Whole-row work on pixels of whole bytes (8, 16, 24 and 32 bits per pixel). Raster
// operations act on each bit alone, so a row of such pixels can be combined as plain bytes,
// 64 at a time, whatever the format; fills and copies become block stores.
#pragma once

#include "platform/gdi/Surface.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace hh::gdi {

struct Paint;

// One raw value's bytes repeated from a pixel boundary: a period of 192 bytes (a whole number
// of pixels of 1, 2, 3 or 4 bytes, and of 64-byte blocks), and one block more, so that a block
// may be read from any offset within the period.
struct RepeatedBytes {
    static constexpr size_t kSize = 192;
    static constexpr size_t kBlock = 64;
    alignas(64) uint8_t bytes[kSize + kBlock];
    RepeatedBytes(uint32_t raw, int bytesPerPixel);
    RepeatedBytes() = default; // bytes left unset, to be assigned
};

// Writes n bytes from out, which lies on a pixel boundary, with the repeated value.
void FillBytes(uint8_t* out, size_t n, const RepeatedBytes& value);

// The same fill of n bytes on several rows, each stride bytes after the one before. Up to 64
// bytes a row, two stores that may overlap, each of the value's bytes at its own offset,
// worked out once for all the rows.
[[gnu::always_inline]] inline void FillColumn(uint8_t* out, ptrdiff_t stride, int rows, size_t n,
                                              const RepeatedBytes& value) {
    auto each = [&](auto word) {
        constexpr size_t k = sizeof(word);
        auto last = word;
        std::memcpy(&word, value.bytes, k);
        std::memcpy(&last, value.bytes + n - k, k);
        for (int y = 0; y < rows; ++y, out += stride) {
            std::memcpy(out, &word, k);
            std::memcpy(out + n - k, &last, k);
        }
    };
    struct Bytes16 {
        uint64_t a, b;
    };
    struct Bytes32 {
        Bytes16 a, b;
    };
    if (n > 64)
        for (int y = 0; y < rows; ++y, out += stride)
            FillBytes(out, n, value);
    else if (n >= 32)
        each(Bytes32{});
    else if (n >= 16)
        each(Bytes16{});
    else if (n >= 8)
        each(uint64_t{});
    else if (n >= 4)
        each(uint32_t{});
    else
        for (int y = 0; y < rows; ++y, out += stride)
            for (size_t i = 0; i < n; ++i)
                out[i] = value.bytes[i];
}

// The fill of at most 64 bytes (a short span of a shape), in place.
inline void FillShort(uint8_t* out, size_t n, const RepeatedBytes& value) {
    FillColumn(out, 0, 1, n, value);
}

// What one row of a raster operation reads besides the destination. Each row operand is n
// bytes that line up with the destination's; a repeated operand starts on the same pixel
// boundary as the destination.
struct RowOperands {
    const uint8_t* source = nullptr;             // null: the operation reads no source
    const uint8_t* pattern = nullptr;            // the pattern's bytes along the row, or
    const RepeatedBytes* solidPattern = nullptr; // one value (null with pattern: none)
    const RepeatedBytes* usedBits = nullptr;     // the bits of each pixel kept; null: all
};

// dest[i] = op(pattern[i], source[i], dest[i]) & usedBits[i] for the n bytes of a row, op
// being the ternary raster operation code (the high byte's index).
void RopBytes(uint8_t code, uint8_t* dest, size_t n, const RowOperands& operands);

// The ternary raster operation code that does what a binary one (R2_BLACK 1 to R2_WHITE 16)
// does with the pattern and the destination.
uint8_t Rop3OfRop2(int rop2);

// The used bits of a surface's pixels as a repeated operand, or false when every bit of its
// pixels is used.
bool UsedBitsOf(const Surface& surface, RepeatedBytes* out);

// The bytes of paint's pixels [x0, x1) of row y, in the format of a surface of bytesPerPixel.
void PaintRowBytes(const Paint& paint, int bytesPerPixel, int y, int x0, int x1,
                   std::vector<uint8_t>& out);

} // namespace hh::gdi
