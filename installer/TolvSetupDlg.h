// The installer's main window: its picture, Install and Exit.
#pragma once

#include "afx/afx.h"
#include "installer/resources/Resource.h"

class CTolvSetupDlg : public CDialog {
public:
    explicit CTolvSetupDlg(CWnd* parent = nullptr);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnInstall();

    HICON m_hIcon = nullptr;

    DECLARE_MESSAGE_MAP()
};
