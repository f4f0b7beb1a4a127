// Spans, lines and shapes. Every shape is reduced to spans of brush pixels and pen pixels
// that never overlap, so that an inverting or XOR raster operation touches each pixel once.
#include "platform/gdi/Rasteriser.h"
#include "platform/gdi/PolygonScan.h"
#include "platform/gdi/Rows.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>

namespace hh::gdi {

RECT NormaliseRect(const RECT& r) {
    return RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                std::max(r.top, r.bottom)};
}

RECT IntersectRects(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (RectEmpty(r))
        return RECT{0, 0, 0, 0};
    return r;
}

Rasteriser::Rasteriser(Surface& surface, const std::vector<RECT>* clip)
    : m_surface(surface), m_clip(clip) {
    m_clipBox = RECT{0, 0, surface.Width(), surface.Height()};
    if (!clip)
        return;
    RECT bounds{0, 0, 0, 0};
    for (const RECT& r : *clip) {
        if (RectEmpty(r))
            continue;
        if (RectEmpty(bounds)) {
            bounds = r;
            continue;
        }
        bounds = RECT{std::min(bounds.left, r.left), std::min(bounds.top, r.top),
                      std::max(bounds.right, r.right), std::max(bounds.bottom, r.bottom)};
    }
    m_clipBox = IntersectRects(m_clipBox, bounds);
}

void Rasteriser::FillSpan(int y, int x0, int x1, const Paint& paint) {
    if (!paint.Visible() || y < m_clipBox.top || y >= m_clipBox.bottom)
        return;
    x0 = std::max<int>(x0, m_clipBox.left);
    x1 = std::min<int>(x1, m_clipBox.right);
    if (x0 >= x1)
        return;
    if (!m_clip) {
        FillPiece(y, x0, x1, paint);
        return;
    }
    for (const RECT& r : *m_clip) {
        if (y < r.top || y >= r.bottom)
            continue;
        int a = std::max<int>(x0, r.left), b = std::min<int>(x1, r.right);
        if (a < b)
            FillPiece(y, a, b, paint);
    }
}

// Spans up to this many bytes are filled in place rather than by the row loop.
constexpr size_t kShortFill = 64;

// From a row to the next one down.
inline ptrdiff_t RowStep(const Surface& surface) {
    return surface.BottomUp() ? -static_cast<ptrdiff_t>(surface.Stride()) : surface.Stride();
}

// Pixels [x0, x1) of row y, of whole bytes each, set to one value.
inline void StoreSolid(Surface& surface, int y, int x0, int x1, int bytes,
                       const RepeatedBytes& value) {
    uint8_t* out = surface.Row(y) + static_cast<size_t>(x0) * bytes;
    const size_t n = static_cast<size_t>(x1 - x0) * bytes;
    if (n <= kShortFill)
        FillShort(out, n, value);
    else
        FillBytes(out, n, value);
}

const RepeatedBytes& Rasteriser::Repeated(uint32_t raw) {
    for (KeptValue& kept : m_kept)
        if (kept.set && kept.raw == raw)
            return kept.bytes;
    // The older of the two makes room, the bytes made in place: made aside and copied in,
    // they would cost as much again.
    KeptValue& kept = m_kept[m_older];
    m_older = 1 - m_older;
    new (&kept.bytes) RepeatedBytes(raw, m_surface.BitsPerPixel() / 8);
    kept.raw = raw;
    kept.set = true;
    return kept.bytes;
}

void Rasteriser::FillPiece(int y, int x0, int x1, const Paint& paint) {
    const int rop = paint.rop2;
    if (rop == 11) // R2_NOP
        return;
    const int bpp = m_surface.BitsPerPixel();
    if (paint.kind == Paint::Kind::Solid && rop == 13) {
        if (bpp < 8) {
            m_surface.FillRaw(y, x0, x1, paint.raw);
            return;
        }
        StoreSolid(m_surface, y, x0, x1, bpp / 8, Repeated(paint.raw));
        return;
    }
    if (bpp < 8) {
        const uint32_t rawMask = m_surface.RawMask();
        for (int x = x0; x < x1; ++x) {
            uint32_t d = m_surface.GetRaw(x, y);
            m_surface.SetRaw(x, y, ApplyRop2(rop, paint.At(x, y), d) & rawMask);
        }
        return;
    }
    // Whole bytes a pixel: the row as bytes, with the pattern's bytes beside it.
    const int bytes = bpp / 8;
    RowOperands operands;
    RepeatedBytes used(0, bytes);
    if (UsedBitsOf(m_surface, &used))
        operands.usedBits = &used;
    if (paint.kind == Paint::Kind::Solid) {
        operands.solidPattern = &Repeated(paint.raw);
    } else {
        PaintRowBytes(paint, bytes, y, x0, x1, m_patternRow);
        operands.pattern = m_patternRow.data();
    }
    RopBytes(Rop3OfRop2(rop), m_surface.Row(y) + static_cast<size_t>(x0) * bytes,
             static_cast<size_t>(x1 - x0) * bytes, operands);
}

void Rasteriser::FillBlock(const RECT& block, const Paint& paint) {
    const int bytes = m_surface.BitsPerPixel() / 8;
    if (paint.kind == Paint::Kind::Solid && paint.rop2 == 13 && bytes > 0) {
        // A plain fill of whole rows with nothing between them is one run of bytes.
        if (block.left == 0 && block.right == m_surface.Width()) {
            if (uint8_t* run = m_surface.RowRun(block.top, block.bottom)) {
                FillBytes(run, static_cast<size_t>(m_surface.Stride()) * (block.bottom - block.top),
                          Repeated(paint.raw));
                return;
            }
        }
        // A column a few pixels wide (an outline's side, a bar) is a few stores a row.
        const size_t width = static_cast<size_t>(block.right - block.left) * bytes;
        if (width <= kShortFill) {
            FillColumn(m_surface.Row(block.top) + static_cast<size_t>(block.left) * bytes,
                       RowStep(m_surface), block.bottom - block.top, width, Repeated(paint.raw));
            return;
        }
    }
    for (int y = block.top; y < block.bottom; ++y)
        FillPiece(y, block.left, block.right, paint);
}

void Rasteriser::FillSpans(const std::vector<Span>& spans, const Paint& paint) {
    const int bytes = m_surface.BitsPerPixel() / 8;
    // A plain fill without a clip list: each span in place, the checks made once.
    if (m_clip || bytes == 0 || paint.kind != Paint::Kind::Solid || paint.rop2 != 13) {
        for (const Span& s : spans)
            FillSpan(s.y, s.x0, s.x1, paint);
        return;
    }
    const RepeatedBytes& value = Repeated(paint.raw);
    for (const Span& s : spans) {
        if (s.y < m_clipBox.top || s.y >= m_clipBox.bottom)
            continue;
        const int x0 = std::max<int>(s.x0, m_clipBox.left),
                  x1 = std::min<int>(s.x1, m_clipBox.right);
        if (x0 >= x1)
            continue;
        StoreSolid(m_surface, s.y, x0, x1, bytes, value);
    }
}

void Rasteriser::FillRect(const RECT& rect, const Paint& paint) {
    if (!paint.Visible())
        return;
    RECT r = IntersectRects(rect, m_clipBox);
    if (RectEmpty(r))
        return;
    if (!m_clip) {
        FillBlock(r, paint);
        return;
    }
    for (const RECT& c : *m_clip) {
        RECT piece = IntersectRects(r, c);
        if (!RectEmpty(piece))
            FillBlock(piece, paint);
    }
}

// The pixels of one shape within its bounds, as runs: spans of brush rows, and the pen's
// pixels (ink or gap) over them. A pen pixel set later replaces one set before at the same
// place, and pen pixels replace brush pixels, so that every pixel is painted once.
class Rasteriser::ShapeSpans {
public:
    enum : uint8_t { kNone = 0, kBrush = 1, kPen = 2, kGap = 3 };

    explicit ShapeSpans(const RECT& bounds) : m_bounds(bounds) {
        if (RectEmpty(m_bounds))
            m_bounds = RECT{0, 0, 0, 0};
    }
    const RECT& Bounds() const { return m_bounds; }
    // Pen pixels painted with ink as they come, in runs along rows, instead of kept: for a
    // shape of pen pixels alone, each of one plain value, which a second coat leaves as it is.
    void PaintDirectly(Rasteriser* rasteriser, const Paint* ink) {
        m_direct = rasteriser;
        m_ink = ink;
    }
    // A pen pixel.
    void Set(int x, int y, uint8_t value) {
        if (x < m_bounds.left || x >= m_bounds.right || y < m_bounds.top || y >= m_bounds.bottom)
            return;
        if (!m_direct) {
            m_pen.push_back(PenPixel{y, x, value});
            return;
        }
        // A run grows along its row, or down or up its column while it is one pixel wide.
        const bool row = m_run.y1 == m_run.y0 + 1, column = m_run.x1 == m_run.x0 + 1;
        if (row && m_run.y0 == y && m_run.x1 == x) {
            ++m_run.x1;
        } else if (row && m_run.y0 == y && m_run.x0 == x + 1) {
            --m_run.x0;
        } else if (column && m_run.x0 == x && m_run.y1 == y) {
            ++m_run.y1;
        } else if (column && m_run.x0 == x && m_run.y0 == y + 1) {
            --m_run.y0;
        } else {
            PaintRun();
            m_run = Run{y, y + 1, x, x + 1};
        }
    }
    // Brush pixels [x0, x1) of row y; rows come in increasing order.
    void SetBrushSpan(int y, int x0, int x1) {
        if (y < m_bounds.top || y >= m_bounds.bottom)
            return;
        x0 = std::max<int>(x0, m_bounds.left);
        x1 = std::min<int>(x1, m_bounds.right);
        if (x0 < x1)
            m_brush.push_back(Span{y, x0, x1, kBrush});
    }

    // The pen pixels in order of row and then column, those at one place in the order they
    // were set: counted into their rows (which keeps the order of setting), then each row
    // sorted stably along.
    void SortPen() {
        const size_t rows = static_cast<size_t>(m_bounds.bottom - m_bounds.top);
        std::vector<size_t> start(rows + 1, 0);
        for (const PenPixel& p : m_pen)
            ++start[static_cast<size_t>(p.y - m_bounds.top) + 1];
        for (size_t r = 0; r < rows; ++r)
            start[r + 1] += start[r];
        std::vector<PenPixel> sorted(m_pen.size());
        std::vector<size_t> next(start.begin(), start.end() - 1);
        for (const PenPixel& p : m_pen)
            sorted[next[static_cast<size_t>(p.y - m_bounds.top)]++] = p;
        auto along = [](const PenPixel& a, const PenPixel& b) { return a.x < b.x; };
        for (size_t r = 0; r < rows; ++r) {
            auto first = sorted.begin() + static_cast<ptrdiff_t>(start[r]);
            auto last = sorted.begin() + static_cast<ptrdiff_t>(start[r + 1]);
            if (!std::is_sorted(first, last, along))
                std::stable_sort(first, last, along);
        }
        m_pen = std::move(sorted);
    }

    // Calls paint(y, x0, x1, value) for every run, row by row.
    template <typename F> void ForEachRun(F paint) {
        if (m_direct) {
            PaintRun();
            return;
        }
        // The last pen pixel set at each place wins: a stable sort keeps the order of setting
        // among pixels at one place. A line walked left to right or downwards is in order; one
        // walked the other way, with no place set twice, is in order backwards.
        auto before = [](const PenPixel& a, const PenPixel& b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        };
        auto notDescending = [&](const PenPixel& a, const PenPixel& b) { return !before(b, a); };
        if (std::adjacent_find(m_pen.begin(), m_pen.end(), notDescending) == m_pen.end())
            std::reverse(m_pen.begin(), m_pen.end());
        else if (!std::is_sorted(m_pen.begin(), m_pen.end(), before))
            SortPen();
        std::vector<Span> penRuns;
        for (size_t i = 0; i < m_pen.size(); ++i) {
            if (i + 1 < m_pen.size() && m_pen[i + 1].y == m_pen[i].y &&
                m_pen[i + 1].x == m_pen[i].x)
                continue;
            const PenPixel& p = m_pen[i];
            Span* last = penRuns.empty() ? nullptr : &penRuns.back();
            if (last && last->y == p.y && last->x1 == p.x && last->value == p.value)
                ++last->x1;
            else
                penRuns.push_back(Span{p.y, p.x, p.x + 1, p.value});
        }
        // The brush's spans of a row less the pen's runs in that row.
        size_t b = 0, r = 0;
        while (b < m_brush.size() || r < penRuns.size()) {
            const int y = std::min(b < m_brush.size() ? m_brush[b].y : INT32_MAX,
                                   r < penRuns.size() ? penRuns[r].y : INT32_MAX);
            const size_t rowRuns = r;
            for (; r < penRuns.size() && penRuns[r].y == y; ++r)
                paint(y, penRuns[r].x0, penRuns[r].x1, penRuns[r].value);
            for (; b < m_brush.size() && m_brush[b].y == y; ++b) {
                int x = m_brush[b].x0;
                const int end = m_brush[b].x1;
                for (size_t i = rowRuns; i < r && x < end; ++i) {
                    const Span& cut = penRuns[i];
                    if (cut.x1 <= x)
                        continue;
                    if (cut.x0 >= end)
                        break;
                    if (cut.x0 > x)
                        paint(y, x, cut.x0, kBrush);
                    x = std::max(x, cut.x1);
                }
                if (x < end)
                    paint(y, x, end, kBrush);
            }
        }
    }

private:
    struct Span {
        int y, x0, x1;
        uint8_t value;
    };
    struct PenPixel {
        int y, x;
        uint8_t value;
    };
    // Pen pixels painted directly but not yet: rows [y0, y1) of columns [x0, x1), one row or
    // one column.
    struct Run {
        int y0, y1, x0, x1;
    };
    void PaintRun() {
        if (m_run.y1 == m_run.y0 + 1)
            m_direct->FillSpan(m_run.y0, m_run.x0, m_run.x1, *m_ink);
        else if (m_run.y0 < m_run.y1)
            m_direct->FillRect(RECT{m_run.x0, m_run.y0, m_run.x1, m_run.y1}, *m_ink);
        m_run = Run{0, 0, 0, 0};
    }

    RECT m_bounds;
    Rasteriser* m_direct = nullptr; // painting pen pixels as they come
    const Paint* m_ink = nullptr;
    Run m_run{0, 0, 0, 0};
    std::vector<Span> m_brush; // in row order; spans of one row do not overlap
    std::vector<PenPixel> m_pen;
};

void Rasteriser::Emit(ShapeSpans& shape, const PenPaint& pen, const Paint& brush) {
    shape.ForEachRun([&](int y, int x0, int x1, uint8_t value) {
        if (value == ShapeSpans::kBrush)
            FillSpan(y, x0, x1, brush);
        if (value == ShapeSpans::kPen)
            FillSpan(y, x0, x1, pen.ink);
        if (value == ShapeSpans::kGap)
            FillSpan(y, x0, x1, pen.gap);
    });
}

// Segments longer than this are cut to the area they can touch before they are walked.
constexpr long kLongLine = 1L << 15;

// Bresenham's line through every segment, each segment's end point left to the next one.
// A dashed pen keeps its phase across the segments of one call.
void Rasteriser::Stroke(ShapeSpans& mask, const POINT* points, int count, bool closed,
                        const PenPaint& pen) {
    if (!pen.Visible() || count < 2)
        return;
    const int width = std::max(pen.width, 1);
    const bool dashed = pen.dashed && width == 1;
    const int lo = -(width - 1) / 2, hi = width / 2;
    int phase = 0;
    auto plot = [&](int x, int y) {
        uint8_t value = ShapeSpans::kPen;
        if (dashed) {
            value = phase < kDashOn ? ShapeSpans::kPen
                                    : (pen.gap.Visible() ? ShapeSpans::kGap : ShapeSpans::kNone);
            phase = (phase + 1) % kDashPeriod;
            if (value == ShapeSpans::kNone)
                return;
        }
        if (width == 1) {
            mask.Set(x, y, value);
            return;
        }
        for (int dy = lo; dy <= hi; ++dy)
            for (int dx = lo; dx <= hi; ++dx)
                mask.Set(x + dx, y + dy, value);
    };
    int segments = closed ? count : count - 1;
    for (int i = 0; i < segments; ++i) {
        POINT a = points[i], b = points[(i + 1) % count];
        const RECT& box = mask.Bounds();
        // A segment wholly beyond one side of the mask touches none of its pixels, but a
        // dashed pen still advances its phase along it.
        bool outside = (a.x < box.left - width && b.x < box.left - width) ||
                       (a.y < box.top - width && b.y < box.top - width) ||
                       (a.x >= box.right + width && b.x >= box.right + width) ||
                       (a.y >= box.bottom + width && b.y >= box.bottom + width);
        if (outside) {
            long steps = std::max(std::labs(static_cast<long>(b.x) - a.x),
                                  std::labs(static_cast<long>(b.y) - a.y));
            phase = static_cast<int>((phase + steps) % kDashPeriod);
            continue;
        }
        // A very long segment (coordinates far outside any surface) is first cut to the
        // mask's neighbourhood, so that the walk below stays short; lines of ordinary length
        // are walked whole, which keeps their pixels exact.
        long length = std::max(std::labs(static_cast<long>(b.x) - a.x),
                               std::labs(static_cast<long>(b.y) - a.y));
        if (length > kLongLine) {
            const double margin = width + 2.0;
            const double ax = a.x, ay = a.y, ddx = static_cast<double>(b.x) - a.x,
                         ddy = static_cast<double>(b.y) - a.y;
            double t0 = 0.0, t1 = 1.0;
            auto cut = [&](double p, double q) {
                if (p == 0)
                    return q >= 0;
                double t = q / p;
                if (p < 0)
                    t0 = std::max(t0, t);
                else
                    t1 = std::min(t1, t);
                return t0 <= t1;
            };
            if (!cut(-ddx, ax - (box.left - margin)) || !cut(ddx, (box.right + margin) - ax) ||
                !cut(-ddy, ay - (box.top - margin)) || !cut(ddy, (box.bottom + margin) - ay)) {
                phase = static_cast<int>((phase + length) % kDashPeriod);
                continue;
            }
            phase = static_cast<int>((phase + static_cast<long>(length * t0)) % kDashPeriod);
            a = POINT{static_cast<LONG>(std::lround(ax + t0 * ddx)),
                      static_cast<LONG>(std::lround(ay + t0 * ddy))};
            b = POINT{static_cast<LONG>(std::lround(ax + t1 * ddx)),
                      static_cast<LONG>(std::lround(ay + t1 * ddy))};
        }
        long dx = std::labs(static_cast<long>(b.x) - a.x),
             dy = -std::labs(static_cast<long>(b.y) - a.y);
        int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
        long err = dx + dy;
        long x = a.x, y = a.y;
        while (x != b.x || y != b.y) {
            plot(static_cast<int>(x), static_cast<int>(y));
            long e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
    }
}

static RECT BoundsOf(const POINT* points, int count, int margin) {
    long long left = points[0].x, top = points[0].y, right = points[0].x, bottom = points[0].y;
    for (int i = 1; i < count; ++i) {
        left = std::min<long long>(left, points[i].x);
        top = std::min<long long>(top, points[i].y);
        right = std::max<long long>(right, points[i].x);
        bottom = std::max<long long>(bottom, points[i].y);
    }
    auto clamp = [](long long v) {
        return static_cast<LONG>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30));
    };
    return RECT{clamp(left - margin), clamp(top - margin), clamp(right + 1 + margin),
                clamp(bottom + 1 + margin)};
}

void Rasteriser::Polyline(const POINT* points, int count, const PenPaint& pen) {
    if (count < 2 || !pen.Visible())
        return;
    ShapeSpans mask(IntersectRects(BoundsOf(points, count, pen.width), m_clipBox));
    // A pen of one plain value needs no record of what it painted: pixels the line crosses
    // twice take the same value again.
    if (pen.ink.kind == Paint::Kind::Solid && pen.ink.rop2 == 13 &&
        (!pen.dashed || !pen.gap.Visible()))
        mask.PaintDirectly(this, &pen.ink);
    Stroke(mask, points, count, false, pen);
    Emit(mask, pen, Paint{});
}

void Rasteriser::Line(POINT from, POINT to, const PenPaint& pen) {
    POINT points[2] = {from, to};
    Polyline(points, 2, pen);
}

void Rasteriser::Rectangle(RECT box, const PenPaint& pen, const Paint& brush) {
    box = NormaliseRect(box);
    if (!pen.Visible()) {
        FillRect(RECT{box.left, box.top, box.right - 1, box.bottom - 1}, brush);
        return;
    }
    if (pen.dashed && pen.width <= 1) {
        ShapeSpans mask(IntersectRects(box, m_clipBox));
        if (box.right - box.left > 2 && box.bottom - box.top > 2)
            for (int y = box.top + 1; y < box.bottom - 1; ++y)
                mask.SetBrushSpan(y, box.left + 1, box.right - 1);
        POINT outline[4] = {{box.left, box.top},
                            {box.right - 1, box.top},
                            {box.right - 1, box.bottom - 1},
                            {box.left, box.bottom - 1}};
        Stroke(mask, outline, 4, true, pen);
        Emit(mask, pen, brush);
        return;
    }
    const int w = std::max(pen.width, 1);
    if (box.right - box.left <= 2 * w || box.bottom - box.top <= 2 * w) {
        FillRect(box, pen.ink);
        return;
    }
    // When neither paint reads the destination, the brush may go under the pen too: the box
    // is then one block of brush, and the outline goes over it.
    auto plain = [](const Paint& p) { return p.kind == Paint::Kind::Solid && p.rop2 == 13; };
    const bool under = plain(pen.ink) && plain(brush);
    if (under)
        FillRect(box, brush);
    FillRect(RECT{box.left, box.top, box.right, box.top + w}, pen.ink);
    FillRect(RECT{box.left, box.bottom - w, box.right, box.bottom}, pen.ink);
    FillRect(RECT{box.left, box.top + w, box.left + w, box.bottom - w}, pen.ink);
    FillRect(RECT{box.right - w, box.top + w, box.right, box.bottom - w}, pen.ink);
    if (!under)
        FillRect(RECT{box.left + w, box.top + w, box.right - w, box.bottom - w}, brush);
}

// The pixels of an ellipse inscribed in [left, right) x [top, bottom), one span [first, last]
// per row (empty when first > last). A pixel belongs to the ellipse when its centre lies
// inside, sampled along rows and along columns; each row and each column of the box keeps at
// least its middle pixel, so that even a thin ellipse touches all four sides of its box.
//
// Only the rows and columns within window are worked out, so that a huge ellipse costs no
// more than the part of it that can be seen.
struct EllipseRows {
    std::vector<int> first, last;
    int top = 0; // the row of first[0]

    EllipseRows(const RECT& box, double inset, const RECT& window) {
        const RECT part = IntersectRects(box, window);
        top = part.top;
        const int rows = part.bottom - part.top;
        first.assign(static_cast<size_t>(rows), 0);
        last.assign(static_cast<size_t>(rows), -1);
        const double cx = (static_cast<double>(box.left) + box.right) / 2.0;
        const double cy = (static_cast<double>(box.top) + box.bottom) / 2.0;
        const double rx = (static_cast<double>(box.right) - box.left) / 2.0 - inset;
        const double ry = (static_cast<double>(box.bottom) - box.top) / 2.0 - inset;
        if (rx <= 0 || ry <= 0 || rows <= 0)
            return;
        auto spanOf = [](double centre, double radius, double offset, double otherRadius, long& lo,
                         long& hi) {
            double d = offset / otherRadius;
            if (std::fabs(d) >= 1.0)
                return false;
            double half = radius * std::sqrt(1.0 - d * d) + 1e-9;
            lo = static_cast<long>(std::ceil(centre - 0.5 - half));
            hi = static_cast<long>(std::floor(centre - 0.5 + half));
            if (lo > hi) {
                lo = static_cast<long>(std::floor(centre - 0.5));
                hi = static_cast<long>(std::ceil(centre - 0.5));
            }
            return true;
        };
        auto clampX = [&](long x) {
            return static_cast<int>(std::clamp<long>(x, part.left - 1L, part.right + 0L));
        };
        for (int i = 0; i < rows; ++i) {
            long lo, hi;
            if (spanOf(cx, rx, top + i + 0.5 - cy, ry, lo, hi)) {
                first[i] = clampX(lo);
                last[i] = clampX(hi);
            }
        }
        for (int x = part.left; x < part.right; ++x) {
            long lo, hi;
            if (!spanOf(cy, ry, x + 0.5 - cx, rx, lo, hi))
                continue;
            long from = std::max<long>(lo, top), to = std::min<long>(hi, top + rows - 1L);
            for (long y = from; y <= to; ++y) {
                size_t i = static_cast<size_t>(y - top);
                if (first[i] > last[i]) {
                    first[i] = last[i] = x;
                    continue;
                }
                first[i] = std::min(first[i], x);
                last[i] = std::max(last[i], x);
            }
        }
    }
    bool Has(int row) const { return row >= top && row < top + static_cast<int>(first.size()); }
    int First(int row) const { return first[static_cast<size_t>(row - top)]; }
    int Last(int row) const { return last[static_cast<size_t>(row - top)]; }
};

void Rasteriser::Ellipse(RECT box, const PenPaint& pen, const Paint& brush) {
    box = NormaliseRect(box);
    if (!pen.Visible())
        box = RECT{box.left, box.top, box.right - 1, box.bottom - 1};
    if (RectEmpty(box) || RectEmpty(m_clipBox))
        return;
    // One pixel around the clip box, for the neighbours that decide the outline.
    const RECT window{m_clipBox.left - 1, m_clipBox.top - 1, m_clipBox.right + 1,
                      m_clipBox.bottom + 1};
    const int w = std::max(pen.width, 1);
    EllipseRows outer(box, 0.0, window);
    EllipseRows inner(box, static_cast<double>(w), window);
    const int top = std::max(box.top, m_clipBox.top);
    const int bottom = std::min(box.bottom, m_clipBox.bottom);
    for (int y = top; y < bottom; ++y) {
        int a = outer.First(y), b = outer.Last(y);
        if (a > b)
            continue;
        if (!pen.Visible()) {
            FillSpan(y, a, b + 1, brush);
            continue;
        }
        // The interior: for a one-pixel pen, the pixels whose four neighbours all belong to
        // the ellipse; for a wider pen, the ellipse shrunk by the pen's width.
        int ia, ib;
        if (w == 1) {
            ia = a + 1;
            ib = b - 1;
            for (int n : {y - 1, y + 1}) {
                if (!outer.Has(n) || outer.First(n) > outer.Last(n)) {
                    ia = 1;
                    ib = 0;
                    break;
                }
                ia = std::max(ia, outer.First(n));
                ib = std::min(ib, outer.Last(n));
            }
        } else {
            ia = inner.First(y);
            ib = inner.Last(y);
        }
        if (ia > ib) {
            FillSpan(y, a, b + 1, pen.ink);
            continue;
        }
        FillSpan(y, a, ia, pen.ink);
        FillSpan(y, ia, ib + 1, brush);
        FillSpan(y, ib + 1, b + 1, pen.ink);
    }
}

void Rasteriser::Polygon(const POINT* points, int count, bool winding, const PenPaint& pen,
                         const Paint& brush) {
    if (count <= 0)
        return;
    ShapeSpans mask(IntersectRects(BoundsOf(points, count, pen.width), m_clipBox));
    const RECT& b = mask.Bounds();
    if (brush.Visible() && count >= 3) {
        // Without a pen nothing goes over the brush, and its spans are painted at once; with
        // one they go row by row into the shape, which keeps them in order.
        const bool direct = !pen.Visible();
        // A plain fill within the surface and no clip list: rows stored at once, the spans
        // being within the bounds already.
        const int bytes = m_surface.BitsPerPixel() / 8;
        const bool store =
            direct && !m_clip && bytes > 0 && brush.kind == Paint::Kind::Solid && brush.rop2 == 13;
        const RepeatedBytes* value = store ? &Repeated(brush.raw) : nullptr;
        const ptrdiff_t rowStep = RowStep(m_surface);
        auto paint = [&](int y0, int y1, const PolygonScan::Span* spans, int n) {
            // The shape takes its brush spans in order of rows.
            if (!direct) {
                for (int y = y0; y < y1; ++y)
                    for (int i = 0; i < n; ++i)
                        mask.SetBrushSpan(y, spans[i].x0, spans[i].x1);
                return;
            }
            for (int i = 0; i < n; ++i) {
                const int x0 = std::max<int>(spans[i].x0, b.left),
                          x1 = std::min<int>(spans[i].x1, b.right);
                if (value) {
                    if (x0 < x1)
                        FillColumn(m_surface.Row(y0) + static_cast<size_t>(x0) * bytes, rowStep,
                                   y1 - y0, static_cast<size_t>(x1 - x0) * bytes, *value);
                } else if (y1 > y0 + 1) {
                    FillRect(RECT{x0, y0, x1, y1}, brush);
                } else if (x0 < x1) {
                    FillSpan(y0, x0, x1, brush);
                }
            }
        };
        PolygonScan(points, count, winding).ForEachRows(b.top, b.bottom, paint);
    }
    Stroke(mask, points, count, true, pen);
    Emit(mask, pen, brush);
}

} // namespace hh::gdi
