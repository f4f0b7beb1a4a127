// The name prompt: a name to rename to, or a new name for a transfer whose target exists.
#pragma once

#include "ftp/client/InputPanelDialog.h"

class CRenameDlg : public CInputPanelDialog {
public:
    explicit CRenameDlg(CWnd* parent = nullptr);

    void SetName(const CString& name) { m_name = name; }
    const CString& GetName() const { return m_name; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

private:
    CString m_name;
};
