// A dialog that asks for one name in one edit box, confirmed with its own OK button (the title
// bar's is hidden): the base of the New Folder and Rename dialogs.
#pragma once

#include "ftp/client/InputPanelDialog.h"

class CNameDlg : public CInputPanelDialog {
public:
    CNameDlg(UINT templateId, int editId, CWnd* parent)
        : CInputPanelDialog(templateId, parent, TRUE), m_editId(editId) {}

    // The name shown at the start; after OK, the name entered.
    void SetName(const CString& name) { m_name = name; }
    const CString& GetName() const { return m_name; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

private:
    int m_editId;
    CString m_name;
};
