// Row fills and raster operations in 64-byte blocks. The blocks are the compiler's vector
// types, so every build, whatever its optimisation level, does a row in wide loads and stores;
// the entry points come in versions for processors with 64-byte and 32-byte registers and one
// for any other, chosen on first use.
#include "platform/gdi/Rows.h"
#include "platform/gdi/Rasteriser.h"

#include <algorithm>
#include <cstring>

namespace hh::gdi {

namespace {

// Blocks never pass by value between functions, only through references: the entry points
// come in versions for several processors while what they call is compiled once, and a vector
// by value would cross between two calling conventions wherever a call is not inlined.
using Block = uint64_t __attribute__((vector_size(64)));
constexpr size_t kBlock = sizeof(Block);
static_assert(kBlock == RepeatedBytes::kBlock);
constexpr int kBlocks = RepeatedBytes::kSize / kBlock;

inline void Load(const uint8_t* p, Block& b) {
    std::memcpy(&b, p, kBlock);
}

inline void Store(uint8_t* p, const Block& b) {
    std::memcpy(p, &b, kBlock);
}

// Runs op over the row block by block. A row of at least a block ends with the block that
// ends at n, worked out from the bytes as they were before the blocks in front of it (which it
// may overlap) were written; a shorter row goes through a scratch copy. No byte past n is read
// or written.
template <bool kSource, bool kPatternRow, typename Op>
void RunRow(Op op, uint8_t* dest, size_t n, const RowOperands& in) {
    auto repeated = [](const RepeatedBytes* r, size_t offset, bool none, Block& out) {
        if (r)
            Load(r->bytes + offset % RepeatedBytes::kSize, out);
        else
            out = none ? ~Block{} : Block{};
    };
    if (n < kBlock) {
        alignas(kBlock) uint8_t d[kBlock] = {}, s[kBlock] = {}, p[kBlock] = {};
        std::memcpy(d, dest, n);
        RowOperands scratch = in;
        if (kSource)
            scratch.source = static_cast<const uint8_t*>(std::memcpy(s, in.source, n));
        if (kPatternRow)
            scratch.pattern = static_cast<const uint8_t*>(std::memcpy(p, in.pattern, n));
        RunRow<kSource, kPatternRow>(op, d, kBlock, scratch);
        std::memcpy(dest, d, n);
        return;
    }
    // One block at i, whose repeated operands are solid and used.
    auto block = [&](size_t i, const Block& solid, const Block& used, Block& out) {
        Block sv{}, pv = solid, dv;
        if (kSource)
            Load(in.source + i, sv);
        if (kPatternRow)
            Load(in.pattern + i, pv);
        Load(dest + i, dv);
        op(out, pv, sv, dv);
        out &= used;
    };
    const size_t end = n - kBlock;
    Block last, lastSolid, lastUsed;
    repeated(in.solidPattern, end, false, lastSolid);
    repeated(in.usedBits, end, true, lastUsed);
    block(end, lastSolid, lastUsed, last);
    Block solid[kBlocks], used[kBlocks];
    for (int k = 0; k < kBlocks; ++k) {
        repeated(in.solidPattern, k * kBlock, false, solid[k]);
        repeated(in.usedBits, k * kBlock, true, used[k]);
    }
    Block out;
    auto at = [&](size_t i, int k) {
        block(i, solid[k], used[k], out);
        Store(dest + i, out);
    };
    size_t i = 0;
    for (; i + RepeatedBytes::kSize <= end; i += RepeatedBytes::kSize)
        for (int k = 0; k < kBlocks; ++k)
            at(i + k * kBlock, k);
    for (int k = 0; i < end; i += kBlock, ++k)
        at(i, k);
    Store(dest + end, last);
}

// Bit i of a code is the result for pattern, source and destination bits (i >> 2, i >> 1,
// i) & 1: the union of the minterms the code names.
inline void AnyRop(uint8_t code, const Block& p, const Block& s, const Block& d, Block& r) {
    r = Block{};
    for (int i = 0; i < 8; ++i)
        if ((code >> i) & 1)
            r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
}

template <bool kSource, bool kPatternRow>
void RopRow(uint8_t code, uint8_t* dest, size_t n, const RowOperands& in) {
    auto run = [&](auto op) { RunRow<kSource, kPatternRow>(op, dest, n, in); };
    // The operations drawing and blitting use, each as its own loop; any other code
    // through its minterms.
    switch (code) {
    case 0x00:
        return run([](Block& r, const Block&, const Block&, const Block&) { r = Block{}; });
    case 0xFF:
        return run([](Block& r, const Block&, const Block&, const Block&) { r = ~Block{}; });
    case 0xCC:
        return run([](Block& r, const Block&, const Block& s, const Block&) { r = s; });
    case 0x33:
        return run([](Block& r, const Block&, const Block& s, const Block&) { r = ~s; });
    case 0x88:
        return run([](Block& r, const Block&, const Block& s, const Block& d) { r = s & d; });
    case 0xEE:
        return run([](Block& r, const Block&, const Block& s, const Block& d) { r = s | d; });
    case 0x66:
        return run([](Block& r, const Block&, const Block& s, const Block& d) { r = s ^ d; });
    case 0x44:
        return run([](Block& r, const Block&, const Block& s, const Block& d) { r = s & ~d; });
    case 0x11:
        return run([](Block& r, const Block&, const Block& s, const Block& d) { r = ~(s | d); });
    case 0xBB:
        return run([](Block& r, const Block&, const Block& s, const Block& d) { r = ~s | d; });
    case 0x55:
        return run([](Block& r, const Block&, const Block&, const Block& d) { r = ~d; });
    case 0xF0:
        return run([](Block& r, const Block& p, const Block&, const Block&) { r = p; });
    case 0x0F:
        return run([](Block& r, const Block& p, const Block&, const Block&) { r = ~p; });
    case 0x5A:
        return run([](Block& r, const Block& p, const Block&, const Block& d) { r = p ^ d; });
    case 0xA5:
        return run([](Block& r, const Block& p, const Block&, const Block& d) { r = ~(p ^ d); });
    case 0xA0:
        return run([](Block& r, const Block& p, const Block&, const Block& d) { r = p & d; });
    case 0xFA:
        return run([](Block& r, const Block& p, const Block&, const Block& d) { r = p | d; });
    case 0xC0:
        return run([](Block& r, const Block& p, const Block& s, const Block&) { r = p & s; });
    case 0xFB:
        return run(
            [](Block& r, const Block& p, const Block& s, const Block& d) { r = p | ~s | d; });
    case 0xB8:
        return run([](Block& r, const Block& p, const Block& s, const Block& d) {
            r = ((d ^ p) & s) ^ p;
        });
    default:
        return run([code](Block& r, const Block& p, const Block& s, const Block& d) {
            AnyRop(code, p, s, d, r);
        });
    }
}

} // namespace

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

void FillRow(uint8_t* out, size_t n, const RepeatedBytes& value) {
    Block b[kBlocks];
    for (int k = 0; k < kBlocks; ++k)
        Load(value.bytes + k * kBlock, b[k]);
    size_t i = 0;
    for (; i + RepeatedBytes::kSize <= n; i += RepeatedBytes::kSize)
        for (int k = 0; k < kBlocks; ++k)
            Store(out + i + k * kBlock, b[k]);
    std::memcpy(out + i, value.bytes, n - i);
}

void RopRowAnyOperands(uint8_t code, uint8_t* dest, size_t n, const RowOperands& in) {
    if (n == 0)
        return;
    const bool source = in.source != nullptr, patternRow = in.pattern != nullptr;
    if (source && patternRow)
        RopRow<true, true>(code, dest, n, in);
    else if (source)
        RopRow<true, false>(code, dest, n, in);
    else if (patternRow)
        RopRow<false, true>(code, dest, n, in);
    else
        RopRow<false, false>(code, dest, n, in);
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
