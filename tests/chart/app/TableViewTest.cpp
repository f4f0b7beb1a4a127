// The table view control: the page buttons post their commands, other taps drag the grid,
// the drag stays inside the grid, and the view keeps the header row and first column in place.
#include "chart/app/TableView.h"
#include "tests/chart/engine/TableTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace chart::test {
namespace {

class TableViewTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        m_parent = CreateWindowExW(0, WC_STATIC, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 240, 320,
                                   nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_parent, nullptr);
        ASSERT_TRUE(m_view.CreateEx(0, WC_STATIC, nullptr, WS_CHILD | WS_VISIBLE, 0, 170,
                                    kTableViewWidth, kTableViewHeight, m_parent,
                                    reinterpret_cast<HMENU>(IDC_TABLE_VIEW)));
        m_view.m_hComposeDC = m_canvas.m_tableWorkDC;
    }
    void TearDown() override {
        m_view.DestroyWindow();
        DestroyWindow(m_parent);
        TableTest::TearDown();
    }
    void Show(TableViewKind view) {
        ASSERT_TRUE(m_view.ShowPage(m_model, m_table, m_canvas, view, Resources()));
    }
    void Stylus(UINT message, int x, int y) {
        SendMessageW(m_view.m_hWnd, message, 0, MAKELPARAM(x, y));
    }
    void Drag(int x0, int y0, int x1, int y1) {
        Stylus(WM_LBUTTONDOWN, x0, y0);
        Stylus(WM_MOUSEMOVE, x1, y1);
        Stylus(WM_LBUTTONUP, x1, y1);
    }
    // The commands posted to the parent since the last call.
    std::vector<UINT> PostedCommands() {
        std::vector<UINT> commands;
        MSG message;
        while (PeekMessageW(&message, m_parent, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            if (message.lParam == 0)
                commands.push_back(LOWORD(message.wParam));
        return commands;
    }
    COLORREF Composed(int x, int y) const { return GetPixel(m_canvas.m_tableWorkDC, x, y); }
    // A grid pixel as the composition's format holds it.
    COLORREF Grid(int x, int y) const {
        return GetNearestColor(m_canvas.m_tableWorkDC, GetPixel(m_canvas.m_gridDC, x, y));
    }

    HWND m_parent = nullptr;
    CTableView m_view;
};

struct ButtonCase {
    PagingMode mode;
    int x;
    std::vector<UINT> posted; // empty: the tap starts a drag
};

TEST_F(TableViewTest, PageButtonsPostTheirCommandsAndOtherTapsDrag) {
    const ButtonCase cases[] = {
        {PagingColumns, 10, {ID_TABLE_COLPAGE_PREV}},
        {PagingColumns, 30, {ID_TABLE_COLPAGE_NEXT}},
        {PagingColumns, 50, {}},
        {PagingRows, 10, {}},
        {PagingRows, 50, {ID_TABLE_ROWPAGE_PREV}},
        {PagingRows, 70, {ID_TABLE_ROWPAGE_NEXT}},
        {PagingBoth, 20, {ID_TABLE_COLPAGE_PREV}},
        {PagingBoth, 38, {ID_TABLE_COLPAGE_NEXT}},
        {PagingBoth, 56, {ID_TABLE_ROWPAGE_PREV}},
        {PagingBoth, 74, {ID_TABLE_ROWPAGE_NEXT}},
        {PagingBoth, 75, {}},
        {PagingNone, 10, {}},
    };
    for (const ButtonCase& c : cases) {
        m_view.m_pagingMode = c.mode;
        Stylus(WM_LBUTTONDOWN, c.x, 5);
        EXPECT_EQ(PostedCommands(), c.posted) << c.mode << " at " << c.x;
        EXPECT_EQ(m_view.m_bDragging, c.posted.empty() ? 1 : 0) << c.mode << " at " << c.x;
        Stylus(WM_LBUTTONUP, c.x, 5);
        EXPECT_EQ(m_view.m_bDragging, 0);
    }
    // Below the button row every tap drags.
    m_view.m_pagingMode = PagingBoth;
    Stylus(WM_LBUTTONDOWN, 10, 16);
    EXPECT_TRUE(PostedCommands().empty());
    EXPECT_EQ(m_view.m_bDragging, 1);
    Stylus(WM_LBUTTONUP, 10, 16);
}

TEST_F(TableViewTest, AGridSmallerThanTheViewStaysInPlace) {
    UseMatrix(2, 2);
    Show(TableDataSheet);
    ASSERT_LT(m_view.m_contentWidth, kTableViewWidth);
    Drag(100, 100, 40, 30);
    EXPECT_EQ(m_view.m_scrollX, 0);
    EXPECT_EQ(m_view.m_scrollY, 0);
    Drag(100, 100, 200, 140);
    EXPECT_EQ(m_view.m_scrollX, 0);
    EXPECT_EQ(m_view.m_scrollY, 0);
}

TEST_F(TableViewTest, DraggingKeepsTheHeaderRowAndFirstColumn) {
    UseMatrix(9, 12);
    Show(TableDataSheet);
    const int frozen = m_view.m_frozenWidth;
    ASSERT_EQ(frozen, 81);
    // Far to the left and up: the drag ends at the grid's right and bottom edges.
    Drag(200, 100, -400, -200);
    EXPECT_EQ(m_view.m_scrollX, kTableViewWidth - m_view.m_contentWidth);
    EXPECT_EQ(m_view.m_scrollY, kTableViewHeight - m_view.m_contentHeight);
    const int dx = -m_view.m_scrollX;
    const int dy = -m_view.m_scrollY;
    const POINT corner{60, 7}, header{200, 7}, column{60, 100}, body{200, 100};
    EXPECT_EQ(Composed(corner.x, corner.y), Grid(corner.x, corner.y));
    EXPECT_EQ(Composed(header.x, header.y), Grid(header.x + dx, header.y));
    EXPECT_EQ(Composed(column.x, column.y), Grid(column.x, column.y + dy));
    EXPECT_EQ(Composed(body.x, body.y), Grid(body.x + dx, body.y + dy));

    // A page past the end leaves the page on screen as it was.
    m_model.m_nColumnPage = 2;
    EXPECT_FALSE(m_view.ShowPage(m_model, m_table, m_canvas, TableDataSheet, Resources()));
    EXPECT_EQ(m_model.m_nColumnPage, 1);
    EXPECT_EQ(m_view.m_scrollX, kTableViewWidth - m_view.m_contentWidth);

    // A new page starts at the top left again.
    Show(TableSeries);
    EXPECT_EQ(m_view.m_scrollX, 0);
    EXPECT_EQ(m_view.m_scrollY, 0);
    EXPECT_EQ(m_view.m_frozenWidth, 0);
}

} // namespace
} // namespace chart::test
