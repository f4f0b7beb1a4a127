// Property sheets: a dialog of pages chosen by tabs. The pages are kept in the order they were
// added; a page's window is made from its template the first time it is shown, so that it
// loads its controls then. OK asks the shown page to give up its controls (OnKillActive), then
// runs OnOK of every page that was made, in order; pages never shown are left alone.
#pragma once

#include "afx/Controls.h"
#include "afx/Dialog.h"

#include <vector>

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage() = default;
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);
    explicit CPropertyPage(LPCTSTR templateName, UINT captionId = 0);

    // Called when the page is shown; FALSE keeps the previous page.
    virtual BOOL OnSetActive();
    // Called before another page is shown and at OK: takes the controls' values; FALSE (a
    // refused value) keeps the page shown.
    virtual BOOL OnKillActive();
    // The sheet closed with OK (only for pages that were made) or Cancel.
    void OnOK() override;
    void OnCancel() override;
    void SetModified(BOOL changed = TRUE) { m_bModified = changed; }
    BOOL IsModified() const { return m_bModified; }

    // The tab's text: the caption string when given, else the template's caption.
    CString GetPageTitle() const;
    // Makes the page's window inside the sheet.
    BOOL CreatePage(CWnd* sheet);

    UINT m_nIDCaption = 0;
    CPropertySheet* m_pSheet = nullptr;

private:
    BOOL m_bModified = FALSE;
};

class CPropertySheet : public CDialog {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit CPropertySheet(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    CPropertyPage* GetActivePage() const { return GetPage(m_active); }
    int GetActiveIndex() const { return m_active; }
    int GetPageIndex(CPropertyPage* page) const;
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
    void SetTitle(LPCTSTR title);
    CTabCtrl* GetTabControl() { return &m_tabs; }

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    CString m_strCaption;
    UINT m_nStartPage = 0;

protected:
    void OnTabChange(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

    CRect PageArea() const;

    std::vector<CPropertyPage*> m_pages;
    std::vector<bool> m_made;
    int m_active = -1;
    CTabCtrl m_tabs;
    CButton m_ok;
    CButton m_cancel;
    CDialogTemplate m_sheetTemplate;
};
