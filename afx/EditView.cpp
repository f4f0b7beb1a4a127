#include "afx/EditView.h"

#include "afx/App.h"
#include "afx/MessageMap.h"

IMPLEMENT_DYNCREATE(CEditView, CView)

BEGIN_MESSAGE_MAP(CEditView, CView)
ON_WM_PAINT()
ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
ON_COMMAND(ID_EDIT_CUT, OnEditCut)
ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
END_MESSAGE_MAP()

CEditView::~CEditView() {
    m_edit.m_hWnd = nullptr;
}

BOOL CEditView::PreCreateWindow(CREATESTRUCT& cs) {
    cs.lpszClass = WC_EDIT;
    cs.style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | WS_VSCROLL;
    return TRUE;
}

// The edit class runs its own WM_CREATE, so the view joins its document here.
BOOL CEditView::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                       CWnd* parent, UINT id, CCreateContext* context) {
    if (!CView::Create(className, windowName, style, rect, parent, id, context))
        return FALSE;
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return TRUE;
}

CEdit& CEditView::GetEditCtrl() const {
    m_edit.m_hWnd = m_hWnd;
    return m_edit;
}

void CEditView::OnPaint() {
    Default();
}

void CEditView::OnEditCopy() {
    SendMessage(WM_COPY);
}

void CEditView::OnEditCut() {
    SendMessage(WM_CUT);
}

void CEditView::OnEditPaste() {
    SendMessage(WM_PASTE);
}

void CEditView::OnEditClear() {
    SendMessage(WM_CLEAR);
}

void CEditView::OnEditUndo() {
    SendMessage(EM_UNDO);
}

void CEditView::OnEditSelectAll() {
    SendMessage(EM_SETSEL, 0, -1);
}
