// The tab bar: a dialog bar with the tab control "Remote", "  Local  ", "History" that
// chooses the pane shown.
#pragma once

#include "afx/afx.h"

inline constexpr UINT IDD_VIEW_TAB_BAR = 165;
inline constexpr UINT IDC_VIEW_TABS = 1072;
// The tab bar and the path bar share this id; the frame finds its bars by object.
inline constexpr UINT kViewBarId = 59397;

class CViewTabBar : public CDialogBar {
public:
    // Creates the bar at the top of parent, inserts the three tabs and selects "History".
    BOOL Create(CWnd* parent);
    // Selects the tab of the pane: 0 remote, 1 local, 2 any other.
    void SyncTab(UINT paneId);
    CTabCtrl& GetTabCtrl() { return m_tabs; }

protected:
    // A tab change switches the document's pane only while a browsing pane shows.
    void OnSelChange(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CTabCtrl m_tabs;
};
