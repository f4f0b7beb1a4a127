#include "afx/afx.h"
#include "chart/app/ChartDlg.h"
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
    // The chart window: the graphic list and the hidden edit that receives the pasted cells.
    AfxAddDialogTemplate(set, {.id = IDD_CHART,
                               .caption = u"Pocket Excel   ",
                               .cx = 228,
                               .cy = 200,
                               .style = WS_POPUP | WS_VISIBLE,
                               .fontFace = u"Tahoma",
                               .items = {{u"SysListView32", IDC_GRAPHIC_LIST, u"", 0, 0, 228, 120,
                                          WS_CHILD | WS_BORDER | WS_TABSTOP | LVS_REPORT |
                                              LVS_SINGLESEL | LVS_SHOWSELALWAYS},
                                         {u"EDIT", IDC_PASTE_EDIT, u"", 0, 190, 40, 10,
                                          WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL}}});
}
