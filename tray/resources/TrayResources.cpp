#include "tray/resources/TrayResources.h"

#include "afx/afx.h"
#include "tray/TrayIds.h"

namespace {

void AddTrayDialogs(hh::ResourceSet& set) {
    // Parked below the screen; its button is never seen.
    AfxAddDialogTemplate(set, {.id = IDD_TRAY_DIALOG,
                               .caption = u"Plotivanta2Tray",
                               .cx = 278,
                               .cy = 151,
                               .style = WS_POPUP | WS_CAPTION,
                               .fontFace = u"Tahoma",
                               .items = {{u"BUTTON", IDC_TRAY, u"Tray", 110, 60, 50, 14,
                                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON}}});
    AfxAddDialogTemplate(set, {.id = IDD_TRAY_ABOUT,
                               .caption = u"Plotivanta V2",
                               .x = 2,
                               .y = 20,
                               .cx = 132,
                               .cy = 144,
                               .style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_ABSALIGN,
                               .fontFace = u"Tahoma",
                               .items = {{u"STATIC", IDC_TRAY_ABOUT_PICTURE, u"", 2, 2, 128, 114,
                                          WS_CHILD | WS_VISIBLE | SS_BITMAP},
                                         {u"BUTTON", IDOK, u"Accept", 41, 122, 50, 14,
                                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON}}});
}

void AddTrayStrings(hh::ResourceSet& set) {
    set.AddString(IDS_TRAY_RUNNING, u"Plotivanta2 is now running.\n\nFind Plotivanta2 icon in\n- "
                                    u"Pocket Excel. \n- Today Screen.");
    set.AddString(IDS_TRAY_MENU_FIRST, u"Help");
    set.AddString(IDS_TRAY_MENU_FIRST + 2, u"About");
    set.AddString(IDS_TRAY_MENU_FIRST + 4, u"Exit");
}

} // namespace

std::shared_ptr<hh::ResourceSet> TrayResources() {
    auto set = std::make_shared<hh::ResourceSet>();
    AddTrayPictures(*set);
    AddTrayDialogs(*set);
    AddTrayStrings(*set);
    return set;
}
