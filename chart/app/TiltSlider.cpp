#include "chart/app/TiltSlider.h"

BEGIN_MESSAGE_MAP(CTiltSlider, CSliderCtrl)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CTiltSlider::OnLButtonDown(UINT, CPoint point) {
    SHRGINFO gesture{
        sizeof(SHRGINFO), m_hWnd, {point.x, point.y}, SHRG_LONGDELAY | SHRG_NOANIMATION};
    ::SHRecognizeGesture(&gesture);
    Default();
}

bool CTiltSlider::TakeScroll(UINT code, ChartModel& model) const {
    if (code != SB_ENDSCROLL)
        return false;
    model.m_pieTilt = static_cast<double>(SendMessage(TBM_GETPOS));
    model.m_bRenderNeeded = 1;
    return true;
}
