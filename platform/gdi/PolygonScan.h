// The rows of a filled polygon as spans, worked out edge by edge in whole numbers: each edge
// that crosses a band of rows between two corners is walked one row at a time by a quotient
// and a remainder, so that a row costs a few additions per edge and no division; a band
// whose edges are all upright is one set of spans for all its rows, and a band of two edges
// (every band of a convex shape) one span a row, with no sorting.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SmallBuffer.h"

#include <algorithm>
#include <cstdint>

namespace hh::gdi {

class PolygonScan {
public:
    struct Span {
        int x0, x1;
    };

    // winding selects the nonzero rule instead of alternate.
    PolygonScan(const POINT* points, int count, bool winding)
        : m_edges(static_cast<size_t>(count)), m_corners(static_cast<size_t>(count)),
          m_active(static_cast<size_t>(count)), m_spans(static_cast<size_t>(count)),
          m_winding(winding) {
        for (int i = 0; i < count; ++i) {
            const POINT p = points[i], q = points[i + 1 < count ? i + 1 : 0];
            m_corners[static_cast<size_t>(i)] = p.y;
            if (p.y == q.y)
                continue;
            const POINT& top = p.y < q.y ? p : q;
            const POINT& bottom = p.y < q.y ? q : p;
            m_edges[m_edgeCount++] = Edge{top.x,
                                          top.y,
                                          bottom.y,
                                          static_cast<int64_t>(bottom.x) - top.x,
                                          static_cast<int64_t>(bottom.y) - top.y,
                                          q.y > p.y ? 1 : -1};
        }
        DropCancellingPairs();
        std::sort(m_corners.Data(), m_corners.Data() + count);
        m_cornerCount = static_cast<size_t>(
            std::unique(m_corners.Data(), m_corners.Data() + count) - m_corners.Data());
    }

    // Calls rows(y0, y1, spans, n) for rows [y0, y1) within [top, bottom) that share the
    // spans spans[0, n), in increasing order of rows; the spans of a row are sorted, apart and
    // not empty. Pixel (x, y) is filled when the point (x, y) lies inside the polygon or on a
    // left or top edge, not on a right or bottom one.
    template <typename F> void ForEachRows(int top, int bottom, F rows) {
        for (size_t k = 0; k + 1 < m_cornerCount; ++k) {
            const LONG bandTop = m_corners[k], bandBottom = m_corners[k + 1];
            const int y0 = std::max<int>(bandTop, top), y1 = std::min<int>(bandBottom, bottom);
            if (y0 >= y1)
                continue;
            // The edges across the band: each spans it whole, since its ends are corners.
            size_t active = 0;
            bool upright = true;
            for (size_t e = 0; e < m_edgeCount; ++e) {
                const Edge& edge = m_edges[e];
                if (edge.top > bandTop || edge.bottom < bandBottom)
                    continue;
                upright = upright && edge.dx == 0;
                m_active[active++] = Walker(edge, y0);
            }
            if (active == 2 && !upright) {
                WalkPair(y0, y1, rows);
                continue;
            }
            // A band of upright edges has the same spans on every row.
            for (int y = y0; y < y1;) {
                Sort(active);
                const int end = upright ? y1 : y + 1;
                if (const int n = MakeSpans(active))
                    rows(y, end, m_spans.Data(), n);
                for (size_t i = 0; !upright && i < active; ++i)
                    m_active[i].Step();
                y = end;
            }
        }
    }

private:
    // From (x, top) down to the row before bottom; x moves by dx / dy a row.
    struct Edge {
        LONG x, top, bottom;
        int64_t dx, dy;
        int direction;
    };
    // Where an edge crosses the current row: quotient + remainder / dy, the remainder within
    // [0, dy). Left unset until made from an edge, so that the room for them costs nothing.
    struct Walker {
        Walker() = default;
        Walker(const Edge& e, int y)
            : quotient(e.x), remainder(0), dy(e.dy), step(0), stepRemainder(0),
              direction(e.direction), at(e.x) {
            if (e.dx == 0)
                return;
            // Coordinates are 32-bit, so the first product may need 128 bits; every later
            // row adds the whole and the fractional steps.
            int64_t along;
            if (!__builtin_mul_overflow(static_cast<int64_t>(y) - e.top, e.dx, &along)) {
                quotient += along / dy;
                remainder = along % dy;
            } else {
                const __int128 wide = (static_cast<__int128>(y) - e.top) * e.dx;
                quotient += static_cast<int64_t>(wide / dy);
                remainder = static_cast<int64_t>(wide % dy);
            }
            if (remainder < 0) {
                remainder += dy;
                --quotient;
            }
            step = e.dx / dy;
            stepRemainder = e.dx % dy;
            if (stepRemainder < 0) {
                stepRemainder += dy;
                --step;
            }
            at = Ceil();
        }
        // The first pixel at or right of the crossing. (A crossing lies between the x of two
        // corners, so it is within the range of int.)
        int Ceil() const { return static_cast<int>(quotient + (remainder > 0 ? 1 : 0)); }
        void Step() {
            quotient += step;
            remainder += stepRemainder;
            if (remainder >= dy) {
                remainder -= dy;
                ++quotient;
            }
            at = Ceil();
        }
        int64_t quotient, remainder, dy, step, stepRemainder;
        int direction;
        int at; // Ceil() of the current row
    };

    // Two edges along the same stretch of line cross every row at one pixel, and where they
    // cancel out (always under the alternate rule, which counts crossings; under the nonzero
    // rule when their directions are opposite) neither changes a span. Shapes of several
    // faces share such edges; dropping them spares their walk on every row. Only the few
    // edges of an ordinary shape are compared, each with each.
    void DropCancellingPairs() {
        if (m_edgeCount > 16)
            return;
        bool dropped[16] = {};
        for (size_t i = 0; i < m_edgeCount; ++i) {
            for (size_t j = i + 1; j < m_edgeCount && !dropped[i]; ++j) {
                const Edge &a = m_edges[i], &b = m_edges[j];
                if (dropped[j] || a.x != b.x || a.top != b.top || a.bottom != b.bottom ||
                    a.dx != b.dx || (m_winding && a.direction == b.direction))
                    continue;
                dropped[i] = dropped[j] = true;
            }
        }
        size_t kept = 0;
        for (size_t i = 0; i < m_edgeCount; ++i)
            if (!dropped[i])
                m_edges[kept++] = m_edges[i];
        m_edgeCount = kept;
    }

    // The rows [y0, y1) of a band that two edges cross, of one span each between them. Under
    // either rule the span is filled: the edges of any row of a closed outline add up to no
    // winding, so the two are of opposite directions under the nonzero rule. The walkers are
    // copied out, so that they stay in registers while the rows are painted.
    template <typename F> void WalkPair(int y0, int y1, F& rows) {
        Walker a = m_active[0], b = m_active[1];
        for (int y = y0; y < y1; ++y) {
            const Span span{std::min(a.at, b.at), std::max(a.at, b.at)};
            if (span.x0 < span.x1)
                rows(y, y + 1, &span, 1);
            a.Step();
            b.Step();
        }
    }

    // The walkers in order of their pixel. The order from the row before almost always holds,
    // so the insertion sort is one pass; crossings at one pixel may come in any order, since
    // the spans between them are empty either way.
    void Sort(size_t n) {
        for (size_t i = 1; i < n; ++i)
            for (size_t j = i; j > 0 && m_active[j].at < m_active[j - 1].at; --j)
                std::swap(m_active[j], m_active[j - 1]);
    }

    // The spans of the sorted crossings, touching ones joined; their number.
    int MakeSpans(size_t n) {
        int spans = 0;
        auto add = [&](int x0, int x1) {
            if (x0 >= x1)
                return;
            if (spans > 0 && m_spans[spans - 1].x1 == x0)
                m_spans[spans - 1].x1 = x1;
            else
                m_spans[static_cast<size_t>(spans++)] = Span{x0, x1};
        };
        int wind = 0;
        for (size_t i = 0; i + 1 < n; ++i) {
            if (!m_winding) {
                if (i % 2 == 0)
                    add(m_active[i].at, m_active[i + 1].at);
                continue;
            }
            wind += m_active[i].direction;
            if (wind != 0)
                add(m_active[i].at, m_active[i + 1].at);
        }
        return spans;
    }

    SmallBuffer<Edge, 16> m_edges;
    size_t m_edgeCount = 0;
    SmallBuffer<LONG, 16> m_corners;
    size_t m_cornerCount = 0;
    SmallBuffer<Walker, 16> m_active;
    SmallBuffer<Span, 16> m_spans;
    bool m_winding;
};

} // namespace hh::gdi
