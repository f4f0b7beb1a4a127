// The chart window's start-up and shutdown: the model's start values, the canvas, the graphic
// list with its chart-type icons, the command bar, activation, help, the list's hidden
// columns, the timers, and what the spreadsheet and the launcher are told at the end.
#include "chart/app/ChartDlg.h"

#include "chart/app/ChartDlgCommands.h"
#include "chart/app/ChartIds.h"
#include "chart/app/SheetDialogSubclass.h"
#include "chart/app/SheetLookup.h"
#include "chart/engine/Renderer.h"

#include <algorithm>

namespace {

constexpr int kDialogTop = 26;
constexpr int kScreenWidth = 240;
// Down to the screen's bottom: the command bar is the window's own child along its bottom
// edge, where the menu bar of the screen sits (y 294 to 320), below the bottom strip.
constexpr int kDialogHeight = 294;
constexpr DWORD kDialogStyle = 0x10010000;     // visible, with the maximise-box bit
constexpr DWORD kTipStyle = 0x40800000;        // a child with a border
constexpr DWORD kCommandBarStyle = 0x50002800; // a visible child
constexpr DWORD kPanelExStyle = 0x80000101;
constexpr int kEntryLimit = 25;
constexpr UINT kBuildMenusDelay = 10;

// The sample chart that shows before a graphic is loaded: 3 series x 3 categories.
constexpr double kSampleValues[9] = {10, 100, 7, -5, 8, -9, 1, 1, 1};

void LoadTexts(CString* texts, UINT first, int count) {
    for (int i = 0; i < count; ++i)
        texts[i].LoadString(first + static_cast<UINT>(i));
}

} // namespace

BEGIN_MESSAGE_MAP(CChartDlg, CDialog)
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_CTLCOLOR()
ON_WM_SIZE()
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
ON_NOTIFY(NM_CLICK, IDC_GRAPHIC_LIST, OnGraphicListClick)
ON_NOTIFY(NM_KILLFOCUS, IDC_GRAPHIC_LIST, OnGraphicListKillFocus)
ON_COMMAND(IDC_LOAD_DATA, LoadSheetData)
ON_COMMAND(IDC_NOTE, OnNoteClicked)
ON_COMMAND(IDC_TITLE_LABEL, OnTitleLabelClick)
ON_COMMAND(IDC_ENTRY_OK, CommitEntry)
END_MESSAGE_MAP()

void CChartDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TABLE_VIEW, m_tableView);
    DDX_Control(dx, IDC_SCALEBAR, m_scaleBar);
    DDX_Control(dx, IDC_NOTE, m_note);
    DDX_Control(dx, IDC_TILT_SLIDER, m_tiltSlider);
    DDX_Control(dx, IDC_ENTRY_OK, m_entryOk);
    DDX_Control(dx, IDC_ENTRY_EDIT, m_entryEdit);
    DDX_Control(dx, IDC_GRAPHIC_LIST, m_graphicList);
    DDX_Control(dx, IDC_ZOOM_NAVIGATOR, m_navigator);
    DDX_Control(dx, IDC_PASTE_EDIT, m_pasteEdit);
}

void CChartDlg::InitModelDefaults() {
    ChartModel& m = m_model;
    m.m_bLandscape = 0;
    m_canvas.m_lastLandscape = -1;
    m.m_pieTilt = 0;
    m_canvas.m_textColor = 0;
    m_canvas.m_gridPenSlot = kPenGridOnLight;
    m.m_nColumnPage = 0;
    m.m_nRowPage = 0;
    m.m_bScatterMarkers = 1;
    m.m_bScatterLines = 1;
    m.m_bScatterForceZero = 1;
    m.m_savedBottomReserve = 35;
    m.m_background = BackgroundWhite;
    m.m_savedBackground = BackgroundWhite;
    m_canvas.m_lastBackground = -1;
    m.m_scaleTopPos = 50;
    m.m_scaleBottomPos = 236;
    m.m_bUserScale = 0;
}

void CChartDlg::LoadDisplayTexts() {
    LoadTexts(m_model.m_tableViewNames, 57357, 6);
    LoadTexts(m_model.m_typeNames, 57363, 8);
    LoadTexts(m_model.m_statNames, 57394, 5);
    LoadTexts(m_model.m_infoCaptions, 57371, 12);
    LoadTexts(m_model.m_infoWords, 57383, 4);
    m_model.m_tableView = TableSeries;
    m_model.m_nPieSeries = 0;
}

BOOL CChartDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, 0);
    ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(kDialogStyle));
    MoveWindow(0, kDialogTop, kScreenWidth, kDialogHeight, FALSE);

    InitModelDefaults();
    m_tiltSlider.ShowWindow(SW_HIDE);
    m_note.ShowWindow(SW_HIDE);
    LoadDisplayTexts();

    ForcePanelDownTwice();
    m_bListShown = 0;
    if (m_pWndEmptyCB) {
        m_pWndEmptyCB->DestroyWindow();
        m_pWndEmptyCB = nullptr;
    }
    m_model.m_strAxisYTitle = u"Axis Y Title";
    m_model.m_strAxisXTitle = u"Axis X Title";
    m_model.m_entryMode = EntryNone;

    // The canvas: brushes, fonts, images, colour slots and the chart font in one pass.
    HDC windowDC = ::GetDC(m_hWnd);
    m_canvas.Create(windowDC, AfxGetResourceHandle());
    ::ReleaseDC(m_hWnd, windowDC);
    m_entryEdit.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_canvas.m_fontTitle), TRUE);
    m_note.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_canvas.m_fontBold), TRUE);
    m_model.m_bShowAxisTitles = 1;

    // The graphic list with the chart-type icons.
    m_pImageList = std::make_unique<CImageList>();
    m_pImageList->Create(16, 16, ILC_COLOR | ILC_MASK, 10, 10);
    for (UINT icon : kGraphicListIcons)
        m_pImageList->Add(::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(icon)));
    m_graphicList.SetImageList(m_pImageList.get(), LVSIL_SMALL);
    FillGraphicList();
    m_graphicList.ShowWindow(SW_HIDE);

    m_model.m_nFullScreen = 0;
    m_model.m_viewTop = 20;
    m_model.m_valueLabelWidth = 50;
    m_model.m_bottomReserve = 35;
    m_model.m_axisTitleMargin = 10;
    m_model.m_nSelected = -1;
    m_model.m_bShowGridLines = 1;
    m_model.m_bShowAxisValues = 1;
    m_model.m_bRenderNeeded = 0;
    m_model.m_zoomMode = ShowAlways;
    m_model.m_bSeriesInRows = 0;
    m_model.m_bSeriesLabels = 0;
    m_model.m_bCategLabels = 0;
    m_model.m_chartType = Bars3D;

    m_hTipWnd = ::CreateWindowExW(0, u"static", u"", kTipStyle, 0, 0, 100, 16, m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_VALUE_TIP)),
                                  AfxGetInstanceHandle(), nullptr);

    m_navigator.m_hSourceDC = m_canvas.m_thumbDC;
    m_navigator.m_hWorkDC = m_canvas.m_thumbWorkDC;
    m_navigator.m_left = 0;
    m_navigator.m_top = 0;
    m_navigator.m_width = 100;
    m_navigator.m_height = 80;
    m_navigator.m_hOwnerWnd = m_hWnd;
    m_canvas.m_pZoomNavigator = &m_navigator;
    m_canvas.m_hTiltSlider = m_tiltSlider.m_hWnd;
    m_tableView.m_hComposeDC = m_canvas.m_tableWorkDC;

    m_model.m_scrollX = 0;
    m_model.m_scrollY = 0;
    m_model.m_viewHeight = 250;
    m_model.m_viewWidth = 240;
    m_model.m_chartHeight = 250;
    m_model.m_chartWidth = 240;
    m_model.m_pi = 3.1415926535;
    m_model.m_nSeries = 3;
    m_model.m_nCategories = 3;
    for (int i = 0; i < 9; ++i)
        m_model.m_values[i] = kSampleValues[i];
    m_model.m_valueMax = 100;
    m_model.m_valueMin = -9;

    m_commandBar.Create(this, kCommandBarStyle, IDC_COMMAND_BAR);
    m_canvas.CreateMenuFont();
    m_model.m_nZoom = 0;

    m_navigator.ShowWindow(SW_HIDE);
    m_scaleBar.ShowWindow(SW_HIDE);
    for (CWnd* panel : {static_cast<CWnd*>(&m_navigator), static_cast<CWnd*>(&m_scaleBar)})
        ::SetWindowLongW(panel->m_hWnd, GWL_EXSTYLE, static_cast<LONG>(kPanelExStyle));
    m_scaleBar.SetWindowPos(nullptr, -3, -2, 246, 273, SWP_NOZORDER | SWP_NOACTIVATE);
    m_navigator.SetWindowPos(nullptr, 132, 33, 106, 85, SWP_NOZORDER | SWP_NOACTIVATE);
    m_entryEdit.LimitText(kEntryLimit);
    PlaceTableView(static_cast<int>(m_model.m_viewHeight + 19));

    bool preselected = m_model.m_preselectIndex != -1;
    if (!preselected)
        SetTimer(IDT_BUILD_MENUS, kBuildMenusDelay, nullptr);
    m_commandBar.SendMessage(TB_DELETEBUTTON, 0);
    m_pBarMenu = m_commandBar.InsertMenuBar(IDR_MENU_BAR);
    m_commandBar.LoadToolBar(IDR_TOOLBAR_SCALE);
    m_commandBar.SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(15, 16));
    UpdateToolbarButtons(kToolsNormal);

    if (preselected) {
        BuildOwnerDrawMenus();
        // The canvas starts white under the chart that is loaded now.
        HGDIOBJ oldBrush =
            ::SelectObject(m_canvas.m_chartDC, m_canvas.m_frontBrush[kSlotTableWhite]);
        ::Rectangle(m_canvas.m_chartDC, -1, -1, 540, 430);
        ::SelectObject(m_canvas.m_chartDC, oldBrush);
        OpenPreselectedGraphic();
        // The window is already shown: it is painted again with the name set last.
        Invalidate(FALSE);
    } else {
        PostMessage(WM_COMMAND, ID_OPEN_GRAPHIC, 0);
    }
    InstallSheetDialogSubclass(m_sheet.namesDialog, m_hWnd);
    return TRUE;
}

bool CChartDlg::RefuseHiddenColumnWidth(const NMHDR* header, LRESULT* result) {
    if (header->idFrom != 0 || header->code != HDN_ITEMCHANGINGW)
        return false;
    const auto* change = reinterpret_cast<const NMHEADERW*>(header);
    if ((change->iItem != 1 && change->iItem != 3) || !change->pitem ||
        !(change->pitem->mask & HDI_WIDTH))
        return false;
    int left = change->iItem - 1;
    m_graphicList.SetColumnWidth(left, m_graphicList.GetColumnWidth(left) + change->pitem->cxy);
    *result = 1;
    return true;
}

void CChartDlg::StartHelp() {
    WCHAR arguments[64] = {};
    CString topic(kHelpTopic);
    for (int i = 0; i < topic.GetLength() && i < 63; ++i)
        arguments[i] = topic[i];
    PROCESS_INFORMATION started{};
    if (::CreateProcessW(kHelpViewer, arguments, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                         nullptr, &started)) {
        ::CloseHandle(started.hThread);
        ::CloseHandle(started.hProcess);
    }
}

LRESULT CChartDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE: {
        bool active = LOWORD(wParam) == WA_ACTIVE;
        SetChartDialogActive(m_hWnd, active);
        if (active && m_model.m_nFullScreen == 50) {
            ::SHSipPreference(m_hWnd, SIP_FORCEDOWN);
            CoverScreen();
            m_model.m_bRenderNeeded = 0;
            Invalidate(FALSE);
        }
        break;
    }
    case WM_HELP:
        StartHelp();
        break;
    case WM_VSCROLL:
        if (reinterpret_cast<HWND>(lParam) == m_tiltSlider.m_hWnd &&
            m_tiltSlider.TakeScroll(LOWORD(wParam), m_model))
            Invalidate(TRUE);
        break;
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (RefuseHiddenColumnWidth(reinterpret_cast<const NMHDR*>(lParam), &result))
            return result;
        break;
    }
    case WM_COMMAND:
        if (!RunCommand(LOWORD(wParam)))
            return 0;
        break;
    case WM_INITMENUPOPUP: {
        // Scale of the Edit menu is grayed for a pie.
        LRESULT result = CDialog::WindowProc(message, wParam, lParam);
        CMenu* edit = m_pBarMenu ? m_pBarMenu->GetSubMenu(1) : nullptr;
        if (edit && reinterpret_cast<HMENU>(wParam) == edit->GetSafeHmenu())
            edit->EnableMenuItem(ID_SCALE_MENU,
                                 MF_BYCOMMAND |
                                     (m_model.m_chartType == Pie ? MF_GRAYED : MF_ENABLED));
        return result;
    }
    default:
        break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CChartDlg::OnTimer(UINT id) {
    KillTimer(id);
    if (id == IDT_DRAG_END)
        m_dividerDrag = 0;
    else if (id == IDT_HIDE_NOTE)
        m_note.ShowWindow(SW_HIDE);
    else if (id == IDT_BUILD_MENUS)
        BuildOwnerDrawMenus();
    Default();
}

void CChartDlg::OnNoteClicked() {
    m_note.ShowWindow(SW_HIDE);
}

void CChartDlg::OnDestroy() {
    Default();
    m_pImageList.reset();
    m_menuPopups.DestroyMenu();
    m_menuMain.DestroyMenu();
    // Every image, brush, pen and font of the canvas, the white table brush of slot 52 and
    // the menu font included.
    m_canvas.Release();
    RemoveSheetDialogSubclass(m_hWnd);
    ::SendMessageW(m_sheet.main, WM_COMMAND, SHEET_CMD_CHART_CLOSED, 0);
    TypeIntoNameBox(m_sheet.main,
                    m_model.m_nSelected == -1 ? CString(u"A1") : m_model.m_strDefinition);
    ::SendMessageW(m_sheet.main, WM_COMMAND, SHEET_CMD_GOTO, 0);
    if (!m_bBackToExcel)
        if (HWND tray = FindTrayWindow())
            ::PostMessageW(tray, WM_COMMAND, ID_TRAY_CHARTDONE, 0);
}

void CChartDlg::ShowGraphicList() {
    OpenGraphicList();
}

void CChartDlg::HideGraphicList() {
    m_graphicList.ShowWindow(SW_HIDE);
    m_bListShown = 0;
    if (m_commandBar.GetSafeHwnd())
        m_commandBar.EnableWindow(TRUE);
}

void CChartDlg::BuildTablePage(int page) {
    if (!m_tableView.ShowPage(m_model, m_table, m_canvas, static_cast<TableViewKind>(page),
                              m_canvas.m_resources))
        return;
    m_model.m_bRenderNeeded = 0;
    Invalidate(TRUE);
}
