// The About box of Tools/About TolvFTP...
#pragma once

#include "afx/afx.h"

class CFtpAboutDlg : public CDialog {
public:
    explicit CFtpAboutDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;

private:
    CBitmap m_picture;
};
