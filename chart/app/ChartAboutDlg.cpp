/*
 * Shows a picture dialog that its button hides instead of closing, so the same window can be shown
 * again. OnInitDialog loads the bitmap that the destructor frees. While m_hOwnerWnd is set,
 * WindowProc passes activation on to that window, and OnHiddenOk chooses the window that comes
 * forward once the picture is gone.
 */
#include "chart/app/ChartAboutDlg.h"

#include "chart/app/ChartIds.h"

BEGIN_MESSAGE_MAP(CChartAboutDlg, CDialog)
ON_COMMAND(IDC_ABOUT_OK, OnHiddenOk)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CChartAboutDlg::CChartAboutDlg(CWnd* parent) : CDialog(IDD_CHART_ABOUT, parent) {}

CChartAboutDlg::~CChartAboutDlg() {
    if (m_picture)
        ::DeleteObject(m_picture);
}

void CChartAboutDlg::DoDataExchange(CDataExchange*) {}

BOOL CChartAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, 0);
    ::SHSipPreference(m_hWnd, SIP_FORCEDOWN);
    m_picture = ::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_ABOUT_PICTURE));
    SendDlgItemMessage(IDC_ABOUT_PICTURE, STM_SETIMAGE, IMAGE_BITMAP,
                       reinterpret_cast<LPARAM>(m_picture));
    return TRUE;
}

LRESULT CChartAboutDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Only WA_ACTIVE is passed on; activation by a click (WA_CLICKACTIVE) and deactivation take
    // the default path.
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_ACTIVE && m_hOwnerWnd) {
        ::SHFullScreen(m_hWnd, SHFS_HIDESIPBUTTON);
        ::SetForegroundWindow(m_hOwnerWnd);
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

HBRUSH CChartAboutDlg::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
    int id = window ? window->GetDlgCtrlID() : 0;
    if (kind == CTLCOLOR_STATIC && (id == IDC_ABOUT_TITLE || id == IDC_ABOUT_LINE)) {
        dc->SetBkColor(RGB(255, 255, 255));
        return static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    }
    return reinterpret_cast<HBRUSH>(Default());
}

void CChartAboutDlg::OnHiddenOk() {
    ShowWindow(SW_HIDE);
    SetWindowPos(&wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CWnd* owner = GetOwner();
    // m_hFrontWnd wins over the owner; with neither, the foreground is left alone.
    HWND front = m_hFrontWnd ? m_hFrontWnd : owner ? owner->GetSafeHwnd() : nullptr;
    if (front)
        ::SetForegroundWindow(front);
}
