// CTableView: the window onto the table grid below the chart. It shows 240 x 150 pixels of
// the grid with the header row and, for most pages, the first column frozen; the stylus drags
// the grid around, and taps on the page buttons post the paging commands to the parent.
#pragma once

#include "afx/afx.h"
#include "chart/engine/TableGrid.h"

inline constexpr int IDC_TABLE_VIEW = 1026;
inline constexpr UINT ID_TABLE_COLPAGE_PREV = 7516;
inline constexpr UINT ID_TABLE_COLPAGE_NEXT = 7517;
inline constexpr UINT ID_TABLE_ROWPAGE_PREV = 7518;
inline constexpr UINT ID_TABLE_ROWPAGE_NEXT = 7519;

inline constexpr int kTableViewWidth = 240;
inline constexpr int kTableViewHeight = 150;

class CTableView : public CStatic {
public:
    CTableView() = default;

    // Builds page `view` of the model (its current column and row page), draws it into the
    // canvas's grid and shows it. False when the page lay past the end: the page number was
    // stepped back and the previous page stays on screen.
    bool ShowPage(ChartModel& model, TableState& table, const ChartCanvas& canvas,
                  TableViewKind view, HINSTANCE resources);
    // Shows a freshly drawn grid: its source context and layout, scrolled to the top left,
    // repainted at once.
    void ShowGrid(HDC sourceDC, const GridLayout& layout);
    // Moves the control to left, top with the height bottom - top, repainting.
    void MoveView(int left, int top, int width, int bottom);
    // The divider handle between chart and table at y; drawing it twice removes it.
    void DrawSplitMarker(int y);

    HDC m_hSourceDC = nullptr;  // the table grid image
    HDC m_hComposeDC = nullptr; // where a view is composed before it is copied to the window
    int m_scrollX = 0;          // 0 or negative: the grid is drawn shifted by it
    int m_scrollY = 0;
    int m_contentWidth = 0;
    int m_contentHeight = 0;
    int m_lastX = 0;
    int m_lastY = 0;
    int m_headerHeight = 0;
    int m_frozenWidth = 0;
    PagingMode m_pagingMode = PagingNone;
    int m_bDragging = 0;

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // The visible part of the grid with the frozen header and column, copied into dc.
    void Compose(HDC dc);
    void PostToParent(UINT command);
};
