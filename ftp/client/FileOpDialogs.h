// The small dialogs of the file commands: New Folder, Chmod (the permission bits of one remote
// file) and Command (a raw command line for the server).
#pragma once

#include "ftp/client/InputPanelDialog.h"
#include "ftp/client/NameDlg.h"

class CNewFolderDlg : public CNameDlg {
public:
    explicit CNewFolderDlg(CWnd* parent = nullptr);
};

// The octal digits of a listing's permission text ("-rwxr-x---" gives "750"): for each of
// owner, group and others 4, 2 and 1 for each of its three characters that is not "-". Empty
// for a text of fewer than two characters.
CString OctalFromPermissions(const CString& permissions);

class CChmodDlg : public CInputPanelDialog {
public:
    explicit CChmodDlg(CWnd* parent = nullptr);

    // The listing's permission text of the file; the dialog opens with its bits.
    void SetPermissions(const CString& permissions) { m_permissions = permissions; }
    // Three octal digits, owner first; empty while a text too short to read is untouched.
    const CString& GetOctal() const { return m_octal; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCheck(UINT id);
    void OnDigitChange(UINT id);
    void OnSpin(UINT id, NMHDR* header, LRESULT* result);

private:
    // Each box holds one octal digit: anything else is cut back to its last digit that is one.
    void KeepOneDigit(int editId);
    // The octal text from the three boxes (an empty box counts as 0), then the check boxes
    // from it.
    void ReadDigits();
    void ShowChecks();

    CString m_permissions;
    CString m_octal;
    BOOL m_updating = FALSE;
    CBitmap m_picture;

    DECLARE_MESSAGE_MAP()
};

class CCommandDlg : public CInputPanelDialog {
public:
    explicit CCommandDlg(CWnd* parent = nullptr);

    const CString& GetCommand() const { return m_command; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;

private:
    CString m_command;
    CBitmap m_picture;
};
