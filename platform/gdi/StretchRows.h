// The source columns of a stretch as a table of byte shuffles, worked out once per stretch:
// the destination row is cut into chunks of whole bytes, each taking its bytes from one
// window of the source row, so that a row is gathered a chunk at a time by the processor's
// byte permutes rather than a pixel at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hh::gdi {

class StretchTable {
public:
    // For destination pixels [0, n) taking source columns columns[0, n) of a row of
    // sourceWidth pixels, each of bytesPerPixel bytes. Usable() is false when the processor
    // has no byte permutes or a chunk's bytes lie too far apart (a shrink of more than about
    // twice); the caller then gathers pixel by pixel.
    StretchTable(const int* columns, int n, int bytesPerPixel, int sourceWidth);
    bool Usable() const { return m_usable; }

    // The n * bytesPerPixel bytes of the destination row from the source row's bytes.
    void Gather(const uint8_t* sourceRow, uint8_t* out);

    // Window size; a row shorter than this is read through a padded copy.
    static constexpr size_t kWindow = 128;

    struct Chunk {
        uint32_t dest;   // byte offset in the destination row
        uint32_t source; // byte offset of the window in the source row
    };

private:
    bool m_usable = false;
    size_t m_chunkBytes = 0;  // bytes each chunk writes: 64, 32 or 16
    bool m_twoHalves = false; // whether a window reaches past its first 64 bytes
    size_t m_sourceBytes = 0;
    std::vector<Chunk> m_chunks;
    std::vector<uint8_t> m_indices; // 64 a chunk: the byte of the window for each byte
    std::vector<uint8_t> m_padded;  // a source row shorter than a window, padded
};

} // namespace hh::gdi
