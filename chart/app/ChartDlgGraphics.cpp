// The stored graphics of the chart dialog: applying a definition, choosing one from the graphic
// list, saving the current settings and deleting the open graphic through the names dialog.
#include "chart/app/ChartDlg.h"
#include "chart/app/ChartIds.h"
#include "chart/app/InputPanelParking.h"

namespace {

constexpr UINT ID_SHOW_GRAPHIC_INFO = 32864;
constexpr int kInfoName = 0;
constexpr int kInfoType = 1;
constexpr int kInfoTitle = 2;
constexpr int kInfoAxisY = 3;
constexpr int kInfoAxisX = 4;
constexpr int kInfoRows = 12;
constexpr int kToolButtonsChart = 1;
constexpr int kToolButtonsPie = 0;

} // namespace

void CChartDlg::ApplyGraphicDefinition(const CString& definition) {
    for (const MenuCheck& check :
         ApplyDefinitionSettings(definition, m_model, ProgramString(IDS_WHITE, u" White ")))
        CheckMenuItem(check.id, check.checked);
    UpdateToolbarButtons(m_model.m_chartType == Pie ? kToolButtonsPie : kToolButtonsChart);
    m_model.m_bUserScale = 0;
    LoadSheetData();
    if (m_model.m_nSeries != 0 && m_model.m_nCategories != 0) {
        m_model.m_bRenderNeeded = 1;
        RenderChart();
    }
    m_model.m_bRenderNeeded = 0;
    m_model.m_tableView = TableSeries;
    Invalidate(TRUE);
    m_model.m_nColumnPage = 0;
    m_model.m_nRowPage = 0;
    BuildTablePage(0);
    UpdateWindow();
}

void CChartDlg::OnGraphicListClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    int item = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
    HWND list = ::GetDlgItem(m_hWnd, IDC_GRAPHIC_LIST);
    if (item == -1) {
        if (m_model.m_nSelected != -1) {
            LVITEMW state{};
            state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            state.state = LVIS_SELECTED | LVIS_FOCUSED;
            ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(m_model.m_nSelected),
                           reinterpret_cast<LPARAM>(&state));
        }
    } else {
        GraphicRow row = ReadGraphicRow(item);
        int split = row.axisTitles.Find(kAxisTitleEnd);
        m_model.m_strName = row.name;
        m_model.m_nSelected = item;
        m_model.m_strTitle = row.title;
        m_model.m_strAxisYTitle =
            ShownTitle(split < 0 ? row.axisTitles : row.axisTitles.Left(split));
        m_model.m_strAxisXTitle = ShownTitle(split < 0 ? CString() : row.axisTitles.Mid(split + 1));
        m_model.m_infoSaved[kInfoName] = InfoText(m_model.m_strName);
        m_model.m_infoSaved[kInfoTitle] = InfoText(m_model.m_strTitle);
        m_model.m_infoSaved[kInfoAxisY] = InfoText(m_model.m_strAxisYTitle);
        m_model.m_infoSaved[kInfoAxisX] = InfoText(m_model.m_strAxisXTitle);
        HideGraphicList();
        m_model.m_strDefinition = row.definition;
        ApplyGraphicDefinition(row.definition);
    }
    if (m_model.m_nSelected != -1) {
        ::ReleaseCapture();
        HideGraphicList();
    }
}

void CChartDlg::OnGraphicListKillFocus(NMHDR*, LRESULT* result) {
    *result = 0;
    if (m_model.m_nSelected == -1)
        return;
    ::ReleaseCapture();
    HideGraphicList();
}

void CChartDlg::SetGraphicRowText(int row, int column, const CString& text) {
    LVITEMW sub{};
    sub.iSubItem = column;
    sub.pszText = const_cast<LPWSTR>(text.GetString());
    ::SendMessageW(::GetDlgItem(m_hWnd, IDC_GRAPHIC_LIST), LVM_SETITEMTEXTW,
                   static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&sub));
}

void CChartDlg::RestoreSheetWindows() {
    ::BringWindowToTop(m_hWnd);
    ::ShowWindow(m_sheet.main, SW_SHOWNA);
    ::ShowWindow(m_sheet.namesDialog, SW_SHOWNA);
    RestoreInputPanel(m_hWnd);
}

int CChartDlg::SelectStoredGraphic(const CString& definition) {
    if (!ParkInputPanel(m_hWnd, m_sheet.namesDialog, m_sheet.main)) {
        RestoreSheetWindows();
        ProgramBox(IDS_SHEET_NO_ANSWER, u"Pocket Excel did not answer in time.",
                   MB_ICONEXCLAMATION);
        return -1;
    }
    int entry = FindNamesEntry(m_sheet, definition);
    if (entry < 0) {
        // Another entry must not be re-pointed or removed in its place: nothing is touched.
        RestoreSheetWindows();
        ProgramBox(IDS_GRAPHIC_MISSING, u"The graphic is no longer in the workbook.",
                   MB_ICONEXCLAMATION);
        return -1;
    }
    ::ShowWindow(m_sheet.namesDialog, SW_HIDE);
    ::ShowWindow(m_sheet.main, SW_HIDE);
    SelectNamesEntry(m_sheet, entry);
    return entry;
}

void CChartDlg::SaveGraphic() {
    int selected = m_model.m_nSelected;
    if (selected == -1)
        return;
    CString oldDefinition = m_model.m_strDefinition;
    CString newDefinition = ComposeDefinition(ReadGraphicRow(selected).name, m_model);
    if (m_model.m_nFullScreen)
        LeaveFullScreen();
    if (newDefinition.Compare(oldDefinition) == 0) {
        m_model.m_pieTilt = 0;
        ProgramBox(IDS_GRAPHIC_SAVED, u"Graphic Saved.", MB_ICONINFORMATION);
        return;
    }
    bool caseOnly = newDefinition.CompareNoCase(oldDefinition) == 0;
    int oldEntry = SelectStoredGraphic(oldDefinition);
    if (oldEntry < 0)
        return;
    ::SetWindowTextW(m_sheet.nameEdit, newDefinition);
    ::BringWindowToTop(m_hWnd);
    PressNamesButton(m_sheet, NAMES_ADD);
    // The old definition goes only once the spreadsheet has taken the new one.
    if (FindNamesEntry(m_sheet, newDefinition) < 0) {
        RestoreSheetWindows();
        ProgramBox(IDS_SAVE_REFUSED, u"Pocket Excel refused the graphic's new definition.",
                   MB_ICONEXCLAMATION);
        return;
    }
    if (!caseOnly) {
        int stale = FindNamesEntry(m_sheet, oldDefinition);
        if (stale >= 0) {
            SelectNamesEntry(m_sheet, stale);
            PressNamesButton(m_sheet, NAMES_DELETE);
        }
    }
    RestoreSheetWindows();

    GraphicRow updated = SplitDefinitionRow(newDefinition);
    SetGraphicRowText(selected, 1, newDefinition);
    SetGraphicRowText(selected, 2, updated.title);
    SetGraphicRowText(selected, 3, updated.axisTitles);
    m_model.m_strDefinition = newDefinition;
    LVITEMW image{};
    image.mask = LVIF_IMAGE;
    image.iItem = selected;
    image.iImage = updated.image;
    ::SendMessageW(::GetDlgItem(m_hWnd, IDC_GRAPHIC_LIST), LVM_SETITEMW, 0,
                   reinterpret_cast<LPARAM>(&image));
    ProgramBox(IDS_GRAPHIC_SAVED, u"Graphic Saved.", MB_ICONINFORMATION);

    CString* info = m_model.m_infoCurrent;
    info[kInfoName] = InfoText(updated.name);
    int typeIndex = static_cast<int>(m_model.m_chartType) - 1;
    info[kInfoType] = typeIndex >= 0 && typeIndex < 8 ? m_model.m_typeNames[typeIndex] : CString();
    FillInfoSettings(m_model);
    m_model.m_savedBackground = m_model.m_background;
    for (int i = 0; i < kInfoRows; ++i)
        m_model.m_infoSaved[i] = info[i];
    m_model.m_savedTypeMenuId = static_cast<int>(TypeMenuId(m_model.m_chartType));
    if (m_model.m_tableView == TableGraphicInfo)
        PostMessage(WM_COMMAND, ID_SHOW_GRAPHIC_INFO, 0);
}

void CChartDlg::DeleteGraphic(int ask) {
    int selected = m_model.m_nSelected;
    if (selected == -1)
        return;
    if (ask == 1 && ProgramBox(IDS_ASK_DELETE, u"Do you want to delete the current graphic?",
                               MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (SelectStoredGraphic(m_model.m_strDefinition) < 0)
        return;
    ::BringWindowToTop(m_hWnd);
    PressNamesButton(m_sheet, NAMES_DELETE);
    RestoreSheetWindows();

    HWND list = ::GetDlgItem(m_hWnd, IDC_GRAPHIC_LIST);
    ::SendMessageW(list, LVM_DELETEITEM, static_cast<WPARAM>(selected), 0);
    LVITEMW state{};
    state.stateMask = LVIS_FOCUSED;
    ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(&state));
    m_model.m_nSelected = -1;
    PostMessage(WM_COMMAND, ID_OPEN_GRAPHIC, 0);
}
