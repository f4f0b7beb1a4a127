// The dialogs that start a connection: Open, in which the user types a site, and Address Book,
// which lists the saved sites, connects to one or deletes one.
#pragma once

#include "ftp/client/InputPanelDialog.h"
#include "ftp/engine/AddrBook.h"
#include "ftp/engine/ConnectRequest.h"

class COpenDlg : public CInputPanelDialog {
public:
    explicit COpenDlg(CWnd* parent = nullptr);

    CString m_address;
    CString m_port;
    CString m_userName;
    CString m_password;
    CString m_account;
    CString m_folder;
    // Kept in the dialog; nothing saves the site yet.
    BOOL m_save = FALSE;
    BOOL m_anonymous = TRUE;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnAnonymous();
    void OnSave();
    void OnAddressChange();

private:
    void ApplyAnonymous();

    DECLARE_MESSAGE_MAP()
};

// The request the Open dialog's texts give: an anonymous login sends "anonymous" and the
// DefaultPassword setting, without an account.
CConnectRequest MakeOpenRequest(const COpenDlg& dialog);

// The login of a saved site: address, port, folder, and the user, password and account, or the
// anonymous login. A key the site lacks leaves its field as it was.
void TakeSiteLogin(const CSite& site, CConnectRequest& request);

class CAddressBookDlg : public CDialog {
public:
    explicit CAddressBookDlg(CWnd* parent = nullptr);

    // Filled by Connect; m_chosen tells whether a site was chosen.
    CConnectRequest m_request;
    BOOL m_chosen = FALSE;

protected:
    BOOL OnInitDialog() override;
    void OnConnect();
    void OnDelete();
    void OnTreeDoubleTap(NMHDR* header, LRESULT* result);

private:
    void FillTree();
    // The position in theAddrBook of the selected site, or -1.
    int SelectedSite() const;

    CTreeCtrl m_tree;
    CImageList m_images;

    DECLARE_MESSAGE_MAP()
};
