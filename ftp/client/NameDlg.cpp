/*
 * Fills one edit box from m_name on opening and reads it back on OK.
 */
#include "ftp/client/NameDlg.h"

#include "platform/shell/Shell.h"

BOOL CNameDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SHDoneButton(GetSafeHwnd(), SHDB_HIDE);
    return TRUE;
}

void CNameDlg::DoDataExchange(CDataExchange* exchange) {
    DDX_Text(exchange, m_editId, m_name);
}
