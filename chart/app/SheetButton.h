// The chart program's button inside the spreadsheet's window. A tap opens its owner-drawn
// popup: Help, About, ToolBar, Open Graphic and New Graphic. When the spreadsheet's window that
// holds it is destroyed, the button returns to the coordinator and the chart program closes.
#pragma once

#include "afx/afx.h"

inline constexpr int kPopupItemCount = 6;

class CSheetButton : public CStatic {
public:
    CSheetButton() = default;

    BOOL DestroyWindow() override;

    // Set by the coordinator when it attaches to the spreadsheet.
    HWND m_hCoordinator = nullptr;
    HWND m_hSheetMain = nullptr;
    HWND m_hWatchedCellEditor = nullptr; // the fifth sibling after the name box
    HWND m_hWatchedNameBox = nullptr;
    HDC m_iconsDC = nullptr; // bitmap 171: the items' icons in 18-pixel cells
    HDC m_bandsDC = nullptr; // bitmap 170: the items' background bands
    CString m_helpCaption;
    CString m_aboutCaption;
    CString m_toolbarCaption;
    CString m_openCaption;
    CString m_newCaption;

    // Whether Open Graphic and New Graphic are offered: not while the user types into a cell or
    // the name box, nor while the spreadsheet has a dialog of its own open.
    bool ChartItemsEnabled(HWND focus) const;
    // Acts on a popup choice.
    void RunChoice(UINT id);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    int OnCreate(LPCREATESTRUCT create);
    void OnTimer(UINT id);
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    DECLARE_MESSAGE_MAP()
};
