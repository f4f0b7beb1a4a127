// The chart window's menus: the command bar's owner-drawn menus built from menu 300, their
// drawing, the menu checks, the strips' popups of menu 147 and the scale tools of the bar.
#include "chart/app/ChartDlg.h"

#include "chart/app/ChartDlgCommands.h"
#include "chart/app/ChartIds.h"

namespace {

// What the window answers for an owner-drawn item that is not the command bar's.
constexpr UINT kOtherItemWidth = 120;
constexpr UINT kOtherItemHeight = 18;

} // namespace

void CChartDlg::BuildOwnerDrawMenus() {
    if (!m_pBarMenu || m_menuMain.GetSafeHmenu())
        return;
    m_menuMain.LoadMenu(IDR_MENU_MAIN);
    HDC measure = ::GetDC(m_hWnd);
    m_commandBar.BuildOwnerDrawMenus(m_menuMain.GetSafeHmenu(), m_pBarMenu->GetSafeHmenu(),
                                     measure);
    ::ReleaseDC(m_hWnd, measure);
    SetupCommandBar();
    SetMenuCheck(ID_ZOOM_SHOW_ALWAYS, true);
    SetMenuCheck(ID_SCATTER_MARKERS, m_model.m_bScatterMarkers != 0);
    SetMenuCheck(ID_SCATTER_LINES, m_model.m_bScatterLines != 0);
    SetMenuCheck(ID_SCATTER_ZERO, m_model.m_bScatterForceZero != 0);
}

void CChartDlg::SetupCommandBar() {
    CMenu source;
    source.LoadMenu(IDR_MENU_MAIN);
    m_commandBar.TakeCaptions(source.GetSafeHmenu());
    source.DestroyMenu();
    m_commandBar.SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(15, 16));
    static const WCHAR* const kTips[6] = {u"File",  u"Edit",  u"Options",
                                          u"Types", u"Scale", u"Scale"};
    m_commandBar.SendMessage(TB_SETTOOLTIPS, 6, reinterpret_cast<LPARAM>(kTips));
    m_menuPopups.DestroyMenu();
    m_menuPopups.LoadMenu(IDR_MENU_POPUPS);
}

void CChartDlg::OnMeasureItem(int, LPMEASUREITEMSTRUCT item) {
    item->itemWidth = kOtherItemWidth;
    item->itemHeight = kOtherItemHeight;
}

void CChartDlg::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
    if (item->CtlType == ODT_MENU)
        m_commandBar.DrawMenuItem(*item, m_canvas.m_hMenuFont, m_canvas.m_menuIconsDC);
    else
        CDialog::OnDrawItem(id, item);
}

void CChartDlg::SetMenuCheck(UINT id, bool checked) {
    if (m_pBarMenu)
        m_pBarMenu->CheckMenuItem(id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

bool CChartDlg::MenuChecked(UINT id) const {
    return m_pBarMenu && (m_pBarMenu->GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void CChartDlg::CheckMenuItem(UINT id, bool checked) {
    SetMenuCheck(id, checked);
}

void CChartDlg::UncheckChartTypeItems() {
    for (UINT id : {ID_TYPE_BARS3D, ID_TYPE_LINES2D, ID_TYPE_LINES3D, ID_TYPE_PIE, ID_TYPE_BARS2D,
                    ID_TYPE_PILEBARS3D, ID_TYPE_PILEBARS2D, ID_TYPE_SCATTER})
        SetMenuCheck(id, false);
}

void CChartDlg::UpdateToolbarButtons(int mode) {
    HWND bar = m_commandBar.GetSafeHwnd();
    if (!bar)
        return;
    ::SendMessageW(bar, TB_HIDEBUTTON, ID_SCALE_TOOL, mode == kToolsScaled);
    ::SendMessageW(bar, TB_ENABLEBUTTON, ID_SCALE_TOOL, mode == kToolsNormal);
    ::SendMessageW(bar, TB_HIDEBUTTON, ID_SCALE_TOOL_ACTIVE, mode != kToolsScaled);
    ::UpdateWindow(bar);
}
