// The source columns of a stretch as a table of byte shuffles, worked out once per stretch:
// the destination row is cut into chunks of whole bytes, each taking its bytes from one
// window of the source row, so that a row is gathered a chunk at a time by the processor's
// byte permutes rather than a pixel at a time.
#pragma once

#include "platform/gdi/Rows.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hh::gdi {

class StretchTable {
public:
    // For destination pixels [0, n) taking source columns columns[0, n) of a row of
    // sourceWidth pixels, each of bytesPerPixel bytes; the columns run one way (ascending or,
    // for a mirrored stretch, descending). Usable() is false when the processor
    // has no byte permutes or a chunk's bytes lie too far apart (a shrink of more than about
    // twice); the caller then gathers pixel by pixel.
    StretchTable(const int* columns, int n, int bytesPerPixel, int sourceWidth);
    // The same table, kept from the last call on this thread when it had the same arguments.
    // It stays valid until the thread's next call.
    static StretchTable& For(const int* columns, int n, int bytesPerPixel, int sourceWidth);
    bool Usable() const { return m_usable; }

    // The n * bytesPerPixel bytes of the destination row from the source row's bytes.
    void Gather(const uint8_t* sourceRow, uint8_t* out);

    // Gather for rows rows, row i at out + i * outStride from sourceRows[i]; a row whose
    // source is null is left alone.
    void GatherRows(const uint8_t* const* sourceRows, size_t rows, uint8_t* out,
                    ptrdiff_t outStride);

    // Whether RopRows can run: the chunks are 64 bytes, one for each block of a row operation.
    bool Combines() const { return m_usable && m_chunkBytes == 64; }
    // RopBytes over rows rows of n * bytesPerPixel bytes, row i at dest + i * destStride with
    // the row gathered from sourceRows[i] as its source (a row whose source is null is left
    // alone) and, when patternRows is not null, patternRows[i] as its pattern; each block is
    // gathered as the operation reads it (operands.source and .pattern are not read). Only
    // where Combines().
    void RopRows(uint8_t code, const uint8_t* const* sourceRows, const uint8_t* const* patternRows,
                 size_t rows, uint8_t* dest, ptrdiff_t destStride, const RowOperands& operands);

    // The widest window; a row shorter than a window is read through a padded copy.
    static constexpr size_t kWindow = 128;

    // Window offsets are read sixteen at a time.
    static constexpr size_t kLanes = 16;

private:
    // The source row, or a copy padded to a whole window when the row is shorter.
    const uint8_t* Readable(const uint8_t* sourceRow);
    // GatherRows for source rows that each hold at least a window.
    void GatherReadableRows(const uint8_t* const* sourceRows, size_t rows, uint8_t* out,
                            ptrdiff_t outStride);

    bool m_usable = false;
    size_t m_chunkBytes = 0; // bytes each chunk writes: 64, 32 or 16
    size_t m_window = 0;     // bytes of the source row each chunk reads: 64 or 128
    size_t m_sourceBytes = 0;
    size_t m_total = 0; // bytes of the destination row
    // The chunks, from the start of the row, the last one ending where the row ends (over the
    // one before it when the row is not a whole number of chunks): the offset of each one's
    // window in the source row, padded to a whole number of lanes.
    size_t m_count = 0;
    std::vector<uint32_t> m_bases;
    std::vector<uint8_t> m_indices; // 64 a chunk: the byte of the window for each byte
    std::vector<uint8_t> m_padded;  // a source row shorter than a window, padded
};

} // namespace hh::gdi
