// The about picture. The coordinator keeps it as a cover: a chart visit shows it over the
// screen while it drives the spreadsheet's windows, so that they do not flash by.
#pragma once

#include "afx/afx.h"

class CChartAboutDlg : public CDialog {
public:
    explicit CChartAboutDlg(CWnd* parent = nullptr);
    ~CChartAboutDlg() override;

    // Brought to the front when the dialog is dismissed with its (hidden) button.
    HWND m_hFrontWnd = nullptr;
    // The spreadsheet's main window while a chart dialog runs: the cover then hands its
    // activation on to it.
    HWND m_hOwnerWnd = nullptr;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    void OnHiddenOk();
    // The two text lines stand on the picture's white panel.
    HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
    HBITMAP m_picture = nullptr;
    DECLARE_MESSAGE_MAP()
};
