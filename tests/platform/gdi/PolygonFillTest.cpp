// Which pixels a filled polygon covers, for many random shapes: parallelograms, bar faces,
// convex shapes and crossing ones, under both fill rules, on a plain canvas and through a clip
// list, each compared pixel for pixel with a count of edge crossings made for every pixel, and
// with the same shape drawn beside a far copy of itself, whose rows have more edges to sort.
#include <gtest/gtest.h>

#include "tests/platform/gdi/GdiTestSupport.h"

#include <algorithm>
#include <cstdint>
#include <random>

namespace hh::gdi::test {
namespace {

constexpr int kSize = 48;
constexpr COLORREF kWhite = RGB(255, 255, 255);

using Shape = std::vector<POINT>;

// Pixel (x, y) is filled when the edges that cross row y at or left of x wind around it: an
// odd count of them under the alternate rule, a nonzero sum of their directions under the
// nonzero rule. An edge crosses the rows from its upper end to the row before its lower end.
bool Covers(const Shape& shape, bool winding, int x, int y) {
    int crossings = 0, wind = 0;
    for (size_t i = 0; i < shape.size(); ++i) {
        const POINT p = shape[i], q = shape[(i + 1) % shape.size()];
        if (p.y == q.y)
            continue;
        const POINT& top = p.y < q.y ? p : q;
        const POINT& bottom = p.y < q.y ? q : p;
        if (y < top.y || y >= bottom.y)
            continue;
        // The crossing top.x + (y - top.y) * dx / dy lies at or left of x.
        const int64_t along = int64_t{y - top.y} * (bottom.x - top.x);
        if (along <= int64_t{x - top.x} * (bottom.y - top.y)) {
            ++crossings;
            wind += q.y > p.y ? 1 : -1;
        }
    }
    return winding ? wind != 0 : crossings % 2 == 1;
}

bool InClip(const std::vector<RECT>& clip, int x, int y) {
    return std::any_of(clip.begin(), clip.end(), [&](const RECT& r) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    });
}

// Shapes within and around the canvas, so that some run over its edges.
class Shapes {
public:
    int Coordinate() { return std::uniform_int_distribution<int>(-8, kSize + 8)(m_random); }
    int Step(int limit) { return std::uniform_int_distribution<int>(-limit, limit)(m_random); }
    POINT Point() { return POINT{Coordinate(), Coordinate()}; }

    Shape Parallelogram() {
        const POINT p = Point();
        const int ux = Step(30), uy = Step(30), vx = Step(30), vy = Step(30);
        return {p, {p.x + ux, p.y + uy}, {p.x + ux + vx, p.y + uy + vy}, {p.x + vx, p.y + vy}};
    }
    // The side and top faces of a 3D bar as one outline that runs along their common edge
    // twice, as the chart draws them.
    Shape BarFaces() {
        const int xl = Coordinate(), xr = xl + 1 + std::abs(Step(8));
        const int top = Coordinate(), bottom = top + std::abs(Step(40)), d = 1 + std::abs(Step(24));
        return {{xr, top}, {xr, bottom}, {xr + d, bottom - d}, {xr + d, top - d},
                {xr, top}, {xl, top},    {xl + d, top - d},    {xr + d, top - d}};
    }
    // The hull of a few random points, either way round.
    Shape Convex() {
        std::vector<POINT> points(3 + static_cast<size_t>(std::abs(Step(5))));
        for (POINT& p : points)
            p = Point();
        std::sort(points.begin(), points.end(),
                  [](POINT a, POINT b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        auto turn = [](POINT o, POINT a, POINT b) {
            return int64_t{a.x - o.x} * (b.y - o.y) - int64_t{a.y - o.y} * (b.x - o.x);
        };
        Shape hull;
        for (int pass = 0; pass < 2; ++pass) {
            const size_t start = hull.size();
            for (const POINT& p : points) {
                while (hull.size() >= start + 2 && turn(hull[hull.size() - 2], hull.back(), p) <= 0)
                    hull.pop_back();
                hull.push_back(p);
            }
            hull.pop_back();
            std::reverse(points.begin(), points.end());
        }
        if (Step(1) > 0)
            std::reverse(hull.begin(), hull.end());
        return hull;
    }
    Shape Crossing() {
        Shape shape(3 + static_cast<size_t>(std::abs(Step(6))));
        for (POINT& p : shape)
            p = Point();
        return shape;
    }

private:
    std::mt19937 m_random{20270102};
};

// The shape and a copy of it far to the right, joined along one row: the same pixels on the
// canvas, from rows that every edge crosses twice as often.
Shape WithFarCopy(const Shape& shape) {
    Shape both = shape;
    both.push_back(shape[0]);
    for (const POINT& p : shape)
        both.push_back(POINT{p.x + 1000, p.y});
    both.push_back(POINT{shape[0].x + 1000, shape[0].y});
    return both;
}

// The pixels the polygon fills on a plain canvas (clip empty) or through the clip list.
std::vector<std::string> Filled(const Shape& shape, bool winding, const std::vector<RECT>& clip) {
    Canvas canvas(kSize, kSize, 16);
    HDC dc = clip.empty() ? canvas.dc : CreateSurfaceDC(SurfaceOf(canvas.dc), POINT{0, 0}, clip);
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    SetPolyFillMode(dc, winding ? WINDING : ALTERNATE);
    Polygon(dc, shape.data(), static_cast<int>(shape.size()));
    if (dc != canvas.dc)
        DeleteDC(dc);
    return canvas.Map(kWhite);
}

std::vector<std::string> Expected(const Shape& shape, bool winding, const std::vector<RECT>& clip) {
    std::vector<std::string> rows;
    for (int y = 0; y < kSize; ++y) {
        std::string row;
        for (int x = 0; x < kSize; ++x)
            row += Covers(shape, winding, x, y) && (clip.empty() || InClip(clip, x, y)) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(PolygonFillTest, RandomShapesFillThePixelsTheirEdgesWindAround) {
    Shapes shapes;
    const struct {
        const char* kind;
        Shape (Shapes::*make)();
    } kinds[] = {{"parallelogram", &Shapes::Parallelogram},
                 {"bar faces", &Shapes::BarFaces},
                 {"convex", &Shapes::Convex},
                 {"crossing", &Shapes::Crossing}};
    const std::vector<std::vector<RECT>> clips = {{}, {{2, 3, 30, 20}, {10, 20, 46, 45}}};
    for (const auto& kind : kinds) {
        for (int n = 0; n < 150; ++n) {
            const Shape shape = (shapes.*kind.make)();
            for (bool winding : {false, true}) {
                for (const auto& clip : clips) {
                    SCOPED_TRACE(testing::Message()
                                 << kind.kind << " " << n << (winding ? ", winding" : "")
                                 << (clip.empty() ? "" : ", clipped"));
                    const auto filled = Filled(shape, winding, clip);
                    ASSERT_EQ(filled, Expected(shape, winding, clip));
                    ASSERT_EQ(Filled(WithFarCopy(shape), winding, clip), filled);
                }
            }
        }
    }
}

} // namespace
} // namespace hh::gdi::test
