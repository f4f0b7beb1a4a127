// Stretched rows gathered by byte permutes of 64-byte registers: each chunk of the destination
// row is one permute of a 64- or 128-byte window of the source row, its indices worked out
// once.
#include "platform/gdi/StretchRows.h"
#include "platform/gdi/RowKernels.h"

#include <algorithm>
#include <cstring>
#include <immintrin.h>
#include <optional>
#include <utility>

namespace hh::gdi {

namespace {

constexpr size_t kRegister = 64;

bool HavePermutes() {
    static const bool have = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vbmi");
    }();
    return have;
}

#define HH_PERMUTES __attribute__((target("avx512f,avx512bw,avx512vbmi")))

// The bytes of one chunk from the window of the row at base, by one permute of one register
// or, when the windows are two registers wide, of two.
template <bool kTwoHalves>
HH_PERMUTES inline __m512i PermuteChunk(const uint8_t* row, size_t base, const uint8_t* indices) {
    const __m512i index = _mm512_loadu_si512(indices);
    const __m512i low = _mm512_loadu_si512(row + base);
    if (!kTwoHalves) {
        // (The zero-masked form: the plain one reads an undefined value that the compiler
        // warns about.)
        return _mm512_maskz_permutexvar_epi8(~0ull, index, low);
    }
    const __m512i high = _mm512_loadu_si512(row + base + kRegister);
    return _mm512_permutex2var_epi8(low, index, high);
}

// Lane k of a register of sixteen window offsets.
HH_PERMUTES inline size_t Lane(__m512i bases, size_t k) {
    const __m512i which = _mm512_set1_epi32(static_cast<int>(k));
    return static_cast<uint32_t>(
        _mm512_cvtsi512_si32(_mm512_maskz_permutexvar_epi32(0xFFFF, which, bases)));
}

// Each chunk to its place in out, by a plain store of the chunk's size (a masked store is slow
// on some processors). The window offsets come sixteen at a time in one register and the
// places are worked out, so that no address in the loop waits on a load from memory: such a
// load may be held up behind the stores in flight before it, and then every chunk waits for
// the one before.
template <size_t kChunkBytes, bool kTwoHalves>
HH_PERMUTES void GatherChunks(const uint8_t* row, const uint32_t* bases, size_t count,
                              const uint8_t* indices, size_t total, uint8_t* out) {
    // Each chunk is read before the one before it is stored, so that its loads never queue
    // behind that store.
    __m512i group = _mm512_loadu_si512(bases);
    __m512i value = PermuteChunk<kTwoHalves>(row, Lane(group, 0), indices);
    for (size_t k = 1; k < count; ++k) {
        if (k % StretchTable::kLanes == 0)
            group = _mm512_loadu_si512(bases + k);
        const __m512i next = PermuteChunk<kTwoHalves>(row, Lane(group, k % StretchTable::kLanes),
                                                      indices + k * kRegister);
        std::memcpy(out + (k - 1) * kChunkBytes, &value, kChunkBytes);
        value = next;
    }
    std::memcpy(out + total - kChunkBytes, &value, kChunkBytes);
}

// Rows of a stretched copy, row i at out + i * outStride gathered from sourceRows[i] (none
// where that is null). A row that repeats the source row of the one before is gathered again
// rather than copied from it: the source is at hand, and a copy would have to wait for the
// stores of the row it reads.
template <size_t kChunkBytes, bool kTwoHalves>
HH_PERMUTES __attribute__((flatten)) void
GatherRowsOf(const uint8_t* const* sourceRows, size_t rows, uint8_t* out, ptrdiff_t outStride,
             const uint32_t* bases, size_t count, const uint8_t* indices, size_t total) {
    for (size_t i = 0; i < rows; ++i, out += outStride)
        if (sourceRows[i])
            GatherChunks<kChunkBytes, kTwoHalves>(sourceRows[i], bases, count, indices, total, out);
}

// The source blocks of a raster operation over a row of 64-byte chunks, permuted as the
// operation reads them: the block at byte i is chunk i / 64, and the row's last block the
// last chunk.
template <bool kTwoHalves> struct GatheredSource {
    const uint8_t* row;
    const uint32_t* bases;
    size_t count;
    const uint8_t* indices;
    size_t lastBlock;
    HH_PERMUTES void operator()(size_t i, rows::Block& out) const {
        const size_t k = i == lastBlock ? count - 1 : i / kRegister;
        const __m512i value = PermuteChunk<kTwoHalves>(row, bases[k], indices + k * kRegister);
        std::memcpy(&out, &value, sizeof(out));
    }
};

// The operation over rows of n bytes, row i at dest + i * destStride with its source gathered
// from sourceRows[i] (none where that is null) through the chunks, each row's pattern (when
// kPatternRow) from patternRows[i]. The source of a row is put together here rather than
// passed in, so that no row starts by reading back what its caller has just stored.
template <bool kTwoHalves, bool kPatternRow>
HH_PERMUTES __attribute__((flatten)) void
RopGathered(uint8_t code, const uint8_t* const* sourceRows, const uint8_t* const* patternRows,
            size_t rows, uint8_t* dest, ptrdiff_t destStride, const uint32_t* bases, size_t count,
            const uint8_t* indices, size_t n, const RowOperands& operands) {
    rows::WithRop(code, [&](auto op) {
        RowOperands row = operands;
        uint8_t* out = dest;
        for (size_t i = 0; i < rows; ++i, out += destStride) {
            if (!sourceRows[i])
                continue;
            if (kPatternRow)
                row.pattern = patternRows[i];
            const GatheredSource<kTwoHalves> source{sourceRows[i], bases, count, indices,
                                                    n - kRegister};
            rows::RunRow<true, kPatternRow>(op, source, out, n, row);
        }
    });
}

#undef HH_PERMUTES

} // namespace

StretchTable::StretchTable(const int* columns, int n, int bytesPerPixel, int sourceWidth) {
    if (!HavePermutes() || n <= 0 || bytesPerPixel <= 0)
        return;
    const size_t bytes = static_cast<size_t>(bytesPerPixel);
    const size_t total = static_cast<size_t>(n) * bytes;
    m_sourceBytes = static_cast<size_t>(sourceWidth) * bytes;
    auto column = [&](size_t pixel) { return static_cast<size_t>(columns[pixel]); };
    // The lowest and highest source byte of the chunk of size bytes at byte at. The chunk
    // holds its first pixel from byte at % bytes and its last up to its last byte, and every
    // pixel between them whole; since the columns run one way, the extremes of the pixels
    // after the first (or before the last) are at the ends of their run.
    auto span = [&](size_t at, size_t size) {
        const size_t first = at / bytes, last = (at + size - 1) / bytes;
        size_t low = column(first) * bytes + at % bytes;
        size_t high = column(last) * bytes + (at + size - 1) % bytes;
        if (last > first) {
            low = std::min(low, std::min(column(first + 1), column(last)) * bytes);
            high = std::max(high, std::max(column(first), column(last - 1)) * bytes + bytes - 1);
        }
        return std::pair{low, high};
    };
    // The widest chunks whose bytes each come from one window: one register where every
    // chunk's bytes lie within 64 bytes of the source row (one permute of one load), two
    // where they lie within 128. Chunks go from the start, the last one ending where the row
    // ends (over the one before it, when the row is not a whole number of chunks).
    for (size_t chunk : {size_t{64}, size_t{32}, size_t{16}}) {
        if (total < chunk)
            continue;
        const size_t count = (total + chunk - 1) / chunk;
        auto at = [&](size_t k) { return std::min(k * chunk, total - chunk); };
        size_t widest = 0;
        for (size_t k = 0; k < count; ++k) {
            const auto [low, high] = span(at(k), chunk);
            widest = std::max(widest, high - low + 1);
        }
        if (widest > kWindow)
            continue;
        m_window = widest <= kRegister ? kRegister : kWindow;
        m_chunkBytes = chunk;
        m_total = total;
        m_count = count;
        m_bases.assign((count + kLanes - 1) / kLanes * kLanes, 0);
        m_indices.assign(count * kRegister, 0);
        for (size_t k = 0; k < count; ++k) {
            // The window stays within the row (or the padded copy of a short one).
            const size_t base = std::min(span(at(k), chunk).first,
                                         m_sourceBytes >= m_window ? m_sourceBytes - m_window : 0);
            m_bases[k] = static_cast<uint32_t>(base);
            // Each byte's place in the window, stepping through pixels and their bytes.
            uint8_t* indices = m_indices.data() + k * kRegister;
            size_t pixel = at(k) / bytes, byte = at(k) % bytes;
            for (size_t j = 0; j < chunk; ++j) {
                indices[j] = static_cast<uint8_t>(column(pixel) * bytes + byte - base);
                if (++byte == bytes) {
                    byte = 0;
                    ++pixel;
                }
            }
        }
        m_usable = true;
        return;
    }
}

StretchTable& StretchTable::For(const int* columns, int n, int bytesPerPixel, int sourceWidth) {
    // The table of the last stretch on this thread: what a window shows is mostly stretched
    // the same way paint after paint, and comparing the columns costs far less than working
    // the table out again.
    thread_local struct {
        std::vector<int> columns;
        int bytes = 0, sourceWidth = 0;
        std::optional<StretchTable> table;
    } last;
    const size_t count = static_cast<size_t>(std::max(n, 0));
    if (!last.table || last.bytes != bytesPerPixel || last.sourceWidth != sourceWidth ||
        last.columns.size() != count ||
        !std::equal(columns, columns + count, last.columns.begin())) {
        last.columns.assign(columns, columns + count);
        last.bytes = bytesPerPixel;
        last.sourceWidth = sourceWidth;
        last.table.emplace(columns, n, bytesPerPixel, sourceWidth);
    }
    return *last.table;
}

const uint8_t* StretchTable::Readable(const uint8_t* sourceRow) {
    if (m_sourceBytes >= m_window)
        return sourceRow;
    m_padded.resize(m_window);
    std::memcpy(m_padded.data(), sourceRow, m_sourceBytes);
    return m_padded.data();
}

void StretchTable::Gather(const uint8_t* sourceRow, uint8_t* out) {
    const uint8_t* row = Readable(sourceRow);
    GatherReadableRows(&row, 1, out, 0);
}

void StretchTable::GatherRows(const uint8_t* const* sourceRows, size_t rows, uint8_t* out,
                              ptrdiff_t outStride) {
    // Source rows shorter than a window are read through the padded copy, one at a time.
    if (m_sourceBytes < m_window) {
        for (size_t i = 0; i < rows; ++i, out += outStride)
            if (sourceRows[i])
                Gather(sourceRows[i], out);
        return;
    }
    GatherReadableRows(sourceRows, rows, out, outStride);
}

void StretchTable::GatherReadableRows(const uint8_t* const* sourceRows, size_t rows, uint8_t* out,
                                      ptrdiff_t outStride) {
    const bool twoHalves = m_window > kRegister;
    auto gather =
        m_chunkBytes == 64   ? (twoHalves ? GatherRowsOf<64, true> : GatherRowsOf<64, false>)
        : m_chunkBytes == 32 ? (twoHalves ? GatherRowsOf<32, true> : GatherRowsOf<32, false>)
                             : (twoHalves ? GatherRowsOf<16, true> : GatherRowsOf<16, false>);
    gather(sourceRows, rows, out, outStride, m_bases.data(), m_count, m_indices.data(), m_total);
}

void StretchTable::RopRows(uint8_t code, const uint8_t* const* sourceRows,
                           const uint8_t* const* patternRows, size_t rows, uint8_t* dest,
                           ptrdiff_t destStride, const RowOperands& operands) {
    // Source rows shorter than a window are read through the padded copy, one at a time.
    if (m_sourceBytes < m_window && rows > 1) {
        for (size_t i = 0; i < rows; ++i, dest += destStride)
            RopRows(code, sourceRows + i, patternRows ? patternRows + i : nullptr, 1, dest, 0,
                    operands);
        return;
    }
    const uint8_t* padded = rows == 1 && sourceRows[0] ? Readable(sourceRows[0]) : nullptr;
    if (padded)
        sourceRows = &padded;
    const bool twoHalves = m_window > kRegister, patternRow = patternRows != nullptr;
    auto rop = twoHalves ? (patternRow ? RopGathered<true, true> : RopGathered<true, false>)
                         : (patternRow ? RopGathered<false, true> : RopGathered<false, false>);
    rop(code, sourceRows, patternRows, rows, dest, destStride, m_bases.data(), m_count,
        m_indices.data(), m_total, operands);
}

} // namespace hh::gdi
