// Row fills and raster operations in 64-byte blocks. The blocks are the compiler's vector
// types, so every build, whatever its optimisation level, does a row in wide loads and stores;
// the entry points come in versions for processors with 64-byte and 32-byte registers and one
// for any other, chosen on first use.
#include "platform/gdi/Rows.h"
#include "platform/gdi/Rasteriser.h"
#include "platform/gdi/RowKernels.h"

#include <algorithm>
#include <cstring>

namespace hh::gdi {

RepeatedBytes::RepeatedBytes(uint32_t raw, int bytesPerPixel) {
    // Three 8-byte words that repeat every 24 bytes, 24 being a whole number of pixels and
    // of the value's size.
    uint64_t words[3];
    if (bytesPerPixel == 3) {
        const uint64_t v = raw & 0xFFFFFFu;
        words[0] = v | v << 24 | v << 48;
        words[1] = v >> 16 | v << 8 | v << 32 | v << 56;
        words[2] = v >> 8 | v << 16 | v << 40;
    } else {
        const uint64_t v = bytesPerPixel == 1   ? (raw & 0xFFu) * 0x0101010101010101ull
                           : bytesPerPixel == 2 ? (raw & 0xFFFFu) * 0x0001000100010001ull
                                                : (raw | static_cast<uint64_t>(raw) << 32);
        words[0] = words[1] = words[2] = v;
    }
    for (size_t i = 0; i < sizeof(bytes); i += sizeof(words))
        std::memcpy(bytes + i, words, std::min(sizeof(words), sizeof(bytes) - i));
}

namespace {

using rows::Block;
using rows::kBlock;
using rows::Load;
using rows::Store;

void FillRow(uint8_t* out, size_t n, const RepeatedBytes& value) {
    if (n < kBlock) {
        std::memcpy(out, value.bytes, n);
        return;
    }
    // Whole periods, then the blocks short of one, then the block that ends at n (over the
    // one before it), each block the value's bytes at its own offset in the period.
    Block b0, b1, b2;
    Load(value.bytes, b0);
    Load(value.bytes + kBlock, b1);
    Load(value.bytes + 2 * kBlock, b2);
    size_t i = 0;
    for (; i + RepeatedBytes::kSize <= n; i += RepeatedBytes::kSize) {
        Store(out + i, b0);
        Store(out + i + kBlock, b1);
        Store(out + i + 2 * kBlock, b2);
    }
    if (i + kBlock <= n)
        Store(out + i, b0);
    if (i + 2 * kBlock <= n)
        Store(out + i + kBlock, b1);
    Block last;
    Load(value.bytes + (n - kBlock) % RepeatedBytes::kSize, last);
    Store(out + n - kBlock, last);
}

template <bool kSource, bool kPatternRow>
void RopRowOf(uint8_t code, uint8_t* dest, size_t n, const RowOperands& in) {
    rows::RopRow<kSource, kPatternRow>(code, rows::SourceInMemory{in.source}, dest, n, in);
}

void RopRowAnyOperands(uint8_t code, uint8_t* dest, size_t n, const RowOperands& in) {
    if (n == 0)
        return;
    // A row shorter than a block goes through a scratch copy of a whole block.
    if (n < kBlock) {
        alignas(kBlock) uint8_t d[kBlock] = {}, s[kBlock] = {}, p[kBlock] = {};
        std::memcpy(d, dest, n);
        RowOperands scratch = in;
        if (in.source)
            scratch.source = static_cast<const uint8_t*>(std::memcpy(s, in.source, n));
        if (in.pattern)
            scratch.pattern = static_cast<const uint8_t*>(std::memcpy(p, in.pattern, n));
        RopRowAnyOperands(code, d, kBlock, scratch);
        std::memcpy(dest, d, n);
        return;
    }
    const bool source = in.source != nullptr, patternRow = in.pattern != nullptr;
    if (source && patternRow)
        RopRowOf<true, true>(code, dest, n, in);
    else if (source)
        RopRowOf<true, false>(code, dest, n, in);
    else if (patternRow)
        RopRowOf<false, true>(code, dest, n, in);
    else
        RopRowOf<false, false>(code, dest, n, in);
}

// The two entry points compiled for each kind of processor, everything they call inlined
// into them.
#define HH_ROW_VERSION(name, isa)                                                                  \
    __attribute__((target(isa), flatten)) void FillBytes##name(uint8_t* out, size_t n,             \
                                                               const RepeatedBytes& value) {       \
        FillRow(out, n, value);                                                                    \
    }                                                                                              \
    __attribute__((target(isa), flatten)) void RopBytes##name(uint8_t code, uint8_t* dest,         \
                                                              size_t n, const RowOperands& in) {   \
        RopRowAnyOperands(code, dest, n, in);                                                      \
    }
HH_ROW_VERSION(Wide, "avx512f")
HH_ROW_VERSION(Half, "avx2")
#undef HH_ROW_VERSION

__attribute__((flatten)) void FillBytesPlain(uint8_t* out, size_t n, const RepeatedBytes& value) {
    FillRow(out, n, value);
}
__attribute__((flatten)) void RopBytesPlain(uint8_t code, uint8_t* dest, size_t n,
                                            const RowOperands& in) {
    RopRowAnyOperands(code, dest, n, in);
}

// The versions for the processor the program runs on, chosen on first use.
struct RowVersions {
    void (*fill)(uint8_t*, size_t, const RepeatedBytes&);
    void (*rop)(uint8_t, uint8_t*, size_t, const RowOperands&);
};

const RowVersions& Versions() {
    static const RowVersions versions = [] {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx512f"))
            return RowVersions{FillBytesWide, RopBytesWide};
        if (__builtin_cpu_supports("avx2"))
            return RowVersions{FillBytesHalf, RopBytesHalf};
        return RowVersions{FillBytesPlain, RopBytesPlain};
    }();
    return versions;
}

} // namespace

void FillBytes(uint8_t* out, size_t n, const RepeatedBytes& value) {
    Versions().fill(out, n, value);
}

void RopBytes(uint8_t code, uint8_t* dest, size_t n, const RowOperands& in) {
    Versions().rop(code, dest, n, in);
}

uint8_t Rop3OfRop2(int rop2) {
    // Bit (p * 2 + d) of rop2 - 1 is the binary operation's result for pattern bit p and
    // destination bit d; the ternary code repeats it for both source bits.
    const int table = std::clamp(rop2, 1, 16) - 1;
    uint8_t code = 0;
    for (int i = 0; i < 8; ++i)
        if ((table >> (((i >> 2) & 1) * 2 + (i & 1))) & 1)
            code = static_cast<uint8_t>(code | (1u << i));
    return code;
}

bool UsedBitsOf(const Surface& surface, RepeatedBytes* out) {
    const int bpp = surface.BitsPerPixel();
    const uint32_t all = bpp >= 32 ? 0xFFFFFFFFu : (1u << bpp) - 1u;
    if (surface.RawMask() == all)
        return false;
    *out = RepeatedBytes(surface.RawMask(), bpp / 8);
    return true;
}

void PaintRowBytes(const Paint& paint, int bytesPerPixel, int y, int x0, int x1,
                   std::vector<uint8_t>& out) {
    const size_t n = static_cast<size_t>(x1 - x0) * bytesPerPixel;
    out.resize(n);
    if (n == 0)
        return;
    auto put = [&](size_t at, uint32_t raw) {
        for (int b = 0; b < bytesPerPixel; ++b)
            out[at + b] = static_cast<uint8_t>(raw >> (8 * b));
    };
    if (paint.kind != Paint::Kind::Pattern) {
        put(0, paint.raw);
    } else {
        // One period of the pattern's row from x0, then copies of what is there, each copy
        // a whole number of periods long.
        const int period = std::min(paint.patternWidth, x1 - x0);
        for (int x = x0; x < x0 + period; ++x)
            put(static_cast<size_t>(x - x0) * bytesPerPixel, paint.At(x, y));
    }
    size_t filled = paint.kind == Paint::Kind::Pattern
                        ? static_cast<size_t>(std::min(paint.patternWidth, x1 - x0)) * bytesPerPixel
                        : static_cast<size_t>(bytesPerPixel);
    while (filled < n) {
        const size_t more = std::min(filled, n - filled);
        std::memcpy(out.data() + filled, out.data(), more);
        filled += more;
    }
}

} // namespace hh::gdi
