// CDialog: a dialog window made from a template of the program's resources, modal (DoModal,
// with the owner disabled until EndDialog) or modeless (Create).
#pragma once

#include "afx/DataExchange.h"
#include "afx/DialogTemplate.h"
#include "afx/Wnd.h"

class CCeCommandBar;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(LPCTSTR templateName, CWnd* parent = nullptr);
    ~CDialog() override;

    // Modeless.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL Create(LPCTSTR templateName, CWnd* parent = nullptr);
    BOOL CreateIndirect(const CDialogTemplate* dialogTemplate, CWnd* parent = nullptr);
    // Modal: runs until EndDialog and returns its result, -1 when the dialog could not be made.
    BOOL InitModalIndirect(const CDialogTemplate* dialogTemplate, CWnd* parent = nullptr);
    virtual INT_PTR DoModal();
    void EndDialog(int result);

    // Returning TRUE lets the framework give the focus to the first tab stop; a dialog that
    // set the focus itself returns FALSE.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    void GotoDlgCtrl(CWnd* control);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void SetDefID(UINT id);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT rect) const;

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;

    UINT m_nIDHelp = 0;
    LPCTSTR m_lpszTemplateName = nullptr;
    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;
    const CDialogTemplate* m_lpDialogTemplate = nullptr;
    // The empty command bar that a top-level dialog gets before OnInitDialog, as the shell's
    // menu area of the dialog; a dialog that wants none destroys its window.
    CCeCommandBar* m_pWndEmptyCB = nullptr;

protected:
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    const CDialogTemplate* FindTemplate() const;
    BOOL CreateFromTemplate(const CDialogTemplate* dialogTemplate, CWnd* parent);

    bool m_bModal = false;
    CCeCommandBar* m_emptyBar = nullptr; // owned

    DECLARE_MESSAGE_MAP()
};

namespace afx {
// The dialog procedure of framework dialogs and dialog bars: hands the new dialog window to
// the object that makes it (the thread's pending window object).
INT_PTR CALLBACK FrameworkDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Makes the dialog window of a template for wnd, whose messages run through wnd's maps from
// the first one on; the window, or null.
HWND CreateFrameworkDialog(CWnd* wnd, const CDialogTemplate* dialogTemplate, HWND parent);
} // namespace afx
