#include "ftp/client/InputPanelDialog.h"

#include "ftp/client/DeviceFiles.h"
#include "platform/shell/Shell.h"

BOOL FollowEditFocus(HWND window, WPARAM wParam, LPARAM lParam, BOOL wordCompletion) {
    HWND control = reinterpret_cast<HWND>(lParam);
    if (control == nullptr)
        return FALSE;
    WCHAR className[16] = {};
    GetClassNameW(control, className, 16);
    if (CString(className).CompareNoCase(u"Edit") != 0)
        return FALSE;
    if (HIWORD(wParam) == EN_SETFOCUS) {
        ShowInputPanel(window, wordCompletion);
        return TRUE;
    }
    if (HIWORD(wParam) == EN_KILLFOCUS) {
        SHSipPreference(window, SIP_DOWN);
        return TRUE;
    }
    return FALSE;
}

BOOL CInputPanelDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    FollowEditFocus(GetSafeHwnd(), wParam, lParam, m_wordCompletion);
    return CDialog::OnCommand(wParam, lParam);
}
