#include "ftp/client/FileOpDialogs.h"

#include "ftp/client/DialogPicture.h"
#include "ftp/client/resources/FtpDialogs.h"
#include "platform/commctrl/CommonControls.h"

namespace {

int EditOf(int group) {
    return IDC_CHMOD_OWNER_EDIT + group * 2;
}

} // namespace

// ---- New Folder ----

CNewFolderDlg::CNewFolderDlg(CWnd* parent) : CNameDlg(IDD_NEW_FOLDER, IDC_FOLDER_NAME, parent) {}

// ---- Chmod ----

CString OctalFromPermissions(const CString& permissions) {
    if (permissions.GetLength() < 2)
        return CString();
    CString octal;
    for (int group = 0; group < 3; ++group) {
        int digit = 0;
        for (int bit = 0; bit < 3; ++bit) {
            const int at = 1 + group * 3 + bit;
            if (at < permissions.GetLength() && permissions[at] != u'-')
                digit += 4 >> bit;
        }
        octal += static_cast<WCHAR>(u'0' + digit);
    }
    return octal;
}

BEGIN_MESSAGE_MAP(CChmodDlg, CDialog)
ON_CONTROL_RANGE(BN_CLICKED, IDC_CHMOD_FIRST_CHECK, IDC_CHMOD_FIRST_CHECK + 8, OnCheck)
ON_CONTROL_RANGE(EN_CHANGE, IDC_CHMOD_OWNER_EDIT, IDC_CHMOD_OWNER_EDIT + 4, OnDigitChange)
ON_NOTIFY_RANGE(UDN_DELTAPOS, IDC_CHMOD_OWNER_SPIN, IDC_CHMOD_OWNER_SPIN + 4, OnSpin)
END_MESSAGE_MAP()

CChmodDlg::CChmodDlg(CWnd* parent) : CInputPanelDialog(IDD_CHMOD, parent, FALSE) {}

BOOL CChmodDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowDialogPicture(*this, IDB_CHMOD, m_picture);
    m_octal = OctalFromPermissions(m_permissions);
    if (m_octal.IsEmpty())
        return TRUE;
    m_updating = TRUE;
    for (int group = 0; group < 3; ++group)
        SetDlgItemText(EditOf(group), CString(m_octal[group]));
    m_updating = FALSE;
    ShowChecks();
    return TRUE;
}

void CChmodDlg::ShowChecks() {
    for (int group = 0; group < 3; ++group) {
        const int digit = m_octal[group] - u'0';
        for (int bit = 0; bit < 3; ++bit)
            CheckDlgButton(IDC_CHMOD_FIRST_CHECK + group * 3 + bit,
                           (digit & (4 >> bit)) ? BST_CHECKED : BST_UNCHECKED);
    }
}

void CChmodDlg::OnCheck(UINT id) {
    const int group = static_cast<int>(id - IDC_CHMOD_FIRST_CHECK) / 3;
    int digit = 0;
    for (int bit = 0; bit < 3; ++bit) {
        if (IsDlgButtonChecked(IDC_CHMOD_FIRST_CHECK + group * 3 + bit) == BST_CHECKED)
            digit += 4 >> bit;
    }
    SetDlgItemText(EditOf(group), CString(static_cast<WCHAR>(u'0' + digit)));
}

void CChmodDlg::KeepOneDigit(int editId) {
    CString text;
    GetDlgItemText(editId, text);
    if (text.IsEmpty() || (text.GetLength() == 1 && text[0] >= u'0' && text[0] <= u'7'))
        return;
    CString digit;
    for (int i = text.GetLength() - 1; i >= 0 && digit.IsEmpty(); --i) {
        if (text[i] >= u'0' && text[i] <= u'7')
            digit = CString(text[i]);
    }
    SetDlgItemText(editId, digit);
}

void CChmodDlg::ReadDigits() {
    CString octal;
    for (int group = 0; group < 3; ++group) {
        CString text;
        GetDlgItemText(EditOf(group), text);
        octal += text.IsEmpty() ? CString(u"0") : text;
    }
    m_octal = octal;
    ShowChecks();
}

void CChmodDlg::OnDigitChange(UINT id) {
    if (m_updating)
        return;
    m_updating = TRUE;
    KeepOneDigit(static_cast<int>(id));
    m_updating = FALSE;
    ReadDigits();
}

void CChmodDlg::OnSpin(UINT id, NMHDR* header, LRESULT* result) {
    const auto* change = reinterpret_cast<NMUPDOWN*>(header);
    const int editId = static_cast<int>(id) - 1;
    CString text;
    GetDlgItemText(editId, text);
    const int value = text.IsEmpty() ? 0 : text[0] - u'0';
    const int next = ((value - change->iDelta) % 8 + 8) % 8;
    SetDlgItemText(editId, CString(static_cast<WCHAR>(u'0' + next)));
    *result = 1; // the spin's own position stays: the box holds the digit
}

void CChmodDlg::OnOK() {
    EndDialog(IDOK);
}

// ---- Command ----

CCommandDlg::CCommandDlg(CWnd* parent) : CInputPanelDialog(IDD_COMMAND, parent, FALSE) {}

BOOL CCommandDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowDialogPicture(*this, IDB_COMMAND, m_picture);
    return TRUE;
}

void CCommandDlg::DoDataExchange(CDataExchange* exchange) {
    DDX_Text(exchange, IDC_COMMAND_TEXT, m_command);
}
