// CFormView: a view made from a dialog template, its controls laid out as the template says.
// Made without a creation context it belongs to no document until one adds it.
#pragma once

#include "afx/Frame.h"

class CFormView : public CView {
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT templateId);
    explicit CFormView(LPCTSTR templateName);

    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, CCreateContext* context = nullptr) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}
    BOOL PreTranslateMessage(MSG* msg) override;

    LPCTSTR m_lpszTemplateName = nullptr;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};
