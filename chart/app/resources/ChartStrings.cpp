#include "afx/afx.h"
#include "chart/app/ChartDlg.h"
#include "chart/app/ChartIds.h"
#include "chart/app/GraphicDefinition.h"
#include "chart/app/resources/ChartResources.h"

void AddChartStrings(hh::ResourceSet& set) {
    set.AddString(AFX_IDS_APP_TITLE, u"Plotivanta2");
    set.AddString(IDS_NO_GRAPHIC, u"Not Graphic available.");
    set.AddString(IDS_NAME_MISSING, u"You must enter a graphic name.");
    set.AddString(IDS_NAME_REFERENCE, u"Invalid name.\nThe name looks like an Excel reference.");
    set.AddString(IDS_NAME_TAKEN, u"The name is already in the list.");
    set.AddString(IDS_GRAPHIC_SAVED, u"Graphic Saved.");
    set.AddString(IDS_CONFIRM_CHANGE, u"Confirm the change?");
    set.AddString(IDS_ASK_DELETE, u"Do you want to delete the current graphic?");
    set.AddString(IDS_TITLE_COLUMN, u"Plotivanta2 Title");
    set.AddString(IDS_HELP, u"Help");
    set.AddString(IDS_ABOUT, u"About");
    set.AddString(IDS_TOOLBAR, u"ToolBar");
    set.AddString(IDS_WHITE, u" White ");
    set.AddString(IDS_NEW_DEFINITION, kNewGraphicSettings);
    set.AddString(IDS_SERIES_WORD, u"Series");
    set.AddString(IDS_CATEGORY_WORD, u"Categ. ");
    set.AddString(IDS_OPEN_GRAPHIC, u"Open Graphic");
    set.AddString(IDS_NEW_GRAPHIC, u"New Graphic");
    set.AddString(IDS_MAX_DATA, u"The maximum data number has been reached.");
    set.AddString(IDS_SHEET_NO_ANSWER, u"Pocket Excel did not answer in time. Please try again.");
    set.AddString(IDS_SAVE_REFUSED,
                  u"Pocket Excel refused the graphic's new definition. The graphic is kept as "
                  u"it was stored.");
    set.AddString(57401, u"Empty Pie");
    set.AddString(IDS_GRAPHIC_MISSING,
                  u"The graphic is no longer in the workbook. Nothing was changed.");
}
