#include "chart/app/ScaleBar.h"

#include "chart/app/MarkerShape.h"

#include <cstdlib>

namespace {

constexpr int kTopMarkerX = 60;
constexpr int kBottomMarkerX = 180;
// The strip's buttons: from x 201 in its top 16 rows; the reset button ends before x 220.
constexpr int kStripBottom = 15;
constexpr int kButtonsLeft = 201;
constexpr int kResetButtonRight = 220;
constexpr int kGrabDistance = 10;

} // namespace

BEGIN_MESSAGE_MAP(CScaleBar, CStatic)
ON_WM_LBUTTONDOWN()
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_CREATE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CScaleBar::Open(HDC imageDC, HDC stripDC, ScaleMarkers markers) {
    m_hImageDC = imageDC;
    m_hStripDC = stripDC;
    m_nTopPos = markers.top;
    m_nBottomPos = markers.bottom;
    ShowWindow(SW_SHOW);
    BringWindowToTop();
    UpdateWindow();
}

int CScaleBar::OnCreate(LPCREATESTRUCT) {
    m_bDragTop = 0;
    m_bDragBottom = 0;
    return static_cast<int>(Default());
}

void CScaleBar::DrawTopMarker(HDC dc, int y) {
    DrawMarkerShape(dc, kTopMarkerX, y, true);
}

void CScaleBar::DrawBottomMarker(HDC dc, int y) {
    DrawMarkerShape(dc, kBottomMarkerX, y, true);
}

void CScaleBar::OnPaint() {
    CPaintDC paint(this);
    if (m_hImageDC)
        BitBlt(paint, 0, 20, 240, 269, m_hImageDC, 0, 0, SRCCOPY);
    if (m_hStripDC)
        BitBlt(paint, 0, -1, 240, 20, m_hStripDC, 145, 0, SRCCOPY);
    DrawTopMarker(paint, m_nTopPos);
    DrawBottomMarker(paint, m_nBottomPos);
}

void CScaleBar::OnLButtonDown(UINT, CPoint point) {
    if (point.y <= kStripBottom && point.x >= kButtonsLeft) {
        if (point.x < kResetButtonRight) {
            m_nTopPos = kScaleTopMost;
            m_nBottomPos = kScaleBottomMost;
        }
        ShowWindow(SW_HIDE);
        ::PostMessageW(::GetParent(m_hWnd), WM_COMMAND, ID_SCALE_CHANGED, 0);
        return;
    }
    if (std::abs(point.y - m_nTopPos) < kGrabDistance && point.x > 50 && point.x < 70) {
        m_bDragTop = 1;
        SetCapture();
    } else if (std::abs(point.y - m_nBottomPos) < kGrabDistance && point.x > 170 && point.x < 190) {
        m_bDragBottom = 1;
        SetCapture();
    }
}

void CScaleBar::MoveMarker(int& position, int to, bool top) {
    if (position == to)
        return;
    HDC dc = ::GetDC(m_hWnd);
    if (top) {
        DrawTopMarker(dc, position);
        DrawTopMarker(dc, to);
    } else {
        DrawBottomMarker(dc, position);
        DrawBottomMarker(dc, to);
    }
    ::ReleaseDC(m_hWnd, dc);
    position = to;
}

void CScaleBar::OnMouseMove(UINT, CPoint point) {
    const int y = point.y;
    if (m_bDragTop) {
        const int highest = m_nBottomPos - kScaleMarkerGap;
        MoveMarker(m_nTopPos, y <= kScaleTopMost ? kScaleTopMost : y < highest ? y : highest, true);
    } else if (m_bDragBottom) {
        const int lowest = m_nTopPos + kScaleMarkerGap;
        MoveMarker(m_nBottomPos,
                   y >= kScaleBottomMost ? kScaleBottomMost
                   : y > lowest          ? y
                                         : lowest,
                   false);
    }
    Default();
}

void CScaleBar::OnLButtonUp(UINT, CPoint) {
    m_bDragTop = 0;
    m_bDragBottom = 0;
    ReleaseCapture();
    Default();
}
