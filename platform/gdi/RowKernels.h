// The block loops behind the row fills and raster operations, shared by the plain rows and the
// stretched ones (whose source blocks are gathered as they are needed). Each entry point that
// uses them is compiled for one kind of processor with everything it calls inlined into it.
#pragma once

#include "platform/gdi/Rows.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace hh::gdi::rows {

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

// A source operand that lies in memory, lined up with the destination.
struct SourceInMemory {
    const uint8_t* bytes;
    void operator()(size_t i, Block& out) const { Load(bytes + i, out); }
};

// Runs op over a row of at least a block, block by block, source(i, block) giving the source
// block at byte i. The row ends with the block that ends at n, worked out from the bytes as
// they were before the blocks in front of it (which it may overlap) were written. No byte past
// n is read or written.
template <bool kSource, bool kPatternRow, typename Op, typename Source>
void RunRow(Op op, Source source, uint8_t* dest, size_t n, const RowOperands& in) {
    auto repeated = [](const RepeatedBytes* r, size_t offset, bool none, Block& out) {
        if (r)
            Load(r->bytes + offset % RepeatedBytes::kSize, out);
        else
            out = none ? ~Block{} : Block{};
    };
    // One block at i, whose repeated operands are solid and used.
    auto block = [&](size_t i, const Block& solid, const Block& used, Block& out) {
        Block sv{}, pv = solid, dv;
        if (kSource)
            source(i, sv);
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
    // The repeated operands of the three blocks of a period, each its own value so that the
    // loop keeps them in registers.
    static_assert(kBlocks == 3);
    Block solid0, solid1, solid2, used0, used1, used2;
    repeated(in.solidPattern, 0, false, solid0);
    repeated(in.solidPattern, kBlock, false, solid1);
    repeated(in.solidPattern, 2 * kBlock, false, solid2);
    repeated(in.usedBits, 0, true, used0);
    repeated(in.usedBits, kBlock, true, used1);
    repeated(in.usedBits, 2 * kBlock, true, used2);
    Block out;
    auto at = [&](size_t i, const Block& solid, const Block& used) {
        block(i, solid, used, out);
        Store(dest + i, out);
    };
    size_t i = 0;
    for (; i + RepeatedBytes::kSize <= end; i += RepeatedBytes::kSize) {
        at(i, solid0, used0);
        at(i + kBlock, solid1, used1);
        at(i + 2 * kBlock, solid2, used2);
    }
    // The blocks short of a whole period before the last.
    if (i < end)
        at(i, solid0, used0);
    if (i + kBlock < end)
        at(i + kBlock, solid1, used1);
    if (i + 2 * kBlock < end)
        at(i + 2 * kBlock, solid2, used2);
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

// run(op) with the operation of the raster operation code: those drawing and blitting use
// each as its own function, so that each gets its own loop; any other code through its
// minterms.
template <typename Run> void WithRop(uint8_t code, Run run) {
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

// The raster operation code over a row of at least a block.
template <bool kSource, bool kPatternRow, typename Source>
void RopRow(uint8_t code, Source source, uint8_t* dest, size_t n, const RowOperands& in) {
    WithRop(code, [&](auto op) { RunRow<kSource, kPatternRow>(op, source, dest, n, in); });
}

} // namespace hh::gdi::rows
