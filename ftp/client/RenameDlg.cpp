#include "ftp/client/RenameDlg.h"

#include "ftp/client/resources/RenameDialog.h"

CRenameDlg::CRenameDlg(CWnd* parent) : CNameDlg(IDD_RENAME, IDC_RENAME_NAME, parent) {
    InitModalIndirect(&RenameDialogTemplate(), parent);
}
