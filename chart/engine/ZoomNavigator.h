// CZoomNavigator: the small picture control that shows, while the chart is enlarged, a
// thumbnail of the whole chart with a double rectangle around the part the chart dialog
// shows. A tap or a drag centres the rectangle on the stylus, keeps it inside the thumbnail
// and sends the owner ID_ZOOM_MOVED, upon which the dialog scrolls.
#pragma once

#include "afx/afx.h"

// Sent (not posted) to the owner each time the rectangle moves.
inline constexpr UINT ID_ZOOM_MOVED = 7515;
inline constexpr UINT IDC_ZOOM_NAVIGATOR = 1014;

class CZoomNavigator : public CStatic {
public:
    CZoomNavigator() = default;

    // The thumbnail (100 x 80 of the canvas's 102 x 82 navigator image) and a work image of
    // the same size; both belong to the chart canvas.
    HDC m_hSourceDC = nullptr;
    HDC m_hWorkDC = nullptr;
    // The visible part of the chart, in thumbnail pixels (100 x 80 is the whole chart).
    double m_left = 0;
    double m_top = 0;
    double m_width = 100;
    double m_height = 80;
    HWND m_hOwnerWnd = nullptr;
    // The colour of the rectangle: the renderer gives it the text colour of the background.
    COLORREF m_frameColor = 0;

protected:
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // Copies the thumbnail into the work image, draws the rectangle there and copies the
    // result into dc.
    void DrawPicture(HDC dc);
    // Centres the rectangle on the stylus, keeps it inside the thumbnail, redraws and tells
    // the owner.
    void MoveTo(CPoint point);
};
