// Block transfers between surfaces of any two formats.
#include "platform/gdi/Blit.h"
#include "platform/gdi/Rows.h"
#include "platform/gdi/StretchRows.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace hh::gdi {

uint32_t ApplyRop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
    switch (code) {
    case 0x00:
        return 0; // BLACKNESS
    case 0x11:
        return ~(s | d); // NOTSRCERASE
    case 0x33:
        return ~s; // NOTSRCCOPY
    case 0x44:
        return s & ~d; // SRCERASE
    case 0x55:
        return ~d; // DSTINVERT
    case 0x5A:
        return p ^ d; // PATINVERT
    case 0x66:
        return s ^ d; // SRCINVERT
    case 0x88:
        return s & d; // SRCAND
    case 0xAA:
        return d;
    case 0xBB:
        return ~s | d; // MERGEPAINT
    case 0xC0:
        return p & s; // MERGECOPY
    case 0xCC:
        return s; // SRCCOPY
    case 0xEE:
        return s | d; // SRCPAINT
    case 0xF0:
        return p; // PATCOPY
    case 0xFB:
        return p | ~s | d; // PATPAINT
    case 0xFF:
        return ~0u; // WHITENESS
    }
    // Any other code: bit i of the code is the result for pattern, source and destination
    // bits (i >> 2, i >> 1, i) & 1.
    uint32_t r = 0;
    for (int i = 0; i < 8; ++i) {
        if (!((code >> i) & 1))
            continue;
        r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return r;
}

static bool UsesSource(uint8_t code) {
    return ((code >> 2) ^ code) & 0x33;
}
bool RopUsesSource(DWORD rop) {
    return UsesSource(static_cast<uint8_t>((rop >> 16) & 0xFF));
}

static bool UsesPattern(uint8_t code) {
    return ((code >> 4) ^ code) & 0x0F;
}

PixelConverter::PixelConverter(const Surface& source, const Surface& dest, const ColourRules& rules)
    : m_source(source), m_dest(dest) {
    if (source.IsMonochrome() && dest.IsMonochrome())
        return;
    if (source.IsMonochrome()) {
        m_mode = Mode::Table;
        m_table = {dest.RawFromColour(rules.destText), dest.RawFromColour(rules.destBackground)};
        return;
    }
    if (dest.IsMonochrome()) {
        m_mode = Mode::MatchBackground;
        m_backgroundRaw = source.RawFromColour(rules.sourceBackground);
        return;
    }
    if (source.SameFormat(dest))
        return;
    if (source.HasColourTable()) {
        m_mode = Mode::Table;
        for (COLORREF c : source.ColourTable())
            m_table.push_back(dest.RawFromColour(c));
        return;
    }
    m_mode = Mode::ByColour;
}

namespace {

// Source offset for destination offset d of extent D over source extent S.
inline int StretchIndex(int d, int destExtent, int sourceExtent) {
    return static_cast<int>((2LL * d + 1) * sourceExtent / (2LL * destExtent));
}

// A request worked out: what it reads, the source it reads from, and the pieces of the
// destination it may change.
struct Plan {
    uint8_t code = 0;
    bool usesSource = false;
    bool usesPattern = false;
    bool stretch = false;
    RECT d{}; // destination rectangle, normalised
    RECT s{}; // source rectangle, normalised (in the copy's coordinates when copied)
    const Surface* source = nullptr;
    std::unique_ptr<Surface> copy; // the source when it is the destination itself
    std::vector<RECT> pieces;

    // Source column and row of a destination column and row (possibly outside the source).
    int SourceX(int x, bool mirror) const {
        return s.left + SourceOffset(x - d.left, d.right - d.left, s.right - s.left, mirror);
    }
    int SourceY(int y, bool mirror) const {
        return s.top + SourceOffset(y - d.top, d.bottom - d.top, s.bottom - s.top, mirror);
    }
    // SourceX of each destination column in [x0, x1), and SourceY of each row in [y0, y1),
    // into out.
    void SourceColumns(int x0, int x1, bool mirror, std::vector<int>& out) const {
        SourceOffsets(x0 - d.left, x1 - x0, d.right - d.left, s.left, s.right - s.left, mirror,
                      out);
    }
    void SourceRows(int y0, int y1, bool mirror, std::vector<int>& out) const {
        SourceOffsets(y0 - d.top, y1 - y0, d.bottom - d.top, s.top, s.bottom - s.top, mirror, out);
    }
    // SourceOffset of n offsets from first, plus origin: stepped along by a quotient and a
    // remainder rather than divided each time.
    void SourceOffsets(int first, int n, int destExtent, int origin, int sourceExtent, bool mirror,
                       std::vector<int>& out) const {
        out.resize(static_cast<size_t>(std::max(n, 0)));
        if (out.empty())
            return;
        if (!stretch) {
            for (size_t i = 0; i < out.size(); ++i)
                out[i] = origin + first + static_cast<int>(i);
            return;
        }
        // Offset k maps to floor((2k + 1) * S / (2D)); the next offset moves k by one and the
        // numerator by 2S, upwards or (mirrored) downwards.
        const long long divisor = 2LL * destExtent;
        const long long k = mirror ? destExtent - 1LL - first : first;
        long long quotient = (2 * k + 1) * sourceExtent / divisor;
        long long remainder = (2 * k + 1) * sourceExtent % divisor;
        const long long step = 2LL * sourceExtent / divisor;
        const long long stepRemainder = 2LL * sourceExtent % divisor;
        int* to = out.data();
        const size_t count = out.size();
        if (mirror) {
            for (size_t i = 0; i < count; ++i) {
                to[i] = static_cast<int>(origin + quotient);
                quotient -= step;
                remainder -= stepRemainder;
                if (remainder < 0) {
                    remainder += divisor;
                    --quotient;
                }
            }
            return;
        }
        for (size_t i = 0; i < count; ++i) {
            to[i] = static_cast<int>(origin + quotient);
            quotient += step;
            remainder += stepRemainder;
            if (remainder >= divisor) {
                remainder -= divisor;
                ++quotient;
            }
        }
    }
    int SourceOffset(int off, int destExtent, int sourceExtent, bool mirror) const {
        if (!stretch)
            return off;
        if (mirror)
            off = destExtent - 1 - off;
        return StretchIndex(off, destExtent, sourceExtent);
    }
};

// Works out the request; false when it changes nothing.
bool MakePlan(const Surface& dest, const std::vector<RECT>* clip, const BlitRequest& request,
              Plan& plan) {
    plan.code = static_cast<uint8_t>((request.rop >> 16) & 0xFF);
    plan.usesSource = UsesSource(plan.code) || request.keyed;
    plan.usesPattern = UsesPattern(plan.code);
    if (plan.usesSource && !request.source)
        return false;
    if (plan.usesPattern && (!request.pattern || !request.pattern->Visible()))
        return false;
    plan.d = NormaliseRect(request.dest);
    if (RectEmpty(plan.d))
        return false;
    plan.s = NormaliseRect(request.sourceRect);
    const int dw = plan.d.right - plan.d.left, dh = plan.d.bottom - plan.d.top;
    const int sw = plan.s.right - plan.s.left, sh = plan.s.bottom - plan.s.top;
    if (plan.usesSource && (sw <= 0 || sh <= 0))
        return false;
    plan.stretch = plan.usesSource && (sw != dw || sh != dh || request.mirrorX || request.mirrorY);

    // A source that is also the destination is read from a copy, so that overlapping
    // transfers see the original pixels.
    plan.source = request.source;
    if (plan.usesSource && plan.source == &dest) {
        plan.copy = dest.CopyRegion(plan.s);
        plan.source = plan.copy.get();
        plan.s = RECT{0, 0, sw, sh};
    }

    // The destination area that can change: the surface, the clip list, and for a plain copy
    // the part that lies over the source's bounds.
    RECT area = IntersectRects(plan.d, RECT{0, 0, dest.Width(), dest.Height()});
    if (plan.usesSource && !plan.stretch) {
        RECT over{plan.d.left - plan.s.left, plan.d.top - plan.s.top,
                  plan.d.left - plan.s.left + plan.source->Width(),
                  plan.d.top - plan.s.top + plan.source->Height()};
        area = IntersectRects(area, over);
    }
    if (RectEmpty(area))
        return false;
    if (!clip) {
        plan.pieces.push_back(area);
        return true;
    }
    for (const RECT& c : *clip) {
        RECT piece = IntersectRects(area, c);
        if (!RectEmpty(piece))
            plan.pieces.push_back(piece);
    }
    return !plan.pieces.empty();
}

// A plain copy with a colour key between surfaces of one format of 8, 16 or 32 bits a pixel,
// unstretched: each row as whole pixels, those equal to the key left out.
template <typename T>
void KeyedCopyRow(const uint8_t* in, uint8_t* out, int n, uint32_t key, uint32_t mask) {
    const T* from = reinterpret_cast<const T*>(in);
    T* to = reinterpret_cast<T*>(out);
    for (int i = 0; i < n; ++i)
        if (from[i] != static_cast<T>(key))
            to[i] = static_cast<T>(from[i] & mask);
}

bool KeyedCopyRows(Surface& dest, const Plan& plan, const BlitRequest& request,
                   const PixelConverter& convert, uint32_t keyRaw) {
    const int bpp = dest.BitsPerPixel();
    if (!request.keyed || plan.stretch || plan.code != 0xCC || !convert.Identity() ||
        plan.source->BitsPerPixel() != bpp || (bpp != 8 && bpp != 16 && bpp != 32))
        return false;
    auto row = bpp == 8    ? KeyedCopyRow<uint8_t>
               : bpp == 16 ? KeyedCopyRow<uint16_t>
                           : KeyedCopyRow<uint32_t>;
    const size_t bytes = static_cast<size_t>(bpp / 8);
    for (const RECT& piece : plan.pieces)
        for (int y = piece.top; y < piece.bottom; ++y) {
            // The piece lies over the source's bounds (the plan cut it so).
            const int sx = plan.SourceX(piece.left, false), sy = plan.SourceY(y, false);
            row(plan.source->Row(sy) + sx * bytes, dest.Row(y) + piece.left * bytes,
                piece.right - piece.left, keyRaw, dest.RawMask());
        }
    return true;
}

// One pixel at a time, for monochrome destinations and colour keys.
void PixelRows(Surface& dest, const Plan& plan, const BlitRequest& request) {
    const uint32_t rawMask = dest.RawMask();
    const Paint* pattern = request.pattern;
    if (!plan.usesSource) {
        for (const RECT& piece : plan.pieces)
            for (int y = piece.top; y < piece.bottom; ++y)
                for (int x = piece.left; x < piece.right; ++x) {
                    uint32_t p = plan.usesPattern ? pattern->At(x, y) : 0;
                    dest.SetRaw(x, y, ApplyRop3(plan.code, p, 0, dest.GetRaw(x, y)) & rawMask);
                }
        return;
    }
    const Surface& source = *plan.source;
    PixelConverter convert(source, dest, request.colours);
    const uint32_t keyRaw = request.keyed ? source.RawFromColour(request.key) : 0;
    if (KeyedCopyRows(dest, plan, request, convert, keyRaw))
        return;
    for (const RECT& piece : plan.pieces)
        for (int y = piece.top; y < piece.bottom; ++y) {
            int sy = plan.SourceY(y, request.mirrorY);
            if (sy < 0 || sy >= source.Height())
                continue;
            for (int x = piece.left; x < piece.right; ++x) {
                int sx = plan.SourceX(x, request.mirrorX);
                if (sx < 0 || sx >= source.Width())
                    continue;
                uint32_t raw = source.GetRaw(sx, sy);
                if (request.keyed && raw == keyRaw)
                    continue;
                uint32_t p = plan.usesPattern ? pattern->At(x, y) : 0;
                uint32_t dv = plan.code == 0xCC ? 0 : dest.GetRaw(x, y);
                dest.SetRaw(x, y, ApplyRop3(plan.code, p, convert(raw), dv) & rawMask);
            }
        }
}

// Pixels in[cols[i]] of one row, for i in [0, n), into out: whole 8-byte words at a time, each
// put together from the pixels it holds.
template <typename T, size_t... J>
inline uint64_t WordOf(const T* __restrict in, const int* __restrict cols,
                       std::index_sequence<J...>) {
    return ((static_cast<uint64_t>(in[cols[J]]) << (8 * sizeof(T) * J)) | ...);
}

template <typename T>
void GatherPixels(const T* __restrict in, const int* __restrict cols, int n,
                  uint8_t* __restrict out) {
    constexpr int kPerWord = 8 / sizeof(T);
    int i = 0;
    for (; i + kPerWord <= n; i += kPerWord) {
        const uint64_t word = WordOf(in, cols + i, std::make_index_sequence<kPerWord>{});
        std::memcpy(out + static_cast<size_t>(i) * sizeof(T), &word, sizeof(word));
    }
    for (; i < n; ++i) {
        const T pixel = in[cols[i]];
        std::memcpy(out + static_cast<size_t>(i) * sizeof(T), &pixel, sizeof(T));
    }
}

// The source pixels of columns cols[0, n) of row sy, in the destination's format, into out.
void GatherRow(const Surface& source, int sy, const int* cols, int n, const PixelConverter& convert,
               int bytes, uint8_t* out) {
    const uint8_t* in = source.Row(sy);
    if (!convert.Identity() || source.BitsPerPixel() < 8) {
        for (int i = 0; i < n; ++i) {
            const uint32_t raw = convert(source.GetRaw(cols[i], sy));
            for (int b = 0; b < bytes; ++b)
                out[i * bytes + b] = static_cast<uint8_t>(raw >> (8 * b));
        }
        return;
    }
    // Rows of 16- and 32-bit pixels start on a boundary of their pixel size.
    switch (bytes) {
    case 1:
        return GatherPixels(in, cols, n, out);
    case 2:
        return GatherPixels(reinterpret_cast<const uint16_t*>(in), cols, n, out);
    case 4:
        return GatherPixels(reinterpret_cast<const uint32_t*>(in), cols, n, out);
    default:
        for (int i = 0; i < n; ++i)
            std::memcpy(out + i * 3, in + static_cast<size_t>(cols[i]) * 3, 3);
    }
}

// Rows of a stretched copy of n bytes each, row i at out + i * outStride from source row
// sourceRows[i]: a row whose source is negative is left alone, one with the source of the row
// gathered before it is a copy of that row, and any other is gatherOne(sourceRow, out).
template <typename GatherOne>
void CopyStretchedRows(const int* sourceRows, size_t rows, uint8_t* out, ptrdiff_t outStride,
                       size_t n, GatherOne gatherOne) {
    int gatheredFrom = -1;
    const uint8_t* gathered = nullptr;
    for (size_t i = 0; i < rows; ++i, out += outStride) {
        if (sourceRows[i] < 0)
            continue;
        if (sourceRows[i] == gatheredFrom)
            std::memcpy(out, gathered, n);
        else
            gatherOne(sourceRows[i], out);
        gatheredFrom = sourceRows[i];
        gathered = out;
    }
}

// Whether a piece of an unstretched blit covers whole rows of the destination and of the
// source, both without padding between rows and stored in the same direction.
bool WholeRows(Surface& dest, const Surface& source, const Plan& plan, const RECT& piece, int first,
               int n, int sourceFirst) {
    if (plan.stretch || first != 0 || n != dest.Width() || sourceFirst != 0 ||
        n != source.Width() || dest.BottomUp() != source.BottomUp() ||
        dest.Stride() != source.Stride())
        return false;
    const int sourceTop = plan.SourceY(piece.top, false);
    return dest.RowRun(piece.top, piece.bottom) &&
           source.RowRun(sourceTop, sourceTop + (piece.bottom - piece.top));
}

// Destinations of whole bytes a pixel, row by row: the source row in the destination's
// format (the source's own bytes when they already are), the pattern's bytes when the
// operation reads them, and one raster operation over the row.
class ByteRows {
public:
    ByteRows(Surface& dest, const Plan& plan, const BlitRequest& request)
        : m_dest(dest), m_plan(plan), m_request(request), m_bytes(dest.BitsPerPixel() / 8),
          m_used(0, m_bytes), m_pattern(plan.usesPattern ? request.pattern : nullptr),
          m_solid(m_pattern ? m_pattern->raw : 0, m_bytes) {
        if (UsedBitsOf(dest, &m_used))
            m_operands.usedBits = &m_used;
        if (m_pattern && m_pattern->kind == Paint::Kind::Solid)
            m_operands.solidPattern = &m_solid;
    }

    void Run() {
        if (!m_plan.usesSource) {
            for (const RECT& piece : m_plan.pieces)
                PatternOnly(piece);
            return;
        }
        const Surface& source = *m_plan.source;
        const PixelConverter convert(source, m_dest, m_request.colours);
        for (const RECT& piece : m_plan.pieces)
            WithSource(piece, source, convert);
    }

private:
    // The part of a piece's row that falls within the source, and its source columns.
    struct Span {
        int first, last;    // destination columns [first, last)
        const int* columns; // the source column of each
        int n;
        size_t length; // bytes
    };

    bool PatternRows() const { return m_pattern && m_pattern->kind == Paint::Kind::Pattern; }

    void PatternOnly(const RECT& piece) {
        for (int y = piece.top; y < piece.bottom; ++y) {
            if (PatternRows()) {
                PaintRowBytes(*m_pattern, m_bytes, y, piece.left, piece.right, m_patternRow);
                m_operands.pattern = m_patternRow.data();
            }
            RopBytes(m_plan.code, m_dest.Row(y) + static_cast<size_t>(piece.left) * m_bytes,
                     static_cast<size_t>(piece.right - piece.left) * m_bytes, m_operands);
        }
    }

    void WithSource(const RECT& piece, const Surface& source, const PixelConverter& convert) {
        // The columns that fall within the source: one run, since the mapping is monotonic.
        m_plan.SourceColumns(piece.left, piece.right, m_request.mirrorX, m_columns);
        auto within = [&](int sx) { return sx >= 0 && sx < source.Width(); };
        Span span{piece.left, piece.right, nullptr, 0, 0};
        while (span.first < span.last && !within(m_columns[Index(span.first - piece.left)]))
            ++span.first;
        while (span.last > span.first && !within(m_columns[Index(span.last - 1 - piece.left)]))
            --span.last;
        if (span.first >= span.last)
            return;
        span.columns = m_columns.data() + (span.first - piece.left);
        span.n = span.last - span.first;
        span.length = static_cast<size_t>(span.n) * m_bytes;
        // The source's bytes serve as they are when nothing needs converting or gathering; a
        // plain copy of them keeps every bit, as copying memory does.
        const bool direct =
            convert.Identity() && !m_plan.stretch && source.BitsPerPixel() == m_dest.BitsPerPixel();
        if (direct && WholeRun(piece, span, source))
            return;
        m_plan.SourceRows(piece.top, piece.bottom, m_request.mirrorY, m_rows);
        // A stretch gathers its source rows through the table of its columns where it can.
        StretchTable* table =
            !direct && convert.Identity()
                ? &StretchTable::For(span.columns, span.n, m_bytes, source.Width())
                : nullptr;
        if (table && table->Usable() && Stretched(piece, span, source, *table))
            return;
        if (!direct && m_plan.code == 0xCC && !m_operands.usedBits) {
            StretchedCopyByPixels(piece, span, source, convert);
            return;
        }
        RowByRow(piece, span, source, convert, direct, table);
    }

    // Whole rows of both, laid out alike: the piece is one run of bytes in each. False when
    // the piece is not such a run, or its pattern differs from row to row.
    bool WholeRun(const RECT& piece, const Span& span, const Surface& source) {
        if (!WholeRows(m_dest, source, m_plan, piece, span.first, span.n, span.columns[0]))
            return false;
        const int sourceTop = m_plan.SourceY(piece.top, false);
        const int sourceBottom = sourceTop + (piece.bottom - piece.top);
        uint8_t* out = m_dest.RowRun(piece.top, piece.bottom);
        const uint8_t* in = source.RowRun(sourceTop, sourceBottom);
        const size_t all = span.length * (piece.bottom - piece.top);
        if (m_plan.code == 0xCC) {
            std::memmove(out, in, all);
            return true;
        }
        if (PatternRows())
            return false;
        m_operands.source = in;
        RopBytes(m_plan.code, out, all, m_operands);
        return true;
    }

    uint8_t* FirstOut(const RECT& piece, const Span& span) {
        return m_dest.Row(piece.top) + static_cast<size_t>(span.first) * m_bytes;
    }
    ptrdiff_t Stride(const RECT& piece) {
        return piece.bottom - piece.top > 1 ? m_dest.Row(piece.top + 1) - m_dest.Row(piece.top) : 0;
    }
    bool RowWithin(const Surface& source, int sy) const { return sy >= 0 && sy < source.Height(); }

    // A stretch through its table: a plain copy gathers straight into the destination's
    // rows, and an operation the table can feed gathers each block as it goes, the rows of a
    // pattern (which repeat every pattern height) worked out once each. False when neither
    // applies.
    bool Stretched(const RECT& piece, const Span& span, const Surface& source,
                   StretchTable& table) {
        const bool copy = m_plan.code == 0xCC && !m_operands.usedBits;
        if (!copy && !table.Combines())
            return false;
        m_sourceRows.resize(m_rows.size());
        for (size_t i = 0; i < m_rows.size(); ++i)
            m_sourceRows[i] = RowWithin(source, m_rows[i]) ? source.Row(m_rows[i]) : nullptr;
        if (copy) {
            table.GatherRows(m_sourceRows.data(), m_sourceRows.size(), FirstOut(piece, span),
                             Stride(piece));
            return true;
        }
        const uint8_t* const* patterns = nullptr;
        if (PatternRows()) {
            const size_t height = static_cast<size_t>(std::max(m_pattern->patternHeight, 1));
            m_periodRows.resize(std::min(height, m_rows.size()));
            m_patternPointers.resize(m_rows.size());
            for (size_t i = 0; i < m_rows.size(); ++i) {
                if (i < m_periodRows.size())
                    PaintRowBytes(*m_pattern, m_bytes, piece.top + static_cast<int>(i), span.first,
                                  span.last, m_periodRows[i]);
                m_patternPointers[i] = m_periodRows[i % height].data();
            }
            patterns = m_patternPointers.data();
        }
        table.RopRows(m_plan.code, m_sourceRows.data(), patterns, m_sourceRows.size(),
                      FirstOut(piece, span), Stride(piece), m_operands);
        return true;
    }

    // A stretched copy that converts its pixels or has no table: each source row gathered once,
    // pixel by pixel, into the first row that shows it.
    void StretchedCopyByPixels(const RECT& piece, const Span& span, const Surface& source,
                               const PixelConverter& convert) {
        for (int& sy : m_rows)
            sy = RowWithin(source, sy) ? sy : -1;
        CopyStretchedRows(m_rows.data(), m_rows.size(), FirstOut(piece, span), Stride(piece),
                          span.length, [&](int sy, uint8_t* to) {
                              GatherRow(source, sy, span.columns, span.n, convert, m_bytes, to);
                          });
    }

    // Everything else, one row at a time: the source's own row where it serves as it is,
    // otherwise its row gathered (once for rows that repeat it).
    void RowByRow(const RECT& piece, const Span& span, const Surface& source,
                  const PixelConverter& convert, bool direct, StretchTable* table) {
        m_sourceRow.resize(span.length);
        int gatheredRow = -1;
        for (int y = piece.top; y < piece.bottom; ++y) {
            const int sy = m_rows[Index(y - piece.top)];
            if (!RowWithin(source, sy))
                continue;
            uint8_t* out = m_dest.Row(y) + static_cast<size_t>(span.first) * m_bytes;
            const uint8_t* in = source.Row(sy) + static_cast<size_t>(span.columns[0]) * m_bytes;
            if (direct && m_plan.code == 0xCC) {
                std::memmove(out, in, span.length);
                continue;
            }
            if (PatternRows()) {
                PaintRowBytes(*m_pattern, m_bytes, y, span.first, span.last, m_patternRow);
                m_operands.pattern = m_patternRow.data();
            }
            if (direct) {
                m_operands.source = in;
            } else {
                if (sy != gatheredRow) {
                    if (table && table->Usable())
                        table->Gather(source.Row(sy), m_sourceRow.data());
                    else
                        GatherRow(source, sy, span.columns, span.n, convert, m_bytes,
                                  m_sourceRow.data());
                }
                gatheredRow = sy;
                m_operands.source = m_sourceRow.data();
            }
            RopBytes(m_plan.code, out, span.length, m_operands);
        }
    }

    static size_t Index(int i) { return static_cast<size_t>(i); }

    Surface& m_dest;
    const Plan& m_plan;
    const BlitRequest& m_request;
    const int m_bytes;
    RepeatedBytes m_used;
    const Paint* m_pattern;
    RepeatedBytes m_solid;
    RowOperands m_operands;
    // Scratch rows, kept from piece to piece.
    std::vector<int> m_columns, m_rows;
    std::vector<uint8_t> m_sourceRow, m_patternRow;
    std::vector<const uint8_t*> m_sourceRows, m_patternPointers;
    std::vector<std::vector<uint8_t>> m_periodRows;
};

} // namespace

void Blit(Surface& dest, const std::vector<RECT>* clip, const BlitRequest& request) {
    Plan plan;
    if (!MakePlan(dest, clip, request, plan))
        return;
    if (dest.BitsPerPixel() < 8 || request.keyed)
        PixelRows(dest, plan, request);
    else
        ByteRows(dest, plan, request).Run();
}

} // namespace hh::gdi
