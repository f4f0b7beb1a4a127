// CEditView: a view that is a multi-line edit control. The framework's edit commands (copy,
// cut, paste, clear, undo, select all) act on its text.
#pragma once

#include "afx/Controls.h"
#include "afx/Frame.h"

class CEditView : public CView {
    DECLARE_DYNCREATE(CEditView)
public:
    CEditView() = default;
    ~CEditView() override;

    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, CCreateContext* context = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The view's own window as an edit control.
    CEdit& GetEditCtrl() const;
    void OnDraw(CDC*) override {}

protected:
    void OnPaint();
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditClear();
    void OnEditUndo();
    void OnEditSelectAll();
    DECLARE_MESSAGE_MAP()

private:
    mutable CEdit m_edit; // borrows the view's window; owns nothing
};
