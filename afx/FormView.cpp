#include "afx/FormView.h"

#include "afx/App.h"
#include "afx/Dialog.h"
#include "afx/MessageMap.h"

IMPLEMENT_DYNAMIC(CFormView, CView)

BEGIN_MESSAGE_MAP(CFormView, CView)
ON_WM_PAINT()
END_MESSAGE_MAP()

CFormView::CFormView(UINT templateId) : m_lpszTemplateName(MAKEINTRESOURCEW(templateId)) {}

CFormView::CFormView(LPCTSTR templateName) : m_lpszTemplateName(templateName) {}

BOOL CFormView::Create(LPCTSTR, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                       UINT id, CCreateContext* context) {
    const CDialogTemplate* found = AfxFindDialogTemplate(nullptr, m_lpszTemplateName);
    if (!found || !parent || m_hWnd)
        return FALSE;
    CDialogTemplate form = *found;
    form.style = (style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU)) | WS_CHILD | DS_CONTROL;
    form.exStyle = 0;
    form.caption = windowName ? windowName : u"";
    HWND window = afx::CreateFrameworkDialog(this, &form, parent->m_hWnd);
    if (!window)
        return FALSE;
    SetDlgCtrlID(static_cast<int>(id));
    ::SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left,
                   rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return TRUE;
}

void CFormView::OnInitialUpdate() {
    UpdateData(FALSE);
}

// The dialog's own painting (its background) stands: the controls draw themselves.
void CFormView::OnPaint() {
    Default();
}

// The dialog's keyboard interface would take every key, so the frame's accelerators come first.
BOOL CFormView::PreTranslateMessage(MSG* msg) {
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST || !m_hWnd)
        return FALSE;
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->PreTranslateMessage(msg))
        return TRUE;
    return ::IsDialogMessageW(m_hWnd, msg);
}
