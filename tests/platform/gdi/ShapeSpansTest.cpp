// Polygons, outlines and dashed rectangles where brush and pen pixels meet: convex and
// crossing polygons under both fill rules, pens of every kind, clip lists that cut shapes and
// an XOR mode that shows any pixel painted twice, compared with a reviewed PNG.
#include <gtest/gtest.h>

#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/support/GoldenImage.h"

namespace hh::gdi::test {
namespace {

constexpr int kCell = 60;

// A context whose (0, 0) is the top-left of one cell and which draws only within clip
// (cell coordinates), by default the cell less a one-pixel border.
class Cell {
public:
    Cell(const SurfacePtr& card, int column, int row, std::vector<RECT> clip = {{1, 1, 59, 59}}) {
        POINT origin{column * kCell, row * kCell};
        for (RECT& r : clip)
            r = RECT{r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
        dc = CreateSurfaceDC(card, origin, std::move(clip));
    }
    ~Cell() { DeleteDC(dc); }
    HDC dc;
};

HPEN PenOf(int kind) {
    switch (kind) {
    case 0:
        return CreatePen(PS_NULL, 0, 0);
    case 1:
        return CreatePen(PS_SOLID, 1, RGB(0, 0, 160));
    case 2:
        return CreatePen(PS_SOLID, 2, RGB(0, 0, 160));
    case 3:
        return CreatePen(PS_SOLID, 3, RGB(0, 0, 160));
    default:
        return CreatePen(PS_DASH, 0, RGB(0, 0, 160));
    }
}

void Draw(const SurfacePtr& card) {
    const POINT star[5] = {{30, 3}, {47, 56}, {3, 22}, {57, 22}, {13, 56}};
    const POINT bar[8] = {{30, 50}, {30, 20}, {42, 8},  {42, 38},
                          {30, 50}, {8, 50},  {20, 38}, {42, 38}};
    const POINT sliver[4] = {{2, 2}, {58, 5}, {3, 7}, {57, 58}};
    // Rows 0 and 1: a star filled alternate, then winding, with each pen; the dashed pen
    // opaque in row 0 and transparent in row 1.
    for (int row = 0; row < 2; ++row)
        for (int kind = 0; kind < 5; ++kind) {
            Cell cell(card, kind, row);
            Selected pen(cell.dc, PenOf(kind));
            Selected brush(cell.dc, CreateSolidBrush(RGB(240, 160, 0)));
            SetPolyFillMode(cell.dc, row == 0 ? ALTERNATE : WINDING);
            SetBkColor(cell.dc, RGB(0, 200, 0));
            SetBkMode(cell.dc, row == 0 ? OPAQUE : TRANSPARENT);
            Polygon(cell.dc, star, 5);
        }
    // Row 2: XOR over a striped ground, so that a pixel painted twice shows: the star, a 3D
    // bar's faces (which go over their own edge), a thin sliver, a wide polyline and a dashed
    // rectangle.
    for (int column = 0; column < 5; ++column) {
        Cell cell(card, column, 2);
        for (int y = 0; y < kCell; y += 4) {
            Selected stripe(cell.dc, CreateSolidBrush(RGB(90, 90, 200)));
            RECT r{0, y, kCell, y + 2};
            FillRect(cell.dc, &r, static_cast<HBRUSH>(GetCurrentObject(cell.dc, OBJ_BRUSH)));
        }
        Selected pen(cell.dc, PenOf(column == 4 ? 4 : column % 4));
        Selected brush(cell.dc, CreateSolidBrush(RGB(0, 255, 120)));
        SetROP2(cell.dc, R2_XORPEN);
        SetBkColor(cell.dc, RGB(255, 0, 255));
        if (column == 0)
            Polygon(cell.dc, star, 5);
        if (column == 1)
            Polygon(cell.dc, bar, 8);
        if (column == 2)
            Polygon(cell.dc, sliver, 4);
        if (column == 3)
            Polyline(cell.dc, star, 5);
        if (column == 4)
            Rectangle(cell.dc, 5, 5, 55, 45);
    }
    // Row 3: shapes cut by clip lists and by the card's edges, from far outside.
    const std::vector<RECT> pieces = {{1, 1, 30, 25}, {30, 10, 59, 40}, {5, 40, 50, 59}};
    for (int column = 0; column < 4; ++column) {
        Cell cell(card, column, 3, pieces);
        Selected pen(cell.dc, PenOf(column + 1));
        Selected brush(cell.dc, CreateSolidBrush(RGB(200, 0, 60)));
        SetBkColor(cell.dc, RGB(0, 200, 0));
        const POINT wide[4] = {{-4000, -50}, {30, 30}, {7000, 80}, {20, 58}};
        if (column % 2 == 0)
            Polygon(cell.dc, wide, 4);
        else
            Polygon(cell.dc, star, 5);
    }
    {
        Cell cell(card, 4, 3, {{0, 0, 80, 80}}); // runs over the card's right and bottom edges
        Selected pen(cell.dc, PenOf(3));
        Selected brush(cell.dc, CreateSolidBrush(RGB(200, 0, 60)));
        const POINT big[3] = {{10, 10}, {200, 30}, {30, 200}};
        Polygon(cell.dc, big, 3);
    }
}

TEST(ShapeSpansTest, PolygonsAndOutlinesMatchTheReviewedPicture) {
    constexpr int kWidth = 5 * kCell - 20, kHeight = 4 * kCell - 10;
    auto card = std::make_shared<Surface>(kWidth, kHeight, 16);
    {
        HDC dc = CreateSurfaceDC(card, POINT{0, 0}, {RECT{0, 0, kWidth, kHeight}});
        HBRUSH ground = CreateSolidBrush(RGB(235, 235, 235));
        RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, ground);
        DeleteObject(ground);
        DeleteDC(dc);
    }
    Draw(card);
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(ReadSurfaceRGB(*card, RECT{0, 0, kWidth, kHeight}, rgb));
    hh::test::ExpectMatchesGolden("gdi_shape_spans.png", kWidth, kHeight, rgb);
}

TEST(ShapeSpansTest, LinesOfAPlainPenPaintTheSamePixelsAsTheirRecordedOnes) {
    // A plain pen paints its lines as it walks them; an XOR pen over black goes through the
    // record of pen pixels, which paints each once, and shows the same ink where it did.
    const std::vector<std::vector<POINT>> lines = {
        {{30, 3}, {47, 56}, {3, 22}, {57, 22}, {13, 56}, {30, 3}}, // crossing itself
        {{58, 30}, {2, 30}, {2, 2}, {40, 58}},                     // leftwards, upwards
        {{-4000, -50}, {30, 30}, {7000, 80}, {20, 58}},            // from far outside
        {{10, -5}, {10, 50}, {50, 50}, {50, 4}, {11, 4}},          // down, along, up columns
    };
    const std::vector<std::vector<RECT>> clips = {
        {{0, 0, kCell, kCell}}, {{1, 1, 30, 25}, {30, 10, 59, 40}, {5, 40, 50, 59}}};
    for (int kind = 1; kind < 5; ++kind) {
        for (size_t line = 0; line < lines.size(); ++line) {
            for (const auto& clip : clips) {
                SCOPED_TRACE(testing::Message() << "pen " << kind << ", line " << line << ", "
                                                << clip.size() << " clip rectangles");
                auto plain = std::make_shared<Surface>(kCell, kCell, 16);
                auto recorded = std::make_shared<Surface>(kCell, kCell, 16);
                for (const auto& [card, rop] :
                     {std::pair{plain, R2_COPYPEN}, std::pair{recorded, R2_XORPEN}}) {
                    Cell cell(card, 0, 0, clip);
                    Selected pen(cell.dc, PenOf(kind));
                    SetBkMode(cell.dc, TRANSPARENT);
                    SetROP2(cell.dc, rop);
                    Polyline(cell.dc, lines[line].data(), static_cast<int>(lines[line].size()));
                }
                int wrong = 0;
                for (int y = 0; y < kCell; ++y)
                    for (int x = 0; x < kCell; ++x)
                        wrong += plain->GetRaw(x, y) != recorded->GetRaw(x, y);
                EXPECT_EQ(wrong, 0);
            }
        }
    }
}

TEST(ShapeSpansTest, APolygonWithAPenPaintsEachPixelOnceWithThePenOverTheBrush) {
    // In XOR mode over black, the polygon with both shows the pen's ink where its outline
    // alone would, and the brush where the filling alone would, elsewhere; shapes with several
    // spans in one row, upright sides among them.
    const std::vector<std::vector<POINT>> shapes = {
        {{5, 5}, {20, 5}, {20, 40}, {35, 40}, {35, 5}, {50, 5}, {50, 55}, {5, 55}},     // a U
        {{30, 3}, {47, 56}, {3, 22}, {57, 22}, {13, 56}},                               // a star
        {{30, 50}, {30, 20}, {42, 8}, {42, 38}, {30, 50}, {8, 50}, {20, 38}, {42, 38}}, // a bar
    };
    for (int kind = 1; kind < 5; ++kind) {
        for (size_t shape = 0; shape < shapes.size(); ++shape) {
            SCOPED_TRACE(testing::Message() << "pen " << kind << ", shape " << shape);
            const std::vector<POINT>& points = shapes[shape];
            std::vector<POINT> closed = points;
            closed.push_back(points[0]);
            auto both = std::make_shared<Surface>(kCell, kCell, 16);
            auto outline = std::make_shared<Surface>(kCell, kCell, 16);
            auto filling = std::make_shared<Surface>(kCell, kCell, 16);
            for (const auto& card : {both, outline, filling}) {
                Cell cell(card, 0, 0, {{0, 0, kCell, kCell}});
                Selected pen(cell.dc, card == filling ? CreatePen(PS_NULL, 0, 0) : PenOf(kind));
                Selected brush(cell.dc, CreateSolidBrush(RGB(240, 160, 0)));
                SetROP2(cell.dc, R2_XORPEN);
                SetBkColor(cell.dc, RGB(0, 200, 0));
                if (card == outline)
                    Polyline(cell.dc, closed.data(), static_cast<int>(closed.size()));
                else
                    Polygon(cell.dc, points.data(), static_cast<int>(points.size()));
            }
            int wrong = 0;
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x) {
                    const uint32_t pen = outline->GetRaw(x, y);
                    wrong += both->GetRaw(x, y) != (pen != 0 ? pen : filling->GetRaw(x, y));
                }
            EXPECT_EQ(wrong, 0);
        }
    }
}

} // namespace
} // namespace hh::gdi::test
