#include "afx/afx.h"
#include "chart/app/ChartDlg.h"
#include "chart/app/ChartDlgCommands.h"
#include "chart/app/ChartIds.h"
#include "chart/app/resources/ChartResources.h"

namespace {

using Item = hh::MenuTemplateItem;

Item Command(UINT id, std::u16string text, UINT flags = MF_STRING) {
    return Item{flags, id, std::move(text), {}};
}
Item Checked(UINT id, std::u16string text) {
    return Command(id, std::move(text), MF_STRING | MF_CHECKED);
}
Item Separator() {
    return Item{MF_SEPARATOR, 0, {}, {}};
}
Item Popup(std::u16string text, std::vector<Item> items) {
    return Item{MF_STRING | MF_POPUP, 0, std::move(text), std::move(items)};
}

// Menu 300: the command bar's four menus; a caption's "#n" names the icon cell of its item.
hh::MenuTemplate MainMenu() {
    std::vector<Item> backgrounds;
    const char16_t* names[12] = {u"White#-1",
                                 u"Blue Gradient#-1",
                                 u"Red Gradient#-1",
                                 u"Green Gradient#-1",
                                 u"Gray Gradient#-1",
                                 u"Bricks Texture#-1",
                                 u"Sand Texture#-1",
                                 u"Wood Texture#-1",
                                 u"Dark Wood Texture#-1",
                                 u"Red Bricks Texture#-1",
                                 u"Water Texture#-1",
                                 u"Black#-1"};
    for (UINT i = 0; i < 12; ++i)
        backgrounds.push_back(i == 0 ? Checked(ID_BACKGROUND_FIRST, names[i])
                                     : Command(ID_BACKGROUND_FIRST + i, names[i]));
    return hh::MenuTemplate{{
        Popup(u"App", {Command(ID_HELP_MENU, u"Help#23"), Separator(),
                       Command(ID_OPEN_GRAPHIC, u"Open Graphic#10"),
                       Command(ID_SAVE_GRAPHIC, u"Save Graphic #11"),
                       Command(ID_EXPORT_BMP, u"Export BMP#14"),
                       Command(ID_COPY_CLIPBOARD, u"Copy to ClipBoard #12"),
                       Command(ID_DELETE_GRAPHIC, u"Delete Graphic#13"), Separator(),
                       Command(ID_BACK_TO_EXCEL, u"Back to Excel#15")}),
        Popup(u"Edit",
              {Command(ID_EDIT_NAME, u"Graphic Name"), Command(ID_EDIT_TITLE, u"Graphic Title"),
               Command(ID_EDIT_AXIS_Y, u"Axis Y Title"), Command(ID_EDIT_AXIS_X, u"Axis X Title"),
               Separator(), Command(ID_SCALE_MENU, u"Scale#17")}),
        Popup(u"Option",
              {Popup(u"Zoom#16", {Checked(ID_ZOOM_SHOW_ALWAYS, u"Show Always#-1"),
                                  Command(ID_ZOOM_HIDE_ALWAYS, u"Hide Always#-1"),
                                  Command(ID_ZOOM_AUTOMATIC, u"Automatic#-1")}),
               Command(ID_FULL_SCREEN, u"Full Screen    #-1"),
               Command(ID_LANDSCAPE_MENU, u"LandScape#-1"), Separator(),
               Popup(u"Series In...", {Command(ID_SERIES_IN_ROWS, u"Rows#-1"),
                                       Checked(ID_SERIES_IN_COLUMNS, u"Columns#-1")}),
               Popup(u"Axis", {Checked(ID_GRID_LINES, u"Show Lines#-1"),
                               Checked(ID_AXIS_VALUES, u"Show Values#-1"),
                               Checked(ID_AXIS_TITLES, u"Show Titles#-1")}),
               Popup(u"Scatter XY", {Checked(ID_SCATTER_LINES, u"Show Lines#-1"),
                                     Checked(ID_SCATTER_MARKERS, u"Show Markers#-1"),
                                     Checked(ID_SCATTER_ZERO, u"Force Cero#-1")}),
               Popup(u"Include Series Labels", {Command(ID_SERIES_LABELS_YES, u"Yes#-1"),
                                                Checked(ID_SERIES_LABELS_NOT, u"Not#-1")}),
               Popup(u"Include Categ. Labels", {Command(ID_CATEG_LABELS_YES, u"Yes#-1"),
                                                Checked(ID_CATEG_LABELS_NOT, u"Not#-1")}),
               Popup(u"BackGround", std::move(backgrounds))}),
        Popup(u"Type",
              {Checked(ID_TYPE_BARS3D, u"Bars 3D #3"), Command(ID_TYPE_BARS2D, u"Bars 2D #4"),
               Command(ID_TYPE_PILEBARS3D, u"Pile Bars 3D #5"),
               Command(ID_TYPE_PILEBARS2D, u"Pile Bars 2D #6"),
               Command(ID_TYPE_LINES3D, u"Lines 3D #7"), Command(ID_TYPE_LINES2D, u"Lines 2D #8"),
               Command(ID_TYPE_PIE, u"Pie #9"), Command(ID_TYPE_SCATTER, u"Scatter#22")}),
    }};
}

// Menu 301: the four menus of the command bar, each with a placeholder until menu 300 fills
// them.
hh::MenuTemplate PlaceholderMenu() {
    return hh::MenuTemplate{
        {Popup(u"App", {Command(32900, u"aaa")}), Popup(u"Edit", {Command(32903, u"bbb")}),
         Popup(u"Option", {Command(32906, u"ccc")}), Popup(u"Type", {Command(32909, u"ddd")})}};
}

// Menu 147: the popups of the strips, the table views and the options.
hh::MenuTemplate StripMenus() {
    return hh::MenuTemplate{{
        Popup(u"",
              {Command(ID_TABLE_SERIES, u"Series"), Command(ID_TABLE_CATEGORIES, u"Categories"),
               Command(ID_TABLE_SERIES_STATS, u"Series Statistics"),
               Command(ID_TABLE_CATEG_STATS, u"Categ. Statistics"),
               Command(ID_TABLE_DATA_SHEET, u"Data Sheet"),
               Command(ID_TABLE_INFO, u"Info (Refresh)")}),
        Popup(u"", {Popup(u"Types", {Command(ID_TYPE_BARS3D_POPUP, u"Bars 3D"),
                                     Command(ID_TYPE_BARS2D_POPUP, u"Bars 2D"),
                                     Command(ID_TYPE_PILE3D_POPUP, u"Stock Bars 3D"),
                                     Command(ID_TYPE_PILE2D_POPUP, u"Stock Bars 2D"),
                                     Command(ID_TYPE_LINES3D_POPUP, u"Lines 3D"),
                                     Command(ID_TYPE_LINES2D_POPUP, u"Lines 2D"),
                                     Command(ID_TYPE_PIE_POPUP, u"Pie"),
                                     Command(ID_TYPE_SCATTER_POPUP, u"Scatter")}),
                    Popup(u"Series In ...", {Command(ID_SERIES_ROWS_POPUP, u"Rows"),
                                             Command(ID_SERIES_COLUMNS_POPUP, u"Columns")}),
                    Popup(u"Axis", {Command(ID_SHOW_GRID_POPUP, u"Show Lines"),
                                    Command(ID_SHOW_VALUES_POPUP, u"Show Values"),
                                    Command(ID_SHOW_TITLES_POPUP, u"Show Axis Titles")}),
                    Popup(u"Include Series Labels", {Command(ID_SERIES_LABELS_YES_POPUP, u"Yes"),
                                                     Command(ID_SERIES_LABELS_NOT_POPUP, u"Not")}),
                    Popup(u"Include Categ. Labels", {Command(ID_CATEG_LABELS_YES_POPUP, u"Yes"),
                                                     Command(ID_CATEG_LABELS_NOT_POPUP, u"Not")})}),
    }};
}

} // namespace

void AddChartWindowStrings(hh::ResourceSet& set) {
    const char16_t* texts[] = {
        // 57357-57362: the table views.
        u"Series", u"Series Statistics", u"Data Sheet", u"Graphic Info", u"Categories",
        u"Categ. Statistics",
        // 57363-57370: the chart types.
        u"Bars 3D", u"Lines 2D", u"Pie", u"Lines 3D", u"Bars 2D", u"Pile Bars 3D", u"Pile Bars 2D",
        u"Scatter",
        // 57371-57382: the captions of the graphic's information.
        u" Graphic Name:", u" Graphic Type:", u" Graphic Title:", u" Axis Y Title:",
        u" Axis X Title:", u" Series By:", u" Include Series Labels:", u" Include Categ. Labels:",
        u" Show Axis Titles:", u" Show Axis Values:", u" Show Grid Lines:", u" BackGround:",
        // 57383-57386: the words of its values.
        u" Yes ", u" Not ", u" Rows ", u" Columns "};
    UINT id = 57357;
    for (const char16_t* text : texts)
        set.AddString(id++, text);
    const char16_t* statistics[] = {u"Min", u"Max", u"Mean", u"StDev", u"Sum"};
    id = 57394;
    for (const char16_t* text : statistics)
        set.AddString(id++, text);
}

void AddChartMenus(hh::ResourceSet& set) {
    set.AddObject(RT_MENU, IDR_MENU_MAIN, std::make_shared<const hh::MenuTemplate>(MainMenu()));
    set.AddObject(RT_MENU, IDR_MENU_BAR,
                  std::make_shared<const hh::MenuTemplate>(PlaceholderMenu()));
    set.AddObject(RT_MENU, IDR_MENU_POPUPS, std::make_shared<const hh::MenuTemplate>(StripMenus()));
    set.AddObject(RT_TOOLBAR, IDR_TOOLBAR_SCALE,
                  std::make_shared<const hh::ToolBarTemplate>(
                      hh::ToolBarTemplate{16, 15, {ID_SCALE_TOOL, ID_SCALE_TOOL_ACTIVE}}));
}
