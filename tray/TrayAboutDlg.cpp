#include "tray/TrayAboutDlg.h"

#include "tray/TrayIds.h"

BEGIN_MESSAGE_MAP(CTrayAboutDlg, CDialog)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CTrayAboutDlg::CTrayAboutDlg(CWnd* parent) : CDialog(IDD_TRAY_ABOUT, parent) {}

CTrayAboutDlg::~CTrayAboutDlg() {
    if (m_picture)
        ::DeleteObject(m_picture);
}

void CTrayAboutDlg::DoDataExchange(CDataExchange*) {}

BOOL CTrayAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The picture control of the template shows bitmap 134.
    m_picture = ::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_TRAY_ABOUT_PICTURE));
    SendDlgItemMessage(IDC_TRAY_ABOUT_PICTURE, STM_SETIMAGE, IMAGE_BITMAP,
                       reinterpret_cast<LPARAM>(m_picture));
    return TRUE;
}

void CTrayAboutDlg::OnLButtonDown(UINT, CPoint) {}
