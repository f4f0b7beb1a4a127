// CScaleBar: the bar over the chart area on which the user cuts the value axis to a range by
// dragging two horizontal markers over a picture of the chart. Either button of its top strip
// closes it (the left one first puts the markers back at both ends) and tells the parent.
#pragma once

#include "afx/afx.h"
#include "chart/engine/UserScale.h"

inline constexpr int IDC_SCALEBAR = 1025;
inline constexpr UINT ID_SCALE_CHANGED = 7520;

class CScaleBar : public CStatic {
public:
    CScaleBar() = default;

    // Shows the bar with the given picture sources and markers, in front, repainted.
    void Open(HDC imageDC, HDC stripDC, ScaleMarkers markers);
    ScaleMarkers Markers() const { return ScaleMarkers{m_nTopPos, m_nBottomPos}; }

    HDC m_hImageDC = nullptr; // the chart picture at its base view
    HDC m_hStripDC = nullptr; // the title bar, whose right part holds the two buttons
    int m_bDragTop = 0;
    int m_bDragBottom = 0;
    int m_nTopPos = kScaleTopMost;
    int m_nBottomPos = kScaleBottomMost;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    int OnCreate(LPCREATESTRUCT create);
    void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void DrawTopMarker(HDC dc, int y);
    void DrawBottomMarker(HDC dc, int y);
    // Moves a marker: erases it at its old position and draws it at the new one.
    void MoveMarker(int& position, int to, bool top);
};
