// The launcher's About box: its picture and an "Accept" button.
#pragma once

#include "afx/afx.h"

class CTrayAboutDlg : public CDialog {
public:
    explicit CTrayAboutDlg(CWnd* parent = nullptr);
    ~CTrayAboutDlg() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    HBITMAP m_picture = nullptr;
};
