#include "chart/app/TableView.h"

#include "chart/app/MarkerShape.h"

#include <algorithm>

namespace {

// The row of the page buttons and the right edges of the four buttons' tap areas.
constexpr int kButtonRowBottom = 16;
constexpr int kColumnPrevRight = 20;
constexpr int kColumnNextRight = 38;
constexpr int kRowPrevRight = 56;
constexpr int kRowNextRight = 74;
constexpr int kSplitMarkerX = 120;

bool PagesColumns(PagingMode mode) {
    return mode == PagingColumns || mode == PagingBoth;
}
bool PagesRows(PagingMode mode) {
    return mode == PagingRows || mode == PagingBoth;
}

} // namespace

BEGIN_MESSAGE_MAP(CTableView, CStatic)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

bool CTableView::ShowPage(ChartModel& model, TableState& table, const ChartCanvas& canvas,
                          TableViewKind view, HINSTANCE resources) {
    GridRequest request;
    if (!BuildTablePage(model, table, view, resources, request))
        return false;
    ShowGrid(canvas.m_gridDC, PaintTableGrid(model, table, canvas, request));
    return true;
}

void CTableView::ShowGrid(HDC sourceDC, const GridLayout& layout) {
    m_hSourceDC = sourceDC;
    m_contentWidth = layout.contentWidth;
    m_contentHeight = layout.contentHeight;
    m_headerHeight = layout.headerHeight;
    m_frozenWidth = layout.frozenWidth;
    m_pagingMode = layout.paging;
    m_scrollX = 0;
    m_scrollY = 0;
    Invalidate(FALSE);
    UpdateWindow();
}

void CTableView::MoveView(int left, int top, int width, int bottom) {
    MoveWindow(left, top, width, bottom - top, TRUE);
}

void CTableView::DrawSplitMarker(int y) {
    HDC dc = ::GetDC(m_hWnd);
    DrawMarkerShape(dc, kSplitMarkerX, y, false);
    ::ReleaseDC(m_hWnd, dc);
}

void CTableView::Compose(HDC dc) {
    BitBlt(m_hComposeDC, 0, 0, kTableViewWidth, kTableViewHeight, m_hSourceDC, -m_scrollX,
           -m_scrollY, SRCCOPY);
    if (m_headerHeight != 0) {
        BitBlt(m_hComposeDC, 0, 0, m_frozenWidth, kTableViewHeight, m_hSourceDC, 0, -m_scrollY,
               SRCCOPY);
        BitBlt(m_hComposeDC, 0, 0, kTableViewWidth, m_headerHeight, m_hSourceDC, -m_scrollX, 0,
               SRCCOPY);
        BitBlt(m_hComposeDC, 0, 0, m_frozenWidth, m_headerHeight, m_hSourceDC, 0, 0, SRCCOPY);
    }
    BitBlt(dc, 0, 0, kTableViewWidth, kTableViewHeight, m_hComposeDC, 0, 0, SRCCOPY);
}

void CTableView::OnPaint() {
    CPaintDC paint(this);
    if (m_hSourceDC && m_hComposeDC)
        Compose(paint);
}

BOOL CTableView::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CTableView::PostToParent(UINT command) {
    ::PostMessageW(::GetParent(m_hWnd), WM_COMMAND, command, 0);
}

void CTableView::OnLButtonDown(UINT, CPoint point) {
    if (point.y < kButtonRowBottom) {
        if (PagesColumns(m_pagingMode) && point.x <= kColumnNextRight) {
            PostToParent(point.x <= kColumnPrevRight ? ID_TABLE_COLPAGE_PREV
                                                     : ID_TABLE_COLPAGE_NEXT);
            return;
        }
        if (PagesRows(m_pagingMode) && point.x > kColumnNextRight && point.x <= kRowNextRight) {
            PostToParent(point.x <= kRowPrevRight ? ID_TABLE_ROWPAGE_PREV : ID_TABLE_ROWPAGE_NEXT);
            return;
        }
    }
    m_bDragging = 1;
    SetCapture();
    m_lastX = point.x;
    m_lastY = point.y;
}

void CTableView::OnMouseMove(UINT, CPoint point) {
    if (!m_bDragging)
        return;
    CRect client;
    GetClientRect(&client);
    int x = std::max(m_scrollX + point.x - m_lastX, kTableViewWidth - m_contentWidth);
    int y = std::max(m_scrollY + point.y - m_lastY, client.Height() - m_contentHeight);
    m_scrollX = std::min(x, 0);
    m_scrollY = std::min(y, 0);
    if (m_hSourceDC && m_hComposeDC) {
        HDC dc = ::GetDC(m_hWnd);
        Compose(dc);
        ::ReleaseDC(m_hWnd, dc);
    }
    m_lastX = point.x;
    m_lastY = point.y;
}

void CTableView::OnLButtonUp(UINT, CPoint) {
    m_bDragging = 0;
    ReleaseCapture();
}
