// The chart window's commands: the items of its menus and of the strips' popups, the tool
// buttons and the commands of its child controls.
#include "chart/app/ChartDlgCommands.h"

#include "chart/app/ChartDlg.h"
#include "chart/app/ChartIds.h"
#include "chart/app/GraphicDefinition.h"
#include "chart/engine/Renderer.h"

#include <cstring>

namespace {

// 26 + 294 = 320, so a window placed at kDialogTop with kDialogHeight ends exactly at the screen's
// bottom. ReturnBelowTaskbar relies on that sum; change the two together.
constexpr int kDialogTop = 26;
constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;
// Down to the screen's bottom: the command bar is the window's own child along its bottom
// edge, where the menu bar of the screen sits (y 294 to 320), below the bottom strip.
constexpr int kDialogHeight = 294;
// Height of the graphic list outside full screen. It leaves the lowest 25 of the window's 294
// pixels free, where the command bar lies.
constexpr int kListHeight = 269;
constexpr UINT kNoGraphicBox = 0x10040; // information icon, in the foreground
// Number of doubles, not bytes: DropUserScale copies 1000 * 8 = 8000 bytes, so m_values and
// m_savedValues must both hold at least this many.
constexpr int kCopiedValues = 1000;
constexpr const WCHAR* kProgramTitle = u"Plotivanta2";

// Ties a chart type to its main menu item and to the popup item that does the same. ChangeType is
// given the type alone, so it cannot tell which of the two was used.
struct TypeCommand {
    UINT id;
    UINT twin;
    ChartType type;
};
constexpr TypeCommand kTypeCommands[8] = {{ID_TYPE_BARS3D, ID_TYPE_BARS3D_POPUP, Bars3D},
                                          {ID_TYPE_BARS2D, ID_TYPE_BARS2D_POPUP, Bars2D},
                                          {ID_TYPE_PILEBARS3D, ID_TYPE_PILE3D_POPUP, PileBars3D},
                                          {ID_TYPE_PILEBARS2D, ID_TYPE_PILE2D_POPUP, PileBars2D},
                                          {ID_TYPE_LINES3D, ID_TYPE_LINES3D_POPUP, Lines3D},
                                          {ID_TYPE_LINES2D, ID_TYPE_LINES2D_POPUP, Lines2D},
                                          {ID_TYPE_PIE, ID_TYPE_PIE_POPUP, Pie},
                                          {ID_TYPE_SCATTER, ID_TYPE_SCATTER_POPUP, Scatter}};

// The table views that a command shows.
struct TableCommand {
    UINT id;
    TableViewKind view;
};
// TableGraphicInfo is not listed: its command is handled in RunCommand's switch, which rebuilds
// that table even when it is already showing.
constexpr TableCommand kTableCommands[5] = {{ID_TABLE_SERIES, TableSeries},
                                            {ID_TABLE_SERIES_STATS, TableSeriesStatistics},
                                            {ID_TABLE_DATA_SHEET, TableDataSheet},
                                            {ID_TABLE_CATEGORIES, TableCategories},
                                            {ID_TABLE_CATEG_STATS, TableCategStatistics}};

bool Is(UINT id, UINT first, UINT second) {
    return id == first || id == second;
}

} // namespace

// The leading :: is needed. Inside the member the plain name finds the member itself, which hides
// the free function.
void CChartDlg::RenderChart() {
    ::RenderChart(m_model, m_canvas);
}

// Renders into the canvas at once but puts nothing on the screen; a caller that wants the result
// seen must invalidate the window too. The flag is raised first so that the renderer, which gets
// the model, finds it set, and is cleared so that later paints need not render again.
void CChartDlg::Draw() {
    m_model.m_bRenderNeeded = 1;
    RenderChart();
    m_model.m_bRenderNeeded = 0;
}

// UpdateWindow sends the paint message directly instead of leaving it to the queue, so the new
// chart is on the screen when this returns.
void CChartDlg::RenderNow() {
    Draw();
    Invalidate(TRUE);
    UpdateWindow();
}

// Leaves the flag raised and only asks for a repaint, so several changes in a row cost no
// rendering here.
void CChartDlg::RenderLater() {
    m_model.m_bRenderNeeded = 1;
    Invalidate(TRUE);
}

void CChartDlg::SizeCanvas() {
    m_model.ApplyZoomSize();
}

// Puts the saved values back only while a user scale is on. With the flag off, m_savedValues may
// be out of date and must not overwrite m_values; a second call therefore changes nothing.
void CChartDlg::DropUserScale() {
    if (m_model.m_bUserScale == 1)
        std::memcpy(m_model.m_values, m_model.m_savedValues, kCopiedValues * sizeof(double));
    m_model.m_bUserScale = 0;
}

// Choosing the type already showing changes nothing. Pie and Scatter have branches of their own
// because they reset paging and the series offset; the other six types share the rest and may keep
// the user's scale.
void CChartDlg::ChangeType(ChartType t) {
    ChartModel& m = m_model;
    ChartType current = m.m_chartType;
    if (t == Pie) {
        if (current == Pie)
            return;
        // A pie has no value axis to scale, so the scale button is disabled here, and the user's
        // scale is dropped below before the chart is drawn.
        UpdateToolbarButtons(kToolsPie);
        m.m_chartType = Pie;
        ResetTilt();
        UncheckChartTypeItems();
        SetMenuCheck(ID_TYPE_PIE, true);
        m.m_seriesOffset = 0;
        m.m_nColumnPage = m.m_nRowPage = 0;
        BuildTablePage(TableSeries);
        DropUserScale();
        m.m_nPieSeries = 0;
        RenderNow();
        return;
    }
    if (t == Scatter) {
        if (current == Scatter)
            return;
        // Coming from bars or lines without a user scale, the buttons are already in their normal
        // state. From a pie the scale button has to be enabled again.
        if (current == Pie || m.m_bUserScale) {
            UpdateToolbarButtons(kToolsNormal);
            DropUserScale();
        }
        m.m_chartType = Scatter;
        // An offset of 1 belongs to Scatter alone: the pie branch and the way out of Scatter below
        // both put it back to 0.
        m.m_seriesOffset = 1;
        m.m_nColumnPage = m.m_nRowPage = 0;
        BuildTablePage(TableSeries);
        UncheckChartTypeItems();
        SetMenuCheck(ID_TYPE_SCATTER, true);
        RenderNow();
        return;
    }
    bool stacked = t == PileBars3D || t == PileBars2D;
    bool fromStacked = current == PileBars3D || current == PileBars2D;
    // A user scale survives only within a group: stacked bars, or plain bars and lines. Bars3D to
    // Lines2D gives false and keeps it; Bars2D to PileBars2D gives true and drops it; PileBars3D
    // to PileBars2D keeps it again. Leaving Pie or Scatter gives true.
    bool leaveGroup =
        stacked ? !fromStacked : (current == Pie || fromStacked || current == Scatter);
    if (leaveGroup) {
        UpdateToolbarButtons(kToolsNormal);
        DropUserScale();
    }
    if (current == t)
        return;
    if (current == Pie || current == Scatter) {
        if (current == Scatter)
            m.m_seriesOffset = 0;
        // Page numbers counted for the old table may not exist in the new one, so both go back to
        // 0 before the table is built.
        m.m_nColumnPage = m.m_nRowPage = 0;
        BuildTablePage(TableSeries);
    }
    m.m_chartType = t;
    UncheckChartTypeItems();
    SetMenuCheck(TypeMenuId(t), true);
    // Still set only when the type stayed within its group, as DropUserScale clears it above. The
    // values are then fitted to the scale before drawing.
    if (m.m_bUserScale)
        ClampValuesToScale(m);
    RenderNow();
}

void CChartDlg::OpenGraphicList() {
    if (m_commandBar.GetSafeHwnd())
        m_commandBar.EnableWindow(FALSE);
    // -1 means that no graphic is selected, so there is no row to scroll to.
    if (m_model.m_nSelected != -1)
        m_graphicList.EnsureVisible(m_model.m_nSelected, FALSE);
    // 50 is the "on" value of m_nFullScreen, set by full screen and landscape alike; 0 is off.
    int height = m_model.m_nFullScreen == 50 ? kScreenHeight : kListHeight;
    m_graphicList.SetWindowPos(&wndTop, 0, 0, kScreenWidth, height, SWP_SHOWWINDOW);
    m_graphicList.SetFocus();
    m_bListShown = 1;
    // With no graphics to list, the window is shown and one message pumped before the box appears.
    // The command back to Excel is posted, not sent, so it runs after this method has returned.
    if (GraphicRowCount() == 0) {
        ShowWindow(SW_SHOW);
        PumpOneMessage();
        ProgramBox(IDS_NO_GRAPHIC, u"Not Graphic available.", kNoGraphicBox);
        PostMessage(WM_COMMAND, ID_BACK_TO_EXCEL, 0);
    }
}

void CChartDlg::ExportBmp() {
    CFileDialog dialog(FALSE, nullptr, u"", OFN_HIDEREADONLY | OFN_EXPLORER,
                       u"Bitmap Files (*.bmp)|*.bmp||", this);
    if (dialog.DoModal() != IDOK)
        return;
    HBITMAP image = RenderExportBitmap(m_model, m_canvas);
    // The && chain stops at the first failure, so no file is written from a missing bitmap or a
    // failed conversion, and written stays false for the message below.
    bool written =
        image && m_dib.CreateFromBitmap(image, nullptr) && m_dib.SaveBmpFile(dialog.GetPathName());
    // The bitmap handle belongs to this method and is freed whether or not the file was written;
    // otherwise each export would leak a GDI object.
    if (image)
        ::DeleteObject(image);
    // A failed write is said: the user must not believe the file is there.
    if (!written)
        ::MessageBoxW(m_hWnd, u"The graphic could not be written as a bitmap file.", kProgramTitle,
                      MB_ICONEXCLAMATION);
}

void CChartDlg::CopyToClipboard() {
    HBITMAP image = RenderExportBitmap(m_model, m_canvas);
    // Takes the same path as ExportBmp, with the clipboard as the last step in place of the file.
    bool copied = image && m_dib.CreateFromBitmap(image, nullptr) && m_dib.CopyToClipboard();
    if (image)
        ::DeleteObject(image);
    if (!copied)
        ::MessageBoxW(m_hWnd, u"The graphic could not be copied to the clipboard.", kProgramTitle,
                      MB_ICONEXCLAMATION);
}

void CChartDlg::CoverScreen() {
    ::SHFullScreen(m_hWnd, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON);
    MoveWindow(0, 0, kScreenWidth, kScreenHeight, TRUE);
}

// The top follows the view height and the reserve; bottom comes from the caller. In full screen
// with a reserve of 35, the top is 300 + 36 - 35 + 17 = 318 and the bottom 320, so a strip of 2
// pixels shows. The width of 243 from x = -1 reaches past both sides of the 240 pixel screen.
void CChartDlg::PlaceTableView(int bottom) {
    int top = static_cast<int>(m_model.m_viewHeight + 36 - m_model.m_bottomReserve + 17);
    m_tableView.SetWindowPos(nullptr, -1, top, 243, bottom - top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The model's tilt and the slider's position are separate states, set together so that they agree.
void CChartDlg::ResetTilt() {
    m_model.m_pieTilt = 0;
    m_tiltSlider.SendMessage(TBM_SETPOS, TRUE, 0);
}

// Full screen and landscape: the chart drawn, the taskbar, the input-panel button and the
// command bar hidden, the window over the whole screen.
void CChartDlg::CoverWholeScreen() {
    // Draws with the view size the caller has just set, so the first paint after the move already
    // has the new chart.
    Draw();
    ::SHFullScreen(m_hWnd, SHFS_HIDETASKBAR);
    ::SHFullScreen(m_hWnd, SHFS_HIDESIPBUTTON);
    m_commandBar.ShowWindow(SW_HIDE);
    ::SHFullScreen(m_hWnd, SHFS_HIDETASKBAR);
    MoveWindow(0, 0, kScreenWidth, kScreenHeight, TRUE);
    ::SHFullScreen(m_hWnd, SHFS_HIDETASKBAR);
    // The chart covers the window, so the background is not erased, which avoids a flash.
    Invalidate(FALSE);
    PlaceTableView(static_cast<int>(m_model.m_viewHeight + 20));
    UpdateWindow();
    ::SHFullScreen(m_hWnd, SHFS_HIDESIPBUTTON);
}

// Back to the window below the taskbar with the command bar.
void CChartDlg::ReturnBelowTaskbar() {
    ::SHFullScreen(m_hWnd, SHFS_SHOWTASKBAR);
    Draw();
    m_commandBar.ShowWindow(SW_SHOW);
    // Moved without a repaint: the Invalidate that follows asks for one of the whole window.
    MoveWindow(0, kDialogTop, kScreenWidth, kDialogHeight, FALSE);
    Invalidate(TRUE);
    ::SHFullScreen(m_hWnd, SHFS_SHOWTASKBAR | SHFS_SHOWSIPBUTTON);
    PlaceTableView(static_cast<int>(m_model.m_viewHeight + 19));
}

// The view's size and top must be set before CoverWholeScreen, whose Draw and PlaceTableView read
// them. Top 20 and height 300 add up to the screen's 320.
void CChartDlg::EnterFullScreen() {
    ChartModel& m = m_model;
    ResetTilt();
    m.m_nFullScreen = 50;
    m.m_viewHeight = 300;
    m.m_viewTop = 20;
    SizeCanvas();
    BringWindowToTop();
    CoverWholeScreen();
}

// BeginEntry also calls this, so that the edit opens over the normal layout with the command bar
// back in place.
void CChartDlg::LeaveFullScreen() {
    ChartModel& m = m_model;
    m.m_nFullScreen = 0;
    m.m_viewHeight = 250;
    ResetTilt();
    SizeCanvas();
    m.m_viewTop = 20;
    ReturnBelowTaskbar();
    UpdateWindow();
}

// Landscape swaps the sides of the model's view to 320 by 240, while the window itself stays 240
// by 320. The way in sets the chart size directly; the way back gets it from SizeCanvas.
void CChartDlg::ToggleLandscape() {
    ChartModel& m = m_model;
    if (!m.m_bLandscape) {
        ::SHSipPreference(m_hWnd, SIP_FORCEDOWN);
        m.m_viewHeight = 240;
        m.m_bLandscape = 1;
        m.m_viewWidth = 320;
        ResetTilt();
        m.m_nFullScreen = 50;
        m.m_viewTop = 0;
        m.m_chartWidth = 320;
        m.m_bottomReserve = 15;
        m.m_chartHeight = 240;
        // Landscape starts unzoomed. The navigator is hidden while m_nZoom still tells that it may
        // be showing; then zoom and scroll are cleared, and their old values are not kept for the
        // return.
        if (m.m_nZoom > 0)
            m_navigator.ShowWindow(SW_HIDE);
        m.m_nZoom = 0;
        m.m_scrollX = m.m_scrollY = 0;
        BringWindowToTop();
        CoverWholeScreen();
        return;
    }
    m.m_nFullScreen = 0;
    m.m_viewHeight = 250;
    m.m_bLandscape = 0;
    m.m_viewWidth = 240;
    m.m_pieTilt = 0;
    m.m_viewTop = 20;
    m.m_bottomReserve = 35;
    SizeCanvas();
    ReturnBelowTaskbar();
}

// Tries the command tables first, then the toggles, then the switch. The result is false only for
// the four table paging commands; an id that nothing here handles also gives true.
bool CChartDlg::RunCommand(UINT id) {
    ChartModel& m = m_model;
    for (const TypeCommand& command : kTypeCommands)
        if (Is(id, command.id, command.twin)) {
            ChangeType(command.type);
            return true;
        }
    for (const TableCommand& command : kTableCommands)
        if (id == command.id) {
            // Choosing the table already showing keeps its current page.
            if (m.m_tableView != command.view) {
                m.m_nColumnPage = m.m_nRowPage = 0;
                BuildTablePage(command.view);
            }
            return true;
        }
    if (id >= ID_BACKGROUND_FIRST && id <= ID_BACKGROUND_LAST) {
        for (UINT item = ID_BACKGROUND_FIRST; item <= ID_BACKGROUND_LAST; ++item)
            SetMenuCheck(item, false);
        SetMenuCheck(id, true);
        // The kind is the id's distance from the first one, so the ids must stay consecutive and
        // in the order of BackgroundKind. The first id gives 0, the next 1.
        m.m_background = static_cast<BackgroundKind>(id - ID_BACKGROUND_FIRST);
        RenderLater();
        return true;
    }
    // Series in rows or columns, series labels and category labels: the data are read again.
    struct Reload {
        // id is the menu item that gets the check mark, twin its popup counterpart, and other the
        // opposite choice, which loses its mark.
        UINT id, twin, other;
        // A pointer to member lets one loop serve all three flags.
        int ChartModel::*member;
        int value;
        bool resetsPieSeries;
        bool firstTable; // table 0 instead of the table showing
    };
    static const Reload kReloads[6] = {
        {ID_SERIES_IN_ROWS, ID_SERIES_ROWS_POPUP, ID_SERIES_IN_COLUMNS,
         &ChartModel::m_bSeriesInRows, 1, true, true},
        {ID_SERIES_IN_COLUMNS, ID_SERIES_COLUMNS_POPUP, ID_SERIES_IN_ROWS,
         &ChartModel::m_bSeriesInRows, 0, true, true},
        {ID_SERIES_LABELS_YES, ID_SERIES_LABELS_YES_POPUP, ID_SERIES_LABELS_NOT,
         &ChartModel::m_bSeriesLabels, 1, true, false},
        {ID_SERIES_LABELS_NOT, ID_SERIES_LABELS_NOT_POPUP, ID_SERIES_LABELS_YES,
         &ChartModel::m_bSeriesLabels, 0, true, false},
        {ID_CATEG_LABELS_YES, ID_CATEG_LABELS_YES_POPUP, ID_CATEG_LABELS_NOT,
         &ChartModel::m_bCategLabels, 1, false, false},
        {ID_CATEG_LABELS_NOT, ID_CATEG_LABELS_NOT_POPUP, ID_CATEG_LABELS_YES,
         &ChartModel::m_bCategLabels, 0, false, false}};
    for (const Reload& reload : kReloads) {
        if (!Is(id, reload.id, reload.twin))
            continue;
        // The sheet is not read again when the choice is already in force.
        if (m.*reload.member == reload.value)
            return true;
        // LoadSheetData takes no arguments, so the new choice has to be in the model before it is
        // called.
        m.*reload.member = reload.value;
        SetMenuCheck(reload.id, true);
        SetMenuCheck(reload.other, false);
        if (reload.resetsPieSeries)
            m.m_nPieSeries = 0;
        LoadSheetData();
        // The flag is cleared directly and not through DropUserScale, which would copy the old
        // saved values over the data just loaded.
        m.m_bUserScale = 0;
        if (m.m_chartType != Pie)
            UpdateToolbarButtons(kToolsNormal);
        RenderNow();
        // Read before the next line resets m_tableView; in the other order the table showing would
        // be forgotten.
        int table = reload.firstTable ? TableSeries : m.m_tableView;
        m.m_tableView = TableSeries;
        m.m_nColumnPage = m.m_nRowPage = 0;
        BuildTablePage(table);
        return true;
    }
    // The switches that toggle and draw again.
    if (Is(id, ID_GRID_LINES, ID_SHOW_GRID_POPUP)) {
        m.m_bShowGridLines = !m.m_bShowGridLines;
        SetMenuCheck(ID_GRID_LINES, m.m_bShowGridLines != 0);
        RenderLater();
        return true;
    }
    if (Is(id, ID_AXIS_VALUES, ID_SHOW_VALUES_POPUP) ||
        Is(id, ID_AXIS_TITLES, ID_SHOW_TITLES_POPUP)) {
        bool values = Is(id, ID_AXIS_VALUES, ID_SHOW_VALUES_POPUP);
        // A reference, so the flip below writes to the model itself.
        int& toggled = values ? m.m_bShowAxisValues : m.m_bShowAxisTitles;
        int other = values ? m.m_bShowAxisTitles : m.m_bShowAxisValues;
        toggled = !toggled;
        // The extra margin of 10 applies only when values and titles are both on. With values on,
        // switching titles on gives 10; switching either off gives 0 again. The flip must come
        // first, as the test reads the new state.
        m.m_axisTitleMargin = toggled && other == 1 ? 10 : 0;
        SetMenuCheck(values ? ID_AXIS_VALUES : ID_AXIS_TITLES, toggled != 0);
        RenderLater();
        return true;
    }
    struct ScatterSwitch {
        UINT id;
        int ChartModel::*member;
    };
    static const ScatterSwitch kScatterSwitches[3] = {
        {ID_SCATTER_LINES, &ChartModel::m_bScatterLines},
        {ID_SCATTER_MARKERS, &ChartModel::m_bScatterMarkers},
        {ID_SCATTER_ZERO, &ChartModel::m_bScatterForceZero}};
    for (const ScatterSwitch& sw : kScatterSwitches)
        if (id == sw.id) {
            m.*sw.member = !(m.*sw.member);
            SetMenuCheck(id, m.*sw.member != 0);
            // The switch and its check mark change under any chart type, but only a scatter chart
            // is drawn again.
            if (m.m_chartType == Scatter)
                RenderNow();
            return true;
        }

    switch (id) {
    case ID_HELP_MENU:
    case ID_HELP_KEY:
        StartHelp();
        break;
    case ID_OPEN_GRAPHIC:
        OpenGraphicList();
        break;
    case ID_SAVE_GRAPHIC:
        SaveGraphic();
        break;
    case ID_EXPORT_BMP:
        ExportBmp();
        break;
    case ID_COPY_CLIPBOARD:
        CopyToClipboard();
        break;
    case ID_DELETE_GRAPHIC:
        DeleteGraphic(1);
        break;
    case ID_BACK_TO_EXCEL:
        // Set before WM_CLOSE is sent, because SendMessage runs the close handler before it
        // returns.
        m_bBackToExcel = 1;
        SendMessage(WM_CLOSE);
        break;
    case ID_EDIT_NAME:
    case ID_EDIT_TITLE:
    case ID_EDIT_AXIS_Y:
    case ID_EDIT_AXIS_X:
        // BeginEntry takes the text and the length limit from this mode, so it is set first. For a
        // name with no graphic selected, BeginEntry clears the mode and opens nothing.
        m.m_entryMode = id == ID_EDIT_NAME     ? EntryName
                        : id == ID_EDIT_TITLE  ? EntryTitle
                        : id == ID_EDIT_AXIS_Y ? EntryAxisYTitle
                                               : EntryAxisXTitle;
        BeginEntry();
        break;
    case ID_SCALE_MENU:
    case ID_SCALE_TOOL:
    case ID_SCALE_TOOL_ACTIVE:
        OpenScaleBar();
        break;
    case ID_SCALE_CHANGED:
        ApplyUserScale();
        break;
    case ID_ZOOM_SHOW_ALWAYS:
        m.m_zoomMode = ShowAlways;
        SetMenuCheck(ID_ZOOM_SHOW_ALWAYS, true);
        SetMenuCheck(ID_ZOOM_HIDE_ALWAYS, false);
        SetMenuCheck(ID_ZOOM_AUTOMATIC, false);
        // At zoom 0 only the mode and the check marks change.
        if (m.m_nZoom > 0) {
            ::BitBlt(m_canvas.m_thumbWorkDC, 0, 0, 100, 80, m_canvas.m_thumbBackgroundDC, 0, 0,
                     SRCCOPY);
            m_navigator.ShowWindow(SW_SHOW);
            Draw();
        }
        break;
    case ID_ZOOM_HIDE_ALWAYS:
        m.m_zoomMode = HideAlways;
        SetMenuCheck(ID_ZOOM_SHOW_ALWAYS, false);
        SetMenuCheck(ID_ZOOM_HIDE_ALWAYS, true);
        SetMenuCheck(ID_ZOOM_AUTOMATIC, false);
        // Hidden whatever the zoom is; m_nZoom and the scroll position are left as they are.
        m_navigator.ShowWindow(SW_HIDE);
        break;
    case ID_ZOOM_AUTOMATIC:
        m.m_zoomMode = Automatic;
        SetMenuCheck(ID_ZOOM_SHOW_ALWAYS, false);
        SetMenuCheck(ID_ZOOM_HIDE_ALWAYS, false);
        SetMenuCheck(ID_ZOOM_AUTOMATIC, true);
        if (m.m_nZoom > 0)
            m_navigator.ShowWindow(SW_SHOW);
        break;
    case ID_FULL_SCREEN:
        EnterFullScreen();
        break;
    case ID_LANDSCAPE_MENU:
    case ID_LANDSCAPE:
        ToggleLandscape();
        break;
    case ID_TABLE_INFO:
        m.m_nColumnPage = m.m_nRowPage = 0;
        BuildTablePage(TableGraphicInfo);
        break;
    case ID_ZOOM_MOVED:
        // The navigator's position becomes a scroll offset: 0.01 and 0.0125 are 1/100 and 1/80,
        // the sides of the thumbnail. Moving right or down gives a negative offset: m_left 50 with
        // a chart 480 wide gives -240.
        m.m_scrollX = static_cast<int>(-0.01 * m_navigator.m_left * m.m_chartWidth);
        // 34 here against 35 in the conversion the other way, as the chart has always done.
        m.m_scrollY = static_cast<int>(-0.0125 * m_navigator.m_top * (m.m_chartHeight - 34 + 12));
        // The chart is not rendered again for a move; Draw is not called.
        ComposeChartArea();
        break;
    case ID_TABLE_COLPAGE_PREV:
    case ID_TABLE_ROWPAGE_PREV: {
        int& page = id == ID_TABLE_COLPAGE_PREV ? m.m_nColumnPage : m.m_nRowPage;
        // Pages count from 0, so on the first page nothing is changed or rebuilt.
        if (page >= 1) {
            --page;
            BuildTablePage(m.m_tableView);
        }
        return false;
    }
    case ID_TABLE_COLPAGE_NEXT:
    case ID_TABLE_ROWPAGE_NEXT:
        // The conditional yields the counter itself, not a copy, so the ++ in front changes the
        // model.
        ++(id == ID_TABLE_COLPAGE_NEXT ? m.m_nColumnPage : m.m_nRowPage);
        BuildTablePage(m.m_tableView);
        return false;
    default:
        break;
    }
    return true;
}

void CChartDlg::OpenScaleBar() {
    // The command bar stays disabled while the scale bar is open; ApplyUserScale enables it again.
    m_commandBar.EnableWindow(FALSE);
    // Must come before Open, which is handed both the image's device context and the markers this
    // call returns.
    const ScaleMarkers markers = DrawScaleImage(m_model, m_canvas);
    m_scaleBar.Open(m_canvas.m_scaleImageDC, m_canvas.m_titleBarDC, markers);
}

void CChartDlg::ApplyUserScale() {
    // The free function of the same name works on the model and returns the button mode to show;
    // without the :: the call would find this member instead.
    UpdateToolbarButtons(::ApplyUserScale(m_model, m_scaleBar.Markers()));
    m_commandBar.EnableWindow(TRUE);
    Draw();
    Invalidate(TRUE);
}
