// The chart dialog: the window of one chart visit. It holds the chart model, the spreadsheet's
// windows found by the visit and the graphic definitions collected from the names dialog, and
// reads the open graphic's cells from the spreadsheet.
#pragma once

#include "afx/afx.h"
#include "chart/app/GraphicDefinition.h"
#include "chart/app/SheetWindows.h"
#include "chart/engine/ChartModel.h"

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
    void UpdateToolButtons(int mode);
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

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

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
};
