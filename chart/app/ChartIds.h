// Resource ids and commands of the chart program's coordinator, sheet button, about picture
// and the commands it exchanges with the tray launcher.
#pragma once

#include "platform/platform.h"

// Dialogs.
inline constexpr UINT IDD_SHEETLINK = 102;
inline constexpr UINT IDD_CHART_ABOUT = 136;

// Controls of the coordinator and of the about picture.
inline constexpr int IDC_SHEET_BUTTON = 1001;
inline constexpr int IDC_ATTACH = 1002;
inline constexpr int IDC_DETACH = 1003;
inline constexpr int IDC_LINK_DEFAULT = 1004;
inline constexpr int IDC_ABOUT_OK = 1002;
inline constexpr int IDC_ABOUT_PICTURE = 1005;
inline constexpr int IDC_ABOUT_TITLE = 1006;
inline constexpr int IDC_ABOUT_LINE = 1007;
inline constexpr int IDC_GRAPHIC_LIST = 1016;

// Icon and bitmaps.
inline constexpr UINT IDI_PROGRAM = 128;
inline constexpr UINT IDB_SHEET_BUTTON = 129;
inline constexpr UINT IDB_ABOUT_PICTURE = 139;
inline constexpr UINT IDB_POPUP_BANDS = 170;
inline constexpr UINT IDB_POPUP_ICONS = 171;

// Commands of the coordinator; 7509 and 7512 also go to the launcher.
inline constexpr UINT ID_LINK_HELP_KEY = 83;
inline constexpr UINT ID_LINK_HELP = 7509;
inline constexpr UINT ID_LINK_OPENCHART = 7510;
inline constexpr UINT ID_LINK_SHOW = 7511;
inline constexpr UINT ID_LINK_CLOSE = 7512;
inline constexpr UINT ID_LINK_NEWCHART = 7513;
// Commands to the launcher.
inline constexpr UINT ID_TRAY_CHARTDONE = 7513;
inline constexpr UINT ID_TRAY_ABOUT = 7519;
// Ends the chart dialog without telling the launcher.
inline constexpr UINT ID_BACK_TO_EXCEL = 32883;

// Items of the sheet button's popup.
inline constexpr UINT ID_BTN_HELP = 7500;
inline constexpr UINT ID_BTN_ABOUT = 7502;
inline constexpr UINT ID_BTN_SEPARATOR = 7503;
inline constexpr UINT ID_BTN_TOOLBAR = 7504;
inline constexpr UINT ID_BTN_OPENCHART = 7505;
inline constexpr UINT ID_BTN_NEWCHART = 7506;

// Timers.
inline constexpr UINT_PTR IDT_ATTACH = 6789;

// Strings.
inline constexpr UINT IDS_NO_GRAPHIC = 57345;    // "Not Graphic available."
inline constexpr UINT IDS_GRAPHIC_SAVED = 57349; // "Graphic Saved."
inline constexpr UINT IDS_ASK_DELETE = 57351;    // "Do you want to delete the current graphic?"
inline constexpr UINT IDS_TITLE_COLUMN = 57352;  // "Plotivanta2 Title"
// The entry edit's answers to a new name.
inline constexpr UINT IDS_NAME_MISSING = 57346;   // "You must enter a graphic name."
inline constexpr UINT IDS_NAME_REFERENCE = 57347; // "Invalid name.\nThe name looks like ..."
inline constexpr UINT IDS_NAME_TAKEN = 57348;     // "The name is already in the list."
inline constexpr UINT IDS_CONFIRM_CHANGE = 57350; // "Confirm the change?"
inline constexpr UINT IDS_HELP = 57388;
inline constexpr UINT IDS_ABOUT = 57390;
inline constexpr UINT IDS_TOOLBAR = 57391;
inline constexpr UINT IDS_WHITE = 57399;          // " White "
inline constexpr UINT IDS_NEW_DEFINITION = 57400; // the settings and titles of a new graphic
inline constexpr UINT IDS_OPEN_GRAPHIC = 57404;
inline constexpr UINT IDS_NEW_GRAPHIC = 57405;
inline constexpr UINT IDS_SHEET_NO_ANSWER = 57420;
inline constexpr UINT IDS_SAVE_REFUSED = 57421;
inline constexpr UINT IDS_GRAPHIC_MISSING = 57422;

// Commands of the spreadsheet's main window (wParam as sent) besides those of SheetWindows.h.
inline constexpr WPARAM SHEET_CMD_CHART_CLOSED = 98352;
inline constexpr WPARAM SHEET_CMD_CANCEL_EDIT = 33164;
inline constexpr WPARAM SHEET_CMD_SCROLL_HOME = 33312;
inline constexpr WPARAM SHEET_CMD_TOOLBAR = 33325;

// The help viewer and its topic.
inline constexpr const WCHAR* kHelpViewer = u"PegHelp.exe";
inline constexpr const WCHAR* kHelpTopic = u"Plotivanta2.htm#MAIN_CONTENTS";
