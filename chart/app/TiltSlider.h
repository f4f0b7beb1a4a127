// CTiltSlider: the vertical slider beside a pie that flattens it. A press first gives the
// shell its tap-and-hold recognition, then the slider's own handling; the end of a scroll
// sets the pie's tilt.
#pragma once

#include "afx/afx.h"
#include "chart/engine/ChartModel.h"

inline constexpr int IDC_TILT_SLIDER = 1023;

class CTiltSlider : public CSliderCtrl {
public:
    CTiltSlider() = default;

    // The dialog's handling of the slider's WM_VSCROLL: at the end of a scroll the position
    // becomes m_pieTilt and a render is due. True when the dialog is to be invalidated; other
    // scroll codes get only default handling.
    bool TakeScroll(UINT code, ChartModel& model) const;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
