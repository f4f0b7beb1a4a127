// The launcher's dialog, never seen: it parks below the screen, keeps the notification icon
// with its owner-drawn popup (Help, About, Exit), hooks the taskbar, hears from the chart
// program when it closes, and closes the chart program on Exit.
#pragma once

#include "afx/afx.h"

inline constexpr int kTrayMenuTextCount = 9;

class CTrayDlg : public CDialog {
public:
    explicit CTrayDlg(CWnd* parent = nullptr);
    ~CTrayDlg() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    void OnTray();
    void OnClose();
    void OnDestroy();
    void OnTimer(UINT id);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnPaint();
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    DECLARE_MESSAGE_MAP()

private:
    // The popup of a tap on the icon, with the icon's callback muted while it is open.
    void RunTrayMenu();
    void ShowAbout();
    // The chart program is closing (ID_LINK_CLOSE).
    void OnChartClosing();
    // A chart visit ended (ID_TRAY_CHARTDONE): the started flag waits for the coordinator's end.
    void OnChartVisitDone();
    // Clears the flag once the coordinator's window is gone; false while it is still there.
    bool FinishWhenCoordinatorGone();
    // Exit: the chart dialog asked to close first, when it is open.
    void Exit();
    void CloseCoordinatorAndSelf();
    void InvalidateTaskbar(BOOL erase);

    HFONT m_font = nullptr;
    HDC m_menuImagesDC = nullptr;
    CString m_menuTexts[kTrayMenuTextCount];
    HBITMAP m_menuImages = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    CMenu m_menu;
    CMenu m_spareMenu;
    HICON m_icon = nullptr;
    HICON m_trayIcon = nullptr;
    HWND m_taskbar = nullptr;
    bool m_awaitingCoordinatorEnd = false;
};
