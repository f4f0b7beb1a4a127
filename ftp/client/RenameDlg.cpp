#include "ftp/client/RenameDlg.h"

#include "ftp/client/resources/RenameDialog.h"
#include "platform/shell/Shell.h"

CRenameDlg::CRenameDlg(CWnd* parent) : CInputPanelDialog(IDD_RENAME, parent, TRUE) {
    InitModalIndirect(&RenameDialogTemplate(), parent);
}

BOOL CRenameDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The dialog's own OK button confirms it; the title bar's is hidden.
    SHDoneButton(GetSafeHwnd(), SHDB_HIDE);
    return TRUE;
}

void CRenameDlg::DoDataExchange(CDataExchange* exchange) {
    DDX_Text(exchange, IDC_RENAME_NAME, m_name);
}
