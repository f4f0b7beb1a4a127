// The chart dialog: the window of one chart visit. It holds the chart model, the spreadsheet's
// windows found by the visit and the graphic definitions collected from the names dialog, and
// reads the open graphic's cells from the spreadsheet.
#pragma once

#include "afx/afx.h"
#include "chart/app/EntryEdit.h"
#include "chart/app/GraphicDefinition.h"
#include "chart/app/MenuCommandBar.h"
#include "chart/app/ScaleBar.h"
#include "chart/app/SheetWindows.h"
#include "chart/app/TableView.h"
#include "chart/app/TiltSlider.h"
#include "chart/engine/ChartCanvas.h"
#include "chart/engine/ChartModel.h"
#include "chart/engine/DibImage.h"
#include "chart/engine/TablePages.h"
#include "chart/engine/ZoomNavigator.h"

#include <memory>

// Controls and commands of the chart dialog.
inline constexpr int IDD_CHART = 130;
inline constexpr int IDC_PASTE_EDIT = 1013;
inline constexpr int IDC_LOAD_DATA = 1015;
inline constexpr UINT ID_OPEN_GRAPHIC = 32842;
inline constexpr UINT ID_SAVE_GRAPHIC = 32841;
inline constexpr UINT ID_DELETE_GRAPHIC = 32840;

// Strings of the chart program.
inline constexpr UINT IDS_SERIES_WORD = 57402;   // "Series"
inline constexpr UINT IDS_CATEGORY_WORD = 57403; // "Categ. "
inline constexpr UINT IDS_MAX_DATA = 57406;      // "The maximum data number has been reached."

inline constexpr int kMaxFoundDefinitions = 100;

class CChartDlg : public CDialog {
public:
    explicit CChartDlg(CWnd* parent = nullptr);

    // Reads the open graphic's data: its defined name is typed into the spreadsheet's name
    // box, the range is selected and copied, pasted into the hidden paste edit and parsed into
    // the model. Nothing happens while no graphic is open.
    void LoadSheetData();

    // The stored graphics (a definition's text in the workbook's names dialog).
    // Sets the model's settings and the menu checks from a definition, reloads the data and
    // draws the chart again.
    void ApplyGraphicDefinition(const CString& definition);
    // Stores the current settings under the open graphic's name; the old definition goes only
    // once the new one is in the names dialog.
    void SaveGraphic();
    // Removes the open graphic's definition (after asking when ask is 1).
    void DeleteGraphic(int ask);
    void OnGraphicListClick(NMHDR* header, LRESULT* result);
    void OnGraphicListKillFocus(NMHDR* header, LRESULT* result);

    // Rows of the graphic list.
    void InsertGraphicRow(int row, const GraphicRow& graphic);
    GraphicRow ReadGraphicRow(int row) const;
    int GraphicRowCount() const;

    // Steps that the chart window's menus, command bar, renderer and tables carry out; here
    // they keep only what the graphic definitions need.
    void CheckMenuItem(UINT id, bool checked);
    // The scale tools of the command bar for mode 0 (Pie), 1 (normal) or 2 (a user scale).
    void UpdateToolbarButtons(int mode);
    void RenderChart();
    void BuildTablePage(int page);
    void LeaveFullScreen();
    void ShowGraphicList();
    void HideGraphicList();

    int m_bBackToExcel = 0;
    int m_bListShown = 0;

    ChartModel m_model;
    SheetWindows m_sheet;
    CString m_foundDefinitions[kMaxFoundDefinitions];
    int m_nFoundDefinitions = 0;

    // --- The chart window: start-up and shutdown, commands, painting and the stylus -------

    // Runs one command of the menus, the tool buttons, the strips or the child controls;
    // false when the command skips default handling.
    bool RunCommand(UINT id);
    // Draws the chart when a render is due (m_bRenderNeeded) into the canvas.
    void Draw();
    // draw, then invalidate with erasing and update the window.
    void RenderNow();
    // A render at the next paint.
    void RenderLater();
    // The canvas size of the current zoom level (plus the full-screen rows).
    void SizeCanvas();
    // Copies back the unclamped values and ends the user scale.
    void DropUserScale();
    void ChangeType(ChartType type);
    void OpenGraphicList();
    void ExportBmp();
    void CopyToClipboard();
    void EnterFullScreen();
    void CoverWholeScreen();
    void ReturnBelowTaskbar();
    // The pie's tilt back to 0, the slider with it.
    void ResetTilt();
    void ToggleLandscape();
    void StartHelp();
    // The full-screen geometry once the window is placed: the window moved to (0, 0) 240 x
    // 320, the taskbar and the input-panel button hidden.
    void CoverScreen();
    // Places the table view below the bottom strip down to bottom.
    void PlaceTableView(int bottom);
    // Checks one item of the command bar's menu.
    void SetMenuCheck(UINT id, bool checked);
    bool MenuChecked(UINT id) const;
    void UncheckChartTypeItems();
    // The command bar's menus filled with menu 300's items as owner-drawn items with icons,
    // the bar's captions and tooltips, and menu 147 loaded for the strips.
    void BuildOwnerDrawMenus();
    void SetupCommandBar();
    // The composition of the chart area for a navigator move or a pan: the canvas at the
    // scroll offsets with the strips, copied into the window.
    void ComposeChartArea();
    void ClampScroll();
    // The navigator's rectangle from the scroll offsets.
    void UpdateNavigatorRect();
    // The bottom strip's table view name, type name and type icon; top is the strip's top
    // in m_composeDC.
    void DrawStripTexts(HDC dc, int top);
    // The pie's series line, right-aligned in box; the underline runs under the k/n part.
    void DrawPieLine(HDC dc, RECT box, int underlineChars);
    CString PieLineText() const;
    // The underscores that run under the k/n part of the pie line: its length plus one.
    int PieUnderlineChars() const;
    void DrawDividerMarker(int y);
    // The value tip's text for a press at window point (x, y); empty when nothing was hit.
    CString ValueTipText(int x, int y);
    void ShowValueTip(int x, int y, const CString& text);
    void NextPieSeries();
    void ZoomOut();
    void ZoomIn();
    void OpenTablePopup(int y);
    void OpenOptionsPopup(int x, int y);
    // The y of the strips' popups.
    int PopupBottom() const;
    // Hides the graphic list once a press lands below it.
    bool PressOnList(int y);
    bool PressInPortrait(int x, int y);
    bool PressInLandscape(int x, int y);
    void StartDividerDrag(int y);
    void EndDividerDrag();
    // The entry edit: BeginEntry opens it in the mode stored in m_entryMode, CommitEntry
    // (its default button, Enter) stores the text or, for a name, checks and saves it; the
    // title label edits the title.
    void BeginEntry();
    void CommitEntry();
    void OnTitleLabelClick();
    // The scale bar.
    void OpenScaleBar();
    void ApplyUserScale();

    ChartCanvas m_canvas;
    CDibImage m_dib;
    CMenuCommandBar m_commandBar;
    CMenu* m_pBarMenu = nullptr;
    CMenu m_menuMain;
    CMenu m_menuPopups;
    // Owned; also released when the window goes without its WM_DESTROY reaching the object.
    std::unique_ptr<CImageList> m_pImageList;
    HWND m_hTipWnd = nullptr;
    int m_bPanning = 0;
    int m_dividerDrag = 0;

    // The child controls and the table page on screen.
    CTableView m_tableView;
    TableState m_table;
    CScaleBar m_scaleBar;
    CStatic m_note;
    CTiltSlider m_tiltSlider;
    CButton m_entryOk;
    CEntryEdit m_entryEdit;
    CListCtrl m_graphicList;
    CZoomNavigator m_navigator;
    CEdit m_pasteEdit;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnTimer(UINT id);
    void OnSize(UINT type, int cx, int cy);
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnNoteClicked();
    // The owner-drawn items of the command bar's menus.
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    DECLARE_MESSAGE_MAP()

    // The start-up steps.
    void InitModelDefaults();
    void LoadDisplayTexts();
    void CreateFonts();
    void FillGraphicList();
    void OpenPreselectedGraphic();
    // WM_NOTIFY of the list's header: a hidden column's new width goes to its left neighbour.
    bool RefuseHiddenColumnWidth(const NMHDR* header, LRESULT* result);

private:
    void ForcePanelDownTwice();
    void SetGraphicRowText(int row, int column, const CString& text);
    // After a save or delete: the chart dialog in front, the spreadsheet and its names dialog
    // shown behind it, the input panel back.
    void RestoreSheetWindows();
    // Parks the input panel, finds the stored definition in the names dialog and selects it
    // there with the spreadsheet's windows hidden; -1, with the windows restored and the user
    // told, when the names dialog did not answer or no longer holds it.
    int SelectStoredGraphic(const CString& definition);
    // Shows a string of the program's table in a message box.
    int ProgramBox(UINT id, LPCWSTR fallback, UINT type);
    // A string of the program's table, or the English text when the table lacks it.
    static CString ProgramString(UINT id, LPCWSTR fallback);
    // Closes the open graphic after its data was refused and shows the graphic list again.
    void CloseRefusedGraphic();
    // The entry edit moved off the window, the input panel down, the command bar enabled.
    void CloseEntry();
    // A new name: refused (the edit stays open), unchanged, or confirmed and saved.
    void CommitName(const CString& name);
};
