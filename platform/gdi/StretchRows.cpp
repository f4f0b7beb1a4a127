// Stretched rows gathered by byte permutes of 64-byte registers: each chunk of the destination
// row is one permute of a 128-byte window of the source row, its indices worked out once.
#include "platform/gdi/StretchRows.h"

#include <algorithm>
#include <cstring>
#include <immintrin.h>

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

// The first chunkBytes bytes of a register to out, by a plain store of that size (a masked
// store is slow on some processors).
template <size_t kChunkBytes>
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline void StoreChunk(uint8_t* out,
                                                                              __m512i value) {
    std::memcpy(out, &value, kChunkBytes);
}

template <size_t kChunkBytes>
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void
GatherChunks(const uint8_t* row, const StretchTable::Chunk* chunks, size_t count,
             const uint8_t* indices, bool twoHalves, uint8_t* out) {
    if (!twoHalves) {
        for (size_t k = 0; k < count; ++k) {
            const __m512i window = _mm512_loadu_si512(row + chunks[k].source);
            const __m512i index = _mm512_loadu_si512(indices + k * kRegister);
            // (The zero-masked form: the plain one reads an undefined value that the
            // compiler warns about.)
            StoreChunk<kChunkBytes>(out + chunks[k].dest,
                                    _mm512_maskz_permutexvar_epi8(~0ull, index, window));
        }
        return;
    }
    for (size_t k = 0; k < count; ++k) {
        const __m512i low = _mm512_loadu_si512(row + chunks[k].source);
        const __m512i high = _mm512_loadu_si512(row + chunks[k].source + kRegister);
        const __m512i index = _mm512_loadu_si512(indices + k * kRegister);
        StoreChunk<kChunkBytes>(out + chunks[k].dest, _mm512_permutex2var_epi8(low, index, high));
    }
}

} // namespace

StretchTable::StretchTable(const int* columns, int n, int bytesPerPixel, int sourceWidth) {
    if (!HavePermutes() || n <= 0 || bytesPerPixel <= 0)
        return;
    const size_t bytes = static_cast<size_t>(bytesPerPixel);
    const size_t total = static_cast<size_t>(n) * bytes;
    m_sourceBytes = static_cast<size_t>(sourceWidth) * bytes;
    // The source byte of each destination byte of a chunk, from its pixel and the byte
    // within it, stepped along without dividing.
    size_t from[kRegister];
    auto sourceBytes = [&](size_t at, size_t chunk) {
        size_t pixel = at / bytes, byte = at % bytes;
        for (size_t j = 0; j < chunk; ++j) {
            from[j] = static_cast<size_t>(columns[pixel]) * bytes + byte;
            if (++byte == bytes) {
                byte = 0;
                ++pixel;
            }
        }
    };
    // The widest chunks whose bytes each come from one window.
    for (size_t chunk : {size_t{64}, size_t{32}, size_t{16}}) {
        if (total < chunk)
            continue;
        m_chunks.clear();
        m_indices.clear();
        m_chunks.reserve(total / chunk + 1);
        m_indices.reserve((total / chunk + 1) * kRegister);
        m_twoHalves = false;
        bool fits = true;
        // Chunks from the start, the last one ending where the row ends (over the one
        // before it, when the row is not a whole number of chunks).
        for (size_t start = 0; fits && start < total; start += chunk) {
            const size_t at = std::min(start, total - chunk);
            sourceBytes(at, chunk);
            const auto [low, high] = std::minmax_element(from, from + chunk);
            if (*high - *low >= kWindow) {
                fits = false;
                break;
            }
            // The window stays within the row (or the padded copy of a short one).
            const size_t base =
                std::min(*low, m_sourceBytes >= kWindow ? m_sourceBytes - kWindow : size_t{0});
            m_chunks.push_back(Chunk{static_cast<uint32_t>(at), static_cast<uint32_t>(base)});
            m_indices.resize(m_indices.size() + kRegister);
            uint8_t* indices = m_indices.data() + m_indices.size() - kRegister;
            for (size_t j = 0; j < kRegister; ++j) {
                const size_t index = j < chunk ? from[j] - base : 0;
                m_twoHalves = m_twoHalves || index >= kRegister;
                indices[j] = static_cast<uint8_t>(index);
            }
        }
        if (fits) {
            m_chunkBytes = chunk;
            m_usable = true;
            return;
        }
    }
}

void StretchTable::Gather(const uint8_t* sourceRow, uint8_t* out) {
    if (m_sourceBytes < kWindow) {
        m_padded.resize(kWindow);
        std::memcpy(m_padded.data(), sourceRow, m_sourceBytes);
        sourceRow = m_padded.data();
    }
    auto gather = m_chunkBytes == 64   ? GatherChunks<64>
                  : m_chunkBytes == 32 ? GatherChunks<32>
                                       : GatherChunks<16>;
    gather(sourceRow, m_chunks.data(), m_chunks.size(), m_indices.data(), m_twoHalves, out);
}

} // namespace hh::gdi
