#include "ftp/client/CmdStateProbe.h"

CCmdStateProbe::CCmdStateProbe(UINT commandId, CWnd* target) : m_target(target) {
    m_nID = commandId;
}

CWnd* CCmdStateProbe::Target() const {
    return m_target != nullptr ? m_target : AfxGetMainWnd();
}

void CCmdStateProbe::RunUpdate() {
    if (CWnd* target = Target())
        target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
}

BOOL CCmdStateProbe::IsEnabled() {
    RunUpdate();
    return m_enabled;
}

int CCmdStateProbe::IsChecked() {
    RunUpdate();
    return m_check;
}

BOOL CCmdStateProbe::IsRadioSet() {
    RunUpdate();
    return m_enabled;
}

CString CCmdStateProbe::GetText() {
    RunUpdate();
    return m_text;
}

LRESULT CCmdStateProbe::Execute() {
    CWnd* target = Target();
    if (target == nullptr || target->GetSafeHwnd() == nullptr)
        return 0;
    return target->SendMessage(WM_COMMAND, LOWORD(m_nID), 0);
}
