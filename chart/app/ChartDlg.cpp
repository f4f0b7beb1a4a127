#include "chart/app/ChartDlg.h"

#include "chart/app/ChartIds.h"
#include "chart/app/SheetDialogSubclass.h"
#include "chart/app/SheetLookup.h"

CChartDlg::CChartDlg(CWnd* parent) : CDialog(static_cast<UINT>(IDD_CHART), parent) {}

CString CChartDlg::ProgramString(UINT id, LPCWSTR fallback) {
    CString text;
    if (!text.LoadString(id) || text.IsEmpty())
        text = fallback;
    return text;
}

int CChartDlg::ProgramBox(UINT id, LPCWSTR fallback, UINT type) {
    return AfxMessageBox(ProgramString(id, fallback), type);
}

void CChartDlg::FillGraphicList() {
    HWND list = ::GetDlgItem(m_hWnd, IDC_GRAPHIC_LIST);
    CString titleHeader = ProgramString(IDS_TITLE_COLUMN, u"Plotivanta2 Title");
    const struct {
        LPCWSTR text;
        int width;
    } columns[4] = {{u"Plotivanta2", 105}, {u" ", 0}, {titleHeader, 132}, {u" ", 0}};
    for (int i = 0; i < 4; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.cx = columns[i].width;
        column.pszText = const_cast<LPWSTR>(columns[i].text);
        column.iSubItem = i;
        ::SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(&column));
    }
    ::SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (int i = 0; i < m_nFoundDefinitions; ++i)
        InsertGraphicRow(i, SplitDefinitionRow(m_foundDefinitions[i]));
}

void CChartDlg::OpenPreselectedGraphic() {
    HWND list = ::GetDlgItem(m_hWnd, IDC_GRAPHIC_LIST);
    int preselected = m_model.m_preselectIndex;
    if (preselected >= 0 && preselected < GraphicRowCount()) {
        GraphicRow row = ReadGraphicRow(preselected);
        m_model.m_nSelected = preselected;
        int split = row.axisTitles.Find(kAxisTitleEnd);
        m_model.m_strAxisYTitle =
            ShownTitle(split < 0 ? row.axisTitles : row.axisTitles.Left(split));
        m_model.m_strAxisXTitle = ShownTitle(split < 0 ? CString() : row.axisTitles.Mid(split + 1));
        m_model.m_infoSaved[3] = CString(u" ") + m_model.m_strAxisYTitle + u" ";
        m_model.m_infoSaved[4] = CString(u" ") + m_model.m_strAxisXTitle + u" ";
        m_model.m_strTitle = row.title;
        m_model.m_infoSaved[2] = CString(u" ") + row.title + u" ";
        m_model.m_background = BackgroundWhite;
        m_model.m_infoSaved[11] = ProgramString(IDS_WHITE, u" White ");
        m_model.m_strDefinition = row.definition;
        ApplyGraphicDefinition(row.definition);
        LVITEMW state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(preselected),
                       reinterpret_cast<LPARAM>(&state));
        m_model.m_strName = row.name;
        m_model.m_infoSaved[0] = CString(u" ") + row.name + u" ";
    }
}

void CChartDlg::ForcePanelDownTwice() {
    ::SHSipPreference(m_hWnd, SIP_FORCEDOWN);
    ::SHSipPreference(m_hWnd, SIP_FORCEDOWN);
}

void CChartDlg::InsertGraphicRow(int row, const GraphicRow& graphic) {
    HWND list = ::GetDlgItem(m_hWnd, IDC_GRAPHIC_LIST);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = row;
    item.pszText = const_cast<LPWSTR>(graphic.name.GetString());
    item.iImage = graphic.image;
    int at =
        static_cast<int>(::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    const CString* texts[3] = {&graphic.definition, &graphic.title, &graphic.axisTitles};
    for (int column = 1; column <= 3; ++column) {
        LVITEMW sub{};
        sub.iSubItem = column;
        sub.pszText = const_cast<LPWSTR>(texts[column - 1]->GetString());
        ::SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(at),
                       reinterpret_cast<LPARAM>(&sub));
    }
}

GraphicRow CChartDlg::ReadGraphicRow(int row) const {
    HWND list = ::GetDlgItem(m_hWnd, IDC_GRAPHIC_LIST);
    GraphicRow graphic;
    CString* texts[4] = {&graphic.name, &graphic.definition, &graphic.title, &graphic.axisTitles};
    for (int column = 0; column < 4; ++column) {
        WCHAR text[128] = {};
        LVITEMW sub{};
        sub.iSubItem = column;
        sub.pszText = text;
        sub.cchTextMax = 128;
        ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                       reinterpret_cast<LPARAM>(&sub));
        *texts[column] = text;
    }
    LVITEMW image{};
    image.mask = LVIF_IMAGE;
    image.iItem = row;
    ::SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&image));
    graphic.image = image.iImage;
    return graphic;
}

int CChartDlg::GraphicRowCount() const {
    return static_cast<int>(
        ::SendMessageW(::GetDlgItem(m_hWnd, IDC_GRAPHIC_LIST), LVM_GETITEMCOUNT, 0, 0));
}
