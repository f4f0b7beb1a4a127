#include "afx/afx.h"
#include "chart/app/ChartDlg.h"
#include "chart/app/ChartDlgCommands.h"
#include "chart/app/ChartIds.h"
#include "chart/app/resources/ChartResources.h"

void AddChartDialogs(hh::ResourceSet& set) {
    // The coordinator stays below the screen; its buttons are never seen.
    AfxAddDialogTemplate(set, {.id = IDD_SHEETLINK,
                               .caption = u"Pocket Excel ",
                               .cx = 293,
                               .cy = 159,
                               .style = WS_POPUP | WS_CAPTION,
                               .exStyle = WS_EX_CAPTIONOKBTN,
                               .fontFace = u"Tahoma",
                               .items = {{u"STATIC", IDC_SHEET_BUTTON, u"", 4, 4, 11, 13,
                                          WS_CHILD | WS_VISIBLE | SS_BITMAP | SS_NOTIFY},
                                         {u"BUTTON", IDC_ATTACH, u"Adicionar", 40, 130, 60, 14,
                                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
                                         {u"BUTTON", IDC_DETACH, u"Eliminar", 110, 130, 60, 14,
                                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
                                         {u"BUTTON", IDC_LINK_DEFAULT, u"Default", 180, 130, 60, 14,
                                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON}}});
    // The about picture, also the cover shown while the chart program drives the spreadsheet.
    AfxAddDialogTemplate(set, {.id = IDD_CHART_ABOUT,
                               .caption = u"Pocket Excel  ",
                               .cx = 228,
                               .cy = 221,
                               .style = WS_POPUP | DS_ABSALIGN,
                               .fontFace = u"Tahoma",
                               .items = {{u"STATIC", IDC_ABOUT_TITLE, u"Plotivanta2", 8, 6, 88, 10,
                                          WS_CHILD | WS_VISIBLE | SS_LEFT},
                                         {u"STATIC", IDC_ABOUT_LINE, u"Charts for Pocket Excel", 8,
                                          17, 88, 10, WS_CHILD | WS_VISIBLE | SS_LEFT},
                                         {u"BUTTON", IDC_ABOUT_OK, u"Ok", 170, 200, 50, 14,
                                          WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON},
                                         {u"STATIC", IDC_ABOUT_PICTURE, u"", 0, 0, 228, 221,
                                          WS_CHILD | WS_VISIBLE | SS_BITMAP}}});
    // The chart window. Its code places every control; the table view and scale bar are plain
    // windows until their own controls take them over.
    AfxAddDialogTemplate(
        set,
        {.id = IDD_CHART,
         .caption = u"Pocket Excel   ",
         .cx = 160,
         .cy = 140,
         .style = WS_POPUP | WS_VISIBLE,
         .fontFace = u"Tahoma",
         .items = {
             {u"STATIC", IDC_TABLE_VIEW, u"", 0, 135, 160, 1, WS_CHILD | WS_VISIBLE},
             {u"STATIC", IDC_SCALEBAR, u"", 0, 0, 160, 120, WS_CHILD},
             {u"STATIC", IDC_NOTE, u"", 10, 40, 140, 40, WS_CHILD | SS_NOTIFY | SS_CENTER},
             {TRACKBAR_CLASS, IDC_TILT_SLIDER, u"", 150, 20, 10, 90, WS_CHILD | TBS_VERT},
             // Enter commits an entry through the default button; the entry edit waits right
             // of the window until an entry moves it to the top.
             {u"BUTTON", IDC_ENTRY_OK, u"OK", 130, 0, 30, 12, WS_CHILD | BS_DEFPUSHBUTTON},
             {u"EDIT", IDC_ENTRY_EDIT, u"", 200, 0, 128, 12,
              WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL},
             {u"SysListView32", IDC_GRAPHIC_LIST, u"", 0, 0, 160, 135,
              WS_CHILD | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS},
             {u"STATIC", IDC_ZOOM_NAVIGATOR, u"", 88, 16, 70, 42, WS_CHILD | SS_NOTIFY},
             {u"EDIT", IDC_PASTE_EDIT, u"", 0, 130, 40, 10,
              WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL},
             {u"STATIC", IDC_LOAD_DATA, u"", 0, 0, 1, 1, WS_CHILD},
             {u"BUTTON", IDC_UNUSED_BUTTON, u"", 0, 0, 1, 1, WS_CHILD | BS_PUSHBUTTON},
             {u"STATIC", IDC_UNUSED_STATIC, u"", 0, 0, 1, 1, WS_CHILD}}});
}
