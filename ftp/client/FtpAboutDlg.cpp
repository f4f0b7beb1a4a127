/*
 * Runs the About dialog: once the base class has initialised it, ShowDialogPicture gets the
 * picture's id and the member bitmap.
 */
#include "ftp/client/FtpAboutDlg.h"

#include "ftp/client/DialogPicture.h"
#include "ftp/client/resources/AboutDialog.h"
#include "ftp/client/resources/FtpDialogs.h"

CFtpAboutDlg::CFtpAboutDlg(CWnd* parent) : CDialog(IDD_FTP_ABOUT, parent) {}

BOOL CFtpAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowDialogPicture(*this, IDB_ABOUT, m_picture);
    return TRUE;
}
