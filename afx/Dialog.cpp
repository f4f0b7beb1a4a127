// Dialogs: creation from a template with the window taken over by its CDialog from its first
// message, the modal run, and the standard buttons.
#include "afx/Dialog.h"

#include "afx/App.h"
#include "afx/CommandBar.h"
#include "afx/FrameworkState.h"
#include "afx/MessageMap.h"

#include <utility>

namespace afx {
bool PreTranslateChain(MSG* msg);
} // namespace afx

namespace afx {

// The dialog procedure of every framework dialog. Its only work is to hand the dialog window
// to the CDialog that is making it; from then on the window's messages run through the
// CDialog's maps, and this procedure declines them.
INT_PTR CALLBACK FrameworkDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (CWnd::FromHandlePermanent(dialog))
        return FALSE;
    auto& state = afx::CurrentThreadState();
    CWnd* wnd = state.wndInit;
    if (!wnd)
        return FALSE;
    state.wndInit = nullptr;
    wnd->SubclassWindow(dialog);
    if (message != WM_CREATE)
        return FALSE;
    LRESULT created = afx::CallWndProc(wnd, dialog, message, wParam, lParam);
    ::SetWindowLongW(dialog, DWL_MSGRESULT, created);
    return TRUE;
}

HWND CreateFrameworkDialog(CWnd* wnd, const CDialogTemplate* dialogTemplate, HWND parent) {
    auto& state = afx::CurrentThreadState();
    CWnd* outer = std::exchange(state.wndInit, wnd);
    HWND dialog = ::CreateDialogIndirectParamW(AfxGetResourceHandle(), dialogTemplate, parent,
                                               FrameworkDialogProc, 0);
    state.wndInit = outer;
    if (dialog && !wnd->m_hWnd)
        wnd->SubclassWindow(dialog);
    return dialog;
}

} // namespace afx

using afx::FrameworkDialogProc;

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {
    m_nIDHelp = templateId;
}

CDialog::CDialog(LPCTSTR templateName, CWnd* parent)
    : m_lpszTemplateName(templateName), m_pParentWnd(parent) {}

CDialog::~CDialog() {
    delete m_emptyBar;
}

const CDialogTemplate* CDialog::FindTemplate() const {
    if (m_lpDialogTemplate)
        return m_lpDialogTemplate;
    LPCWSTR name = m_lpszTemplateName ? m_lpszTemplateName : MAKEINTRESOURCEW(m_nIDTemplate);
    if (const CDialogTemplate* found = hh::FindDialogTemplate(AfxGetResourceHandle(), name))
        return found;
    return hh::FindDialogTemplate(AfxGetInstanceHandle(), name);
}

const CDialogTemplate* AfxFindDialogTemplate(HINSTANCE instance, LPCWSTR name) {
    return hh::FindDialogTemplate(instance ? instance : AfxGetResourceHandle(), name);
}

BOOL CDialog::CreateFromTemplate(const CDialogTemplate* dialogTemplate, CWnd* parent) {
    if (!dialogTemplate || m_hWnd)
        return FALSE;
    if (parent)
        m_pParentWnd = parent;
    HWND parentWindow = SafeHwnd(m_pParentWnd);
    if (!parentWindow && !(dialogTemplate->style & (WS_CHILD | DS_CONTROL)))
        CWnd::GetSafeOwner(nullptr, &parentWindow);
    return afx::CreateFrameworkDialog(this, dialogTemplate, parentWindow) != nullptr;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_nIDTemplate = templateId;
    m_lpszTemplateName = nullptr;
    m_bModal = false;
    return CreateFromTemplate(FindTemplate(), parent);
}

BOOL CDialog::Create(LPCTSTR templateName, CWnd* parent) {
    m_lpszTemplateName = templateName;
    m_bModal = false;
    return CreateFromTemplate(FindTemplate(), parent);
}

BOOL CDialog::CreateIndirect(const CDialogTemplate* dialogTemplate, CWnd* parent) {
    m_bModal = false;
    return CreateFromTemplate(dialogTemplate, parent);
}

BOOL CDialog::InitModalIndirect(const CDialogTemplate* dialogTemplate, CWnd* parent) {
    m_lpDialogTemplate = dialogTemplate;
    if (parent)
        m_pParentWnd = parent;
    return dialogTemplate != nullptr;
}

INT_PTR CDialog::DoModal() {
    const CDialogTemplate* found = FindTemplate();
    if (!found || m_hWnd)
        return -1;
    // The modal loop shows the dialog once it is initialised.
    CDialogTemplate modal = *found;
    modal.style &= ~WS_VISIBLE;
    HWND owner = nullptr;
    CWnd::GetSafeOwner(m_pParentWnd, &owner);
    m_bModal = true;
    auto& state = afx::CurrentThreadState();
    CWnd* outer = std::exchange(state.wndInit, this);
    HWND dialog =
        ::CreateDialogIndirectParamW(AfxGetResourceHandle(), &modal, owner, FrameworkDialogProc, 0);
    state.wndInit = outer;
    if (!dialog) {
        m_bModal = false;
        return -1;
    }
    INT_PTR result = hh::RunModalDialog(
        dialog, owner, [dialog] { ::SendMessageW(dialog, WM_KICKIDLE, 0, 0); },
        [](MSG& msg) { return afx::PreTranslateChain(&msg); });
    m_bModal = false;
    if (::IsWindow(dialog))
        ::DestroyWindow(dialog);
    return result;
}

void CDialog::EndDialog(int result) {
    if (m_hWnd)
        ::EndDialog(m_hWnd, result);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    if (!(GetStyle() & WS_CHILD)) {
        if (!m_emptyBar)
            m_emptyBar = new CCeCommandBar;
        if (!m_emptyBar->m_hWnd && m_emptyBar->Create(this))
            m_pWndEmptyCB = m_emptyBar;
    }
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::GotoDlgCtrl(CWnd* control) {
    if (control)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
}

void CDialog::NextDlgCtrl() const {
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const {
    SendMessage(WM_NEXTDLGCTL, 1, 0);
}

void CDialog::SetDefID(UINT id) {
    SendMessage(DM_SETDEFID, id);
}

DWORD CDialog::GetDefID() const {
    return static_cast<DWORD>(SendMessage(DM_GETDEFID));
}

void CDialog::MapDialogRect(LPRECT rect) const {
    ::MapDialogRect(m_hWnd, rect);
}

// Keys of a modeless dialog get the dialog's keyboard interface; a modal dialog's loop does
// that itself.
BOOL CDialog::PreTranslateMessage(MSG* msg) {
    if (m_bModal || !m_hWnd)
        return FALSE;
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return FALSE;
    return ::IsDialogMessageW(m_hWnd, msg);
}

// Commands that the dialog does not handle go on to the application.
BOOL CDialog::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    if (CWnd::OnCmdMsg(id, code, extra, info))
        return TRUE;
    if ((code != CN_COMMAND && code != CN_UPDATE_COMMAND_UI) || id == 0 || id >= 0xF000)
        return FALSE;
    CWinApp* app = AfxGetApp();
    return app ? app->OnCmdMsg(id, code, extra, info) : FALSE;
}
