#include "afx/PropertySheet.h"

#include "afx/App.h"
#include "afx/CommandBar.h"
#include "afx/MessageMap.h"

namespace {

constexpr UINT kTabsId = 0x3020;
// The sheet fills the screen between the taskbar and the menu area.
constexpr RECT kSheetRect{0, 26, 240, 294};
constexpr int kTabHeight = 22;
constexpr int kButtonHeight = 20;
constexpr int kButtonWidth = 60;

} // namespace

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId)
    : CDialog(templateId), m_nIDCaption(captionId) {}

CPropertyPage::CPropertyPage(LPCTSTR templateName, UINT captionId)
    : CDialog(templateName), m_nIDCaption(captionId) {}

BOOL CPropertyPage::OnSetActive() {
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() {
    return UpdateData(TRUE);
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

CString CPropertyPage::GetPageTitle() const {
    CString title;
    if (m_nIDCaption && title.LoadString(m_nIDCaption))
        return title;
    const CDialogTemplate* found = FindTemplate();
    return found ? CString(found->caption.c_str()) : CString();
}

BOOL CPropertyPage::CreatePage(CWnd* sheet) {
    const CDialogTemplate* found = FindTemplate();
    if (!found || !sheet)
        return FALSE;
    CDialogTemplate page = *found;
    page.style = WS_CHILD | DS_CONTROL;
    page.caption.clear();
    return CreateIndirect(&page, sheet);
}

BEGIN_MESSAGE_MAP(CPropertySheet, CDialog)
ON_NOTIFY(TCN_SELCHANGE, kTabsId, OnTabChange)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() = default;

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : m_nStartPage(selectPage) {
    m_pParentWnd = parent;
    m_strCaption.LoadString(captionId);
}

CPropertySheet::CPropertySheet(LPCTSTR caption, CWnd* parent, UINT selectPage)
    : m_strCaption(caption), m_nStartPage(selectPage) {
    m_pParentWnd = parent;
}

CPropertySheet::~CPropertySheet() = default;

void CPropertySheet::AddPage(CPropertyPage* page) {
    if (!page)
        return;
    page->m_pSheet = this;
    m_pages.push_back(page);
    m_made.push_back(false);
    if (m_tabs.m_hWnd)
        m_tabs.InsertItem(GetPageCount() - 1, page->GetPageTitle());
}

void CPropertySheet::RemovePage(int index) {
    if (index < 0 || index >= GetPageCount())
        return;
    CPropertyPage* page = m_pages[static_cast<size_t>(index)];
    if (page->m_hWnd)
        page->DestroyWindow();
    m_pages.erase(m_pages.begin() + index);
    m_made.erase(m_made.begin() + index);
    if (m_tabs.m_hWnd)
        m_tabs.DeleteItem(index);
    if (m_active == index)
        m_active = -1;
    else if (m_active > index)
        --m_active;
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    return m_pages[static_cast<size_t>(index)];
}

int CPropertySheet::GetPageIndex(CPropertyPage* page) const {
    for (int i = 0; i < GetPageCount(); ++i) {
        if (m_pages[static_cast<size_t>(i)] == page)
            return i;
    }
    return -1;
}

void CPropertySheet::SetTitle(LPCTSTR title) {
    m_strCaption = title;
    if (m_hWnd)
        SetWindowText(title);
}

INT_PTR CPropertySheet::DoModal() {
    m_sheetTemplate = CDialogTemplate{};
    m_sheetTemplate.caption = static_cast<LPCTSTR>(m_strCaption);
    m_sheetTemplate.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    m_sheetTemplate.cx = 160;
    m_sheetTemplate.cy = 160;
    m_active = -1;
    for (size_t i = 0; i < m_made.size(); ++i)
        m_made[i] = false;
    InitModalIndirect(&m_sheetTemplate, m_pParentWnd);
    return CDialog::DoModal();
}

CRect CPropertySheet::PageArea() const {
    CRect client;
    GetClientRect(&client);
    return CRect(0, kTabHeight, client.right, client.bottom - kButtonHeight - 4);
}

BOOL CPropertySheet::OnInitDialog() {
    CDialog::OnInitDialog();
    // The sheet's buttons take the place of the dialog's menu area.
    if (m_pWndEmptyCB)
        m_pWndEmptyCB->DestroyWindow();
    MoveWindow(kSheetRect.left, kSheetRect.top, kSheetRect.right - kSheetRect.left,
               kSheetRect.bottom - kSheetRect.top, FALSE);
    CRect client;
    GetClientRect(&client);
    m_tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, client.right, kTabHeight), this, kTabsId);
    m_tabs.SetFont(GetFont(), FALSE);
    for (int i = 0; i < GetPageCount(); ++i)
        m_tabs.InsertItem(i, m_pages[static_cast<size_t>(i)]->GetPageTitle());
    int y = client.bottom - kButtonHeight - 2;
    m_ok.Create(u"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                CRect(client.right - 2 * kButtonWidth - 8, y, client.right - kButtonWidth - 8,
                      y + kButtonHeight),
                this, IDOK);
    m_cancel.Create(u"Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                    CRect(client.right - kButtonWidth - 4, y, client.right - 4, y + kButtonHeight),
                    this, IDCANCEL);
    m_ok.SetFont(GetFont(), FALSE);
    m_cancel.SetFont(GetFont(), FALSE);
    int start =
        static_cast<int>(m_nStartPage) < GetPageCount() ? static_cast<int>(m_nStartPage) : 0;
    SetActivePage(start);
    return TRUE;
}

BOOL CPropertySheet::SetActivePage(int index) {
    CPropertyPage* next = GetPage(index);
    if (!next || !m_hWnd)
        return FALSE;
    if (index == m_active)
        return TRUE;
    if (CPropertyPage* current = GetActivePage()) {
        if (!current->OnKillActive()) {
            m_tabs.SetCurSel(m_active);
            return FALSE;
        }
    }
    if (!m_made[static_cast<size_t>(index)]) {
        if (!next->CreatePage(this))
            return FALSE;
        m_made[static_cast<size_t>(index)] = true;
    }
    if (!next->OnSetActive()) {
        m_tabs.SetCurSel(m_active);
        return FALSE;
    }
    if (CPropertyPage* current = GetActivePage())
        current->ShowWindow(SW_HIDE);
    m_active = index;
    CRect area = PageArea();
    next->SetWindowPos(nullptr, area.left, area.top, area.Width(), area.Height(),
                       SWP_NOZORDER | SWP_SHOWWINDOW);
    m_tabs.SetCurSel(index);
    return TRUE;
}

void CPropertySheet::OnTabChange(NMHDR*, LRESULT* result) {
    *result = 0;
    SetActivePage(m_tabs.GetCurSel());
}

void CPropertySheet::OnOK() {
    if (CPropertyPage* current = GetActivePage(); current && !current->OnKillActive())
        return;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_made[i])
            m_pages[i]->OnOK();
    }
    EndDialog(IDOK);
}

void CPropertySheet::OnCancel() {
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_made[i])
            m_pages[i]->OnCancel();
    }
    EndDialog(IDCANCEL);
}
