// Resource ids, commands, controls and timers of the chart window.
#pragma once

#include "chart/app/GraphicDefinition.h"
#include "chart/app/ScaleBar.h"   // IDC_SCALEBAR, ID_SCALE_CHANGED
#include "chart/app/TableView.h"  // IDC_TABLE_VIEW, the four paging commands
#include "chart/app/TiltSlider.h" // IDC_TILT_SLIDER
#include "platform/platform.h"

// Menus and toolbar.
inline constexpr UINT IDR_MENU_POPUPS = 147; // the popups of the strips
inline constexpr UINT IDR_TOOLBAR_SCALE = 163;
inline constexpr UINT IDR_MENU_MAIN = 300;
inline constexpr UINT IDR_MENU_BAR = 301; // the command bar's placeholders

// Icons of the graphic list, images 0 to 9 in this order; a chart type t is image t + 1.
inline constexpr UINT kGraphicListIcons[10] = {153, 154, 150, 151, 149, 152, 162, 168, 169, 306};

// Controls of the chart window.
inline constexpr int IDC_ENTRY_OK = 1002;
inline constexpr int IDC_UNUSED_BUTTON = 1010;
inline constexpr int IDC_UNUSED_STATIC = 1019;
inline constexpr int IDC_TITLE_LABEL = 1017;
inline constexpr int IDC_ENTRY_EDIT = 1018;
inline constexpr int IDC_NOTE = 1024;
inline constexpr int IDC_VALUE_TIP = 509;
inline constexpr UINT IDC_COMMAND_BAR = 0xE800;

// Timers.
inline constexpr UINT_PTR IDT_DRAG_END = 3999;
inline constexpr UINT_PTR IDT_HIDE_NOTE = 4005;
inline constexpr UINT_PTR IDT_BUILD_MENUS = 4006;

// Commands of menu 300 and their twins of menu 147 (the strips' popups).
inline constexpr UINT ID_HELP_MENU = 32939;
inline constexpr UINT ID_HELP_KEY = 32868;
inline constexpr UINT ID_EXPORT_BMP = 32805;
inline constexpr UINT ID_COPY_CLIPBOARD = 32879;
inline constexpr UINT ID_EDIT_NAME = 32849;
inline constexpr UINT ID_EDIT_TITLE = 32844;
inline constexpr UINT ID_EDIT_AXIS_Y = 32843;
inline constexpr UINT ID_EDIT_AXIS_X = 32863;
inline constexpr UINT ID_SCALE_MENU = 32865;
inline constexpr UINT ID_SCALE_TOOL = 32866;
inline constexpr UINT ID_SCALE_TOOL_ACTIVE = 32867;
inline constexpr UINT ID_ZOOM_SHOW_ALWAYS = 32776;
inline constexpr UINT ID_ZOOM_HIDE_ALWAYS = 32777;
inline constexpr UINT ID_ZOOM_AUTOMATIC = 32778;
inline constexpr UINT ID_FULL_SCREEN = 32806;
inline constexpr UINT ID_LANDSCAPE_MENU = 32931;
inline constexpr UINT ID_LANDSCAPE = 32871;
inline constexpr UINT ID_SERIES_ROWS_POPUP = 32819;
inline constexpr UINT ID_SERIES_COLUMNS_POPUP = 32820;
inline constexpr UINT ID_SHOW_GRID_POPUP = 32828;
inline constexpr UINT ID_SHOW_VALUES_POPUP = 32827;
inline constexpr UINT ID_SHOW_TITLES_POPUP = 32846;
inline constexpr UINT ID_SCATTER_LINES = 32935;
inline constexpr UINT ID_SCATTER_MARKERS = 32936;
inline constexpr UINT ID_SCATTER_ZERO = 32937;
inline constexpr UINT ID_SERIES_LABELS_YES_POPUP = 32830;
inline constexpr UINT ID_SERIES_LABELS_NOT_POPUP = 32829;
inline constexpr UINT ID_CATEG_LABELS_YES_POPUP = 32874;
inline constexpr UINT ID_CATEG_LABELS_NOT_POPUP = 32875;
inline constexpr UINT ID_BACKGROUND_LAST = 32896;
inline constexpr UINT ID_TYPE_BARS3D_POPUP = 32824;
inline constexpr UINT ID_TYPE_BARS2D_POPUP = 32862;
inline constexpr UINT ID_TYPE_PILE3D_POPUP = 32878;
inline constexpr UINT ID_TYPE_PILE2D_POPUP = 32881;
inline constexpr UINT ID_TYPE_LINES3D_POPUP = 32825;
inline constexpr UINT ID_TYPE_LINES2D_POPUP = 32826;
inline constexpr UINT ID_TYPE_PIE_POPUP = 32823;
inline constexpr UINT ID_TYPE_SCATTER_POPUP = 32933;
inline constexpr UINT ID_TABLE_SERIES = 32858;
inline constexpr UINT ID_TABLE_SERIES_STATS = 32859;
inline constexpr UINT ID_TABLE_DATA_SHEET = 32860;
inline constexpr UINT ID_TABLE_INFO = 32864;
inline constexpr UINT ID_TABLE_CATEGORIES = 32870;
inline constexpr UINT ID_TABLE_CATEG_STATS = 32876;

// Commands of the chart window's own controls (the table view's and the scale bar's come with
// them).

// Tool-button modes of the command bar.
inline constexpr int kToolsPie = 0;    // the scale button shown and disabled
inline constexpr int kToolsNormal = 1; // the scale button enabled
inline constexpr int kToolsScaled = 2; // the active-scale button instead
