// The Mirror dialog, which chooses the saved site whose remote folder is copied periodically,
// and the Advanced Network Settings dialog with the bandwidth limit. Both store their values in
// the settings and save them when closed with OK.
#pragma once

#include "ftp/engine/ConnectRequest.h"

#include "afx/afx.h"

// The folder text made canonical with the separator, when the device accepts it as a path;
// otherwise the previous folder.
CString CheckedFolder(const CString& text, WCHAR separator, const CString& previous);

class CMirrorDlg : public CDialog {
public:
    explicit CMirrorDlg(CWnd* parent = nullptr);

    // The chosen site's position in theAddrBook, -1 for none.
    int m_site = -1;
    // The chosen site's login; its remote folder is the mirror folder.
    CConnectRequest m_request;
    int m_minutes = 0;
    int m_mode = 3;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSiteChange();
    void OnFolderKillFocus();
    void OnTimerKillFocus();
    void OnMode(UINT id);

private:
    void EnableSiteControls(BOOL enable);

    CComboBox m_sites;
    CBitmap m_picture;

    DECLARE_MESSAGE_MAP()
};

class CAdvancedNetworkDlg : public CDialog {
public:
    explicit CAdvancedNetworkDlg(CWnd* parent = nullptr);

    BOOL m_throttle = FALSE;
    int m_rate = 1;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* exchange) override;
    void OnThrottle();
    void OnRateChange();
    void OnSpin(NMHDR* header, LRESULT* result);

private:
    void EnableRate();
    BOOL m_clamping = FALSE;

    DECLARE_MESSAGE_MAP()
};
