/*
 * Fills the licence dialog's text box with the built agreement when the dialog opens.
 */
#include "installer/LicenseDlg.h"

#include "installer/LicenseText.h"

BEGIN_MESSAGE_MAP(CLicenseDlg, CDialog)
END_MESSAGE_MAP()

void CLicenseDlg::DoDataExchange(CDataExchange*) {}

BOOL CLicenseDlg::OnInitDialog() {
    BOOL result = CDialog::OnInitDialog();
    if (!result)
        return result;
    // The text must be set after the base class's OnInitDialog, and only if that succeeded.
    SetDlgItemText(IDC_LICENSE_TEXT, BuildLicenseText().c_str());
    return TRUE;
}
