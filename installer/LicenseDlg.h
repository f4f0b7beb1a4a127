// The licence agreement: Accept goes on with the installation, Decline ends it.
#pragma once

#include "afx/afx.h"
#include "installer/resources/Resource.h"

class CLicenseDlg : public CDialog {
public:
    explicit CLicenseDlg(CWnd* parent = nullptr) : CDialog(IDD_LICENSE, parent) {}

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()
};
