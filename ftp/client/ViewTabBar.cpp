/*
 * Keeps the tab control and the document's shown pane in step, in both directions. A user's tab
 * change goes through OnSelChange to SwitchView, which calls back into SyncTab.
 */
#include "ftp/client/ViewTabBar.h"

#include "ftp/client/CmdStateProbe.h"
#include "ftp/client/TolvFTPDoc.h"
#include "ftp/client/resources/FtpResources.h"

BEGIN_MESSAGE_MAP(CViewTabBar, CDialogBar)
ON_NOTIFY(TCN_SELCHANGE, IDC_VIEW_TABS, OnSelChange)
END_MESSAGE_MAP()

namespace {

// Status and transfer panes also give 2, so PaneOfTab reverses this only for the remote, local and
// history panes.
int TabOfPane(UINT paneId) {
    switch (paneId) {
    case kRemotePaneId:
        return 0;
    case kLocalPaneId:
        return 1;
    default:
        return 2;
    }
}

UINT PaneOfTab(int tab) {
    switch (tab) {
    case 0:
        return kRemotePaneId;
    case 1:
        return kLocalPaneId;
    default:
        return kHistoryPaneId;
    }
}

} // namespace

BOOL CViewTabBar::Create(CWnd* parent) {
    if (!CDialogBar::Create(parent, IDD_VIEW_TAB_BAR, CBRS_TOP | WS_VISIBLE, kViewBarId))
        return FALSE;
    // The control exists only once the bar has been created from its template. The insertion order
    // below must match TabOfPane.
    if (!m_tabs.SubclassDlgItem(IDC_VIEW_TABS, this))
        return FALSE;
    m_tabs.InsertItem(0, u"Remote");
    m_tabs.InsertItem(1, u"  Local  ");
    m_tabs.InsertItem(2, u"History");
    m_tabs.SetCurSel(2);
    return TRUE;
}

void CViewTabBar::SyncTab(UINT paneId) {
    if (m_tabs.GetSafeHwnd() == nullptr)
        return;
    const int tab = TabOfPane(paneId);
    // Selecting a tab from code sends no TCN_SELCHANGE, so this cannot loop back into SwitchView.
    if (m_tabs.GetCurSel() != tab)
        m_tabs.SetCurSel(tab);
}

void CViewTabBar::OnSelChange(NMHDR*, LRESULT* result) {
    *result = 0;
    // The application's rule for changing the pane: only while a browsing pane shows.
    CCmdStateProbe probe(ID_CHANGE_VIEW);
    if (!probe.IsEnabled())
        return;
    CFrameWnd* frame = GetParentFrame();
    auto* document =
        dynamic_cast<CTolvFTPDoc*>(frame != nullptr ? frame->GetActiveDocument() : nullptr);
    // The notification arrives after the selection has moved, so GetCurSel gives the new tab.
    if (document != nullptr)
        document->SwitchView(PaneOfTab(m_tabs.GetCurSel()));
}
