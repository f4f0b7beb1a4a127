/*
 * Watches the notifications of child controls, raises or lowers the input panel for edit boxes,
 * and passes every command on to CDialog.
 */
#include "ftp/client/InputPanelDialog.h"

#include "ftp/engine/DeviceFiles.h"
#include "platform/shell/Shell.h"

namespace {

BOOL IsEditBox(HWND control) {
    if (control == nullptr)
        return FALSE;
    WCHAR className[16] = {};
    GetClassNameW(control, className, 16);
    return CString(className).CompareNoCase(u"Edit") == 0;
}

} // namespace

BOOL CInputPanelDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // lParam is the control's window; menu and accelerator commands carry null here, which
    // IsEditBox answers with FALSE.
    if (IsEditBox(reinterpret_cast<HWND>(lParam))) {
        if (HIWORD(wParam) == EN_SETFOCUS)
            ShowInputPanel(GetSafeHwnd(), m_wordCompletion);
        else if (HIWORD(wParam) == EN_KILLFOCUS)
            SHSipPreference(GetSafeHwnd(), SIP_DOWN);
    }
    return CDialog::OnCommand(wParam, lParam);
}
