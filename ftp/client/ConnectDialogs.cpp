#include "ftp/client/ConnectDialogs.h"

#include "ftp/client/resources/FtpDialogs.h"
#include "ftp/engine/FtpMessageBox.h"
#include "ftp/engine/PropertyMap.h"
#include "ftp/engine/Settings.h"
#include "platform/shell/Shell.h"

// ---- Open ----

BEGIN_MESSAGE_MAP(COpenDlg, CDialog)
ON_BN_CLICKED(IDC_OPEN_ANONYMOUS, OnAnonymous)
ON_BN_CLICKED(IDC_OPEN_SAVE, OnSave)
ON_EN_CHANGE(IDC_OPEN_ADDRESS, OnAddressChange)
END_MESSAGE_MAP()

COpenDlg::COpenDlg(CWnd* parent) : CInputPanelDialog(IDD_OPEN, parent, TRUE) {}

BOOL COpenDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SHDoneButton(GetSafeHwnd(), SHDB_HIDE);
    SetDlgItemText(IDC_OPEN_PORT, u"21");
    SetDlgItemText(IDC_OPEN_DIRECTORY, GetSetting(u"DirectoryRemote"));
    m_anonymous = TRUE;
    m_save = FALSE;
    CheckDlgButton(IDC_OPEN_SAVE, BST_UNCHECKED);
    ApplyAnonymous();
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    return TRUE;
}

void COpenDlg::ApplyAnonymous() {
    CheckDlgButton(IDC_OPEN_ANONYMOUS, m_anonymous ? BST_CHECKED : BST_UNCHECKED);
    for (int id : {IDC_OPEN_NAME, IDC_OPEN_PASSWORD, IDC_OPEN_ACCOUNT})
        GetDlgItem(id)->SendMessage(EM_SETREADONLY, static_cast<WPARAM>(m_anonymous));
}

void COpenDlg::OnAnonymous() {
    m_anonymous = !m_anonymous;
    ApplyAnonymous();
}

void COpenDlg::OnSave() {
    m_save = !m_save;
    CheckDlgButton(IDC_OPEN_SAVE, m_save ? BST_CHECKED : BST_UNCHECKED);
}

void COpenDlg::OnAddressChange() {
    GetDlgItem(IDOK)->EnableWindow(GetDlgItem(IDC_OPEN_ADDRESS)->GetWindowTextLength() > 0);
}

void COpenDlg::OnOK() {
    GetDlgItemText(IDC_OPEN_ADDRESS, m_address);
    GetDlgItemText(IDC_OPEN_PORT, m_port);
    GetDlgItemText(IDC_OPEN_NAME, m_userName);
    GetDlgItemText(IDC_OPEN_PASSWORD, m_password);
    GetDlgItemText(IDC_OPEN_ACCOUNT, m_account);
    GetDlgItemText(IDC_OPEN_DIRECTORY, m_folder);
    EndDialog(IDOK);
}

CConnectRequest MakeOpenRequest(const COpenDlg& dialog) {
    CConnectRequest request;
    request.m_address = dialog.m_address;
    request.m_port = dialog.m_port;
    request.m_userName = dialog.m_userName;
    request.m_password = dialog.m_password;
    request.m_account = dialog.m_account;
    request.m_remoteFolder = dialog.m_folder;
    if (dialog.m_anonymous) {
        request.m_userName = u"anonymous";
        request.m_password = GetSetting(u"DefaultPassword");
        request.m_account.Empty();
    }
    return request;
}

void TakeSiteLogin(const CSite& site, CConnectRequest& request) {
    site.GetString(u"Address", request.m_address);
    site.GetString(u"Port", request.m_port);
    CString anonymous;
    site.GetString(u"UseAnonLogin", anonymous);
    if (anonymous == u"true") {
        request.m_userName = u"anonymous";
        request.m_password = GetSetting(u"DefaultPassword");
        request.m_account.Empty();
    } else {
        site.GetString(u"Username", request.m_userName);
        site.GetString(u"Password", request.m_password);
        site.GetString(u"Account", request.m_account);
    }
    site.GetString(u"Directory", request.m_remoteFolder);
}

// ---- Address Book ----

BEGIN_MESSAGE_MAP(CAddressBookDlg, CDialog)
ON_BN_CLICKED(IDOK, OnConnect)
ON_BN_CLICKED(IDC_DELETE_SITE, OnDelete)
ON_NOTIFY(NM_DBLCLK, IDC_SITE_TREE, OnTreeDoubleTap)
END_MESSAGE_MAP()

CAddressBookDlg::CAddressBookDlg(CWnd* parent) : CDialog(IDD_ADDRESS_BOOK, parent) {}

BOOL CAddressBookDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SHDoneButton(GetSafeHwnd(), SHDB_HIDE);
    m_tree.SubclassDlgItem(IDC_SITE_TREE, this);
    m_images.Create(IDB_SITE_STATES, 16, 1, RGB(0, 0, 255));
    m_images.SetBkColor(GetSysColor(COLOR_WINDOW));
    m_tree.SetImageList(&m_images, TVSIL_STATE);
    FillTree();
    return TRUE;
}

void CAddressBookDlg::FillTree() {
    m_tree.DeleteAllItems();
    for (INT_PTR i = 0; i < theAddrBook.GetSize(); ++i) {
        const CSite& site = theAddrBook[i];
        CString text;
        site.GetString(u"Name", text);
        if (text.IsEmpty())
            site.GetString(u"Address", text);
        m_tree.InsertItem(TVIF_TEXT | TVIF_STATE | TVIF_PARAM, text, 0, 0, INDEXTOSTATEIMAGEMASK(1),
                          TVIS_STATEIMAGEMASK, static_cast<LPARAM>(i), TVI_ROOT, TVI_LAST);
    }
}

int CAddressBookDlg::SelectedSite() const {
    HTREEITEM item = m_tree.GetSelectedItem();
    if (item == nullptr)
        return -1;
    const INT_PTR position = static_cast<INT_PTR>(m_tree.GetItemData(item));
    return position < theAddrBook.GetSize() ? static_cast<int>(position) : -1;
}

void CAddressBookDlg::OnConnect() {
    // Without a chosen site there is nothing to connect to: the dialog stays.
    const int position = SelectedSite();
    if (position < 0)
        return;
    m_request = CConnectRequest();
    TakeSiteLogin(theAddrBook[position], m_request);
    m_chosen = TRUE;
    EndDialog(IDOK);
}

void CAddressBookDlg::OnTreeDoubleTap(NMHDR*, LRESULT* result) {
    *result = 0;
    OnConnect();
}

void CAddressBookDlg::OnDelete() {
    const int position = SelectedSite();
    if (position < 0)
        return;
    // The mirror names its site by position: the deleted one is forgotten, those behind it
    // move forward with their sites.
    const int mirrorSite = GetSettingInt(u"MirrorSite");
    if (mirrorSite == position)
        SetSettingInt(u"MirrorSite", -1);
    else if (mirrorSite > position)
        SetSettingInt(u"MirrorSite", mirrorSite - 1);
    if (mirrorSite >= position)
        SaveSettings();
    theAddrBook.RemoveAt(position);
    if (!SaveAddrBook(kAddrBookPath, theAddrBook))
        FtpMessageBox(u"The address book could not be saved.", MB_OK | MB_ICONEXCLAMATION);
    FillTree();
}
