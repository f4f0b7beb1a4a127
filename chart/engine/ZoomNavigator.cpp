/*
 * Stylus input changes the rectangle through MoveTo, and both that and WM_PAINT end in
 * DrawPicture, which composes the picture in the work DC before copying it to the window. MoveTo
 * draws at once through a window DC instead of invalidating, then notifies the owner, so the
 * position fields are already final when the message arrives.
 */
#include "chart/engine/ZoomNavigator.h"

namespace {

constexpr int kThumbnailWidth = 100;
constexpr int kThumbnailHeight = 80;
// The inner rectangle lies this far inside the outer one.
constexpr int kFrameGap = 2;

} // namespace

BEGIN_MESSAGE_MAP(CZoomNavigator, CStatic)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CZoomNavigator::OnEraseBkgnd(CDC*) {
    // Reports the background as erased, so that nothing is cleared before OnPaint covers the
    // picture, which would flicker.
    return TRUE;
}

void CZoomNavigator::OnPaint() {
    CPaintDC paint(this);
    BitBlt(paint, 0, 0, kThumbnailWidth, kThumbnailHeight, m_hSourceDC, 0, 0, SRCCOPY);
    DrawPicture(paint);
}

void CZoomNavigator::OnLButtonUp(UINT, CPoint) {
    Default();
}

void CZoomNavigator::OnMouseMove(UINT, CPoint point) {
    MoveTo(point);
    Default();
}

void CZoomNavigator::OnLButtonDown(UINT, CPoint point) {
    MoveTo(point);
}

void CZoomNavigator::DrawPicture(HDC dc) {
    // The size is added to the truncated corner.
    const int x0 = static_cast<int>(m_left);
    const int y0 = static_cast<int>(m_top);
    // Keeps the drawn size constant while dragging: with m_left 10.7 and m_width 50.5 the edges
    // are 10 and 60, not 61.
    const int x1 = static_cast<int>(x0 + m_width);
    const int y1 = static_cast<int>(y0 + m_height);
    BitBlt(m_hWorkDC, 0, 0, kThumbnailWidth, kThumbnailHeight, m_hSourceDC, 0, 0, SRCCOPY);
    HPEN pen = CreatePen(PS_SOLID, 0, m_frameColor);
    HGDIOBJ previousBrush = SelectObject(m_hWorkDC, GetStockObject(NULL_BRUSH));
    HGDIOBJ previousPen = SelectObject(m_hWorkDC, pen);
    Rectangle(m_hWorkDC, x0, y0, x1, y1);
    Rectangle(m_hWorkDC, x0 + kFrameGap, y0 + kFrameGap, x1 - kFrameGap, y1 - kFrameGap);
    SelectObject(m_hWorkDC, previousBrush);
    SelectObject(m_hWorkDC, previousPen);
    // The pen must be out of the DC before it is deleted.
    DeleteObject(pen);
    BitBlt(dc, 0, 0, kThumbnailWidth, kThumbnailHeight, m_hWorkDC, 0, 0, SRCCOPY);
}

void CZoomNavigator::MoveTo(CPoint point) {
    // With m_width 50, a tap at x = 90 gives 65, which the right edge limits to 50.
    m_left = point.x - m_width / 2;
    m_top = point.y - m_height / 2;
    // A rectangle wider than the thumbnail ends at the left edge.
    if (m_left + m_width > kThumbnailWidth)
        m_left = kThumbnailWidth - m_width;
    if (m_left < 0)
        m_left = 0;
    if (m_top + m_height > kThumbnailHeight)
        m_top = kThumbnailHeight - m_height;
    if (m_top < 0)
        m_top = 0;
    HDC dc = ::GetDC(m_hWnd);
    DrawPicture(dc);
    ::ReleaseDC(m_hWnd, dc);
    ::SendMessageW(m_hOwnerWnd, WM_COMMAND, ID_ZOOM_MOVED, 0);
}
