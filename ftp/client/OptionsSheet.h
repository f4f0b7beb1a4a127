// The option sheet "Settings" with its pages General, Connection and Transfer. Each page loads
// its controls from the settings when it is first shown and writes them back when the sheet
// closes with OK; pages never shown write nothing.
#pragma once

#include "afx/afx.h"

class CGeneralPage : public CPropertyPage {
public:
    CGeneralPage();

    CString m_remoteFolder;
    CString m_localFolder;
    BOOL m_startAddressBook = FALSE;
    BOOL m_systemIcons = FALSE;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnRemoteKillFocus();
    void OnLocalKillFocus();

    DECLARE_MESSAGE_MAP()
};

class CConnectionPage : public CPropertyPage {
public:
    CConnectionPage();

    BOOL m_useProxy = FALSE;
    int m_entry = -1;
    BOOL m_dial = FALSE;
    BOOL m_hangUp = FALSE;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnUseProxy();
    void OnDial();
    void OnHangUp();
    void OnEntryChange();
    void OnAdvanced();

private:
    void ApplyProxy();
    void ApplyDial();

    CComboBox m_entries;

    DECLARE_MESSAGE_MAP()
};

class CModePage : public CPropertyPage {
public:
    CModePage();

    BOOL m_binary = FALSE;
    // No control shows these two: they are written as they are.
    BOOL m_resume = FALSE;
    int m_historyColor = 0;
    BOOL m_links = FALSE;
    BOOL m_skipAllo = FALSE;
    BOOL m_passive = FALSE;
    int m_mode = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

class COptionsSheet : public CPropertySheet {
public:
    explicit COptionsSheet(CWnd* parent = nullptr);

    CGeneralPage m_general;
    CConnectionPage m_connection;
    CModePage m_mode;
};
