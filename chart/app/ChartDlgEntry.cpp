// The chart window's in-place entries: the graphic's name, its title and the two axis titles
// are edited in the entry edit at the top of the window. Titles are taken as typed; a new name
// is checked against the spreadsheet's rules and the other graphics, confirmed and saved.
#include "chart/app/ChartDlg.h"

#include "chart/app/ChartDlgCommands.h"
#include "chart/app/ChartIds.h"

namespace {

// What each entry holds at most: together they keep a graphic definition within 92
// characters.
constexpr int kNameLimit = 15;
constexpr int kTitleLimit = 25;
constexpr int kAxisTitleLimit = 17;
// Beyond any text the limits allow: the caret goes to the end.
constexpr int kCaretAtEnd = 100;
// The closed edit waits right of the window.
constexpr int kClosedEntryX = 300;

} // namespace

void CChartDlg::OnTitleLabelClick() {
    m_model.m_entryMode = EntryTitle;
    BeginEntry();
}

void CChartDlg::BeginEntry() {
    ChartModel& m = m_model;
    if (m.m_nFullScreen)
        LeaveFullScreen();
    if (m.m_entryMode == EntryName && m.m_nSelected == -1) {
        m.m_entryMode = EntryNone;
        return;
    }
    CString text;
    int limit = kAxisTitleLimit;
    switch (m.m_entryMode) {
    case EntryName:
        text = ReadGraphicRow(m.m_nSelected).name;
        limit = kNameLimit;
        break;
    case EntryTitle:
        text = m.m_strTitle;
        limit = kTitleLimit;
        break;
    case EntryAxisYTitle:
        text = m.m_strAxisYTitle;
        break;
    case EntryAxisXTitle:
        text = m.m_strAxisXTitle;
        break;
    case EntryNone:
        return;
    }
    m_entryEdit.m_bAllowSpace = m.m_entryMode == EntryName ? 0 : 1;
    m_entryEdit.LimitText(limit);
    m_entryEdit.SetWindowText(text);
    m_entryEdit.SetSel(kCaretAtEnd, kCaretAtEnd);
    m_entryEdit.SendMessage(EM_SCROLLCARET);

    m_entryEdit.SetWindowPos(nullptr, 0, -1, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_entryEdit.BringWindowToTop();
    ::SHSipPreference(m_hWnd, SIP_UP);
    m_entryEdit.SetFocus();
    if (m_commandBar.GetSafeHwnd())
        m_commandBar.EnableWindow(FALSE);
}

void CChartDlg::CloseEntry() {
    CRect place;
    m_entryEdit.GetWindowRect(&place);
    ScreenToClient(&place);
    m_entryEdit.SetWindowPos(nullptr, kClosedEntryX, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ::SHSipPreference(m_entryEdit.m_hWnd, SIP_DOWN);
    m_model.m_entryMode = EntryNone;
    if (m_commandBar.GetSafeHwnd())
        m_commandBar.EnableWindow(TRUE);
}

void CChartDlg::CommitEntry() {
    ChartModel& m = m_model;
    CString text;
    m_entryEdit.GetWindowText(text);
    EntryMode mode = m.m_entryMode;
    switch (mode) {
    case EntryTitle:
        CloseEntry();
        m.m_strTitle = text;
        return;
    case EntryAxisYTitle:
    case EntryAxisXTitle:
        CloseEntry();
        (mode == EntryAxisYTitle ? m.m_strAxisYTitle : m.m_strAxisXTitle) = text;
        m.m_bRenderNeeded = 1;
        Invalidate(TRUE);
        return;
    case EntryName:
        CommitName(text);
        return;
    case EntryNone:
        return;
    }
}

void CChartDlg::CommitName(const CString& name) {
    ChartModel& m = m_model;
    if (name.IsEmpty()) {
        ProgramBox(IDS_NAME_MISSING, u"You must enter a graphic name.", MB_ICONEXCLAMATION);
        return;
    }
    if (LooksLikeCellReference(name)) {
        ProgramBox(IDS_NAME_REFERENCE, u"Invalid name.\nThe name looks like an Excel reference.",
                   MB_ICONEXCLAMATION);
        return;
    }
    // Exactly as typed: a name that differs from another only in letter case is a new name.
    int rows = GraphicRowCount();
    for (int row = 0; row < rows; ++row) {
        if (ReadGraphicRow(row).name.Compare(name) != 0)
            continue;
        if (row == m.m_nSelected) {
            CloseEntry();
            return;
        }
        ProgramBox(IDS_NAME_TAKEN, u"The name is already in the list.", MB_ICONEXCLAMATION);
        return;
    }
    CloseEntry();
    if (ProgramBox(IDS_CONFIRM_CHANGE, u"Confirm the change?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    SetGraphicRowText(m.m_nSelected, 0, name);
    m.m_strName = name;
    SaveGraphic();
}
