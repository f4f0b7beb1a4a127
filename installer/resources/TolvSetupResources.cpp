#include "installer/resources/TolvSetupResources.h"

#include "afx/DialogTemplate.h"
#include "installer/resources/Resource.h"

void AddTolvSetupPictures(hh::ResourceSet& set); // generated from the .bmp and .ico files

namespace {

constexpr DWORD kPushButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// The main window: the picture, an etched line under it and the two buttons. The line is a
// flat group box whose frame the three empty statics cover but for its top edge.
const CDialogTemplate kSetupDialog{
    .id = IDD_SETUP_DIALOG,
    .caption = u"Ombrel Setup",
    .cx = 276,
    .cy = 178,
    .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_CENTER,
    .exStyle = WS_EX_APPWINDOW,
    .fontFace = u"MS Sans Serif",
    .pointSize = 8,
    .items = {
        {u"BUTTON", IDC_INSTALL, u"Install", 81, 153, 50, 14,
         WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {u"BUTTON", IDCANCEL, u"Exit", 138, 153, 50, 14, kPushButton},
        {u"STATIC", IDC_STATIC, u"#132", 9, 10, 256, 123, WS_VISIBLE | SS_BITMAP},
        // Siblings here do not paint over one another, so the covering statics come first, above
        // the group box in the order of the children.
        {u"STATIC", IDC_STATIC, u"", 5, 144, 269, 7, WS_VISIBLE},
        {u"STATIC", IDC_STATIC, u"", 266, 138, 8, 8, WS_VISIBLE},
        {u"STATIC", IDC_STATIC, u"", 3, 137, 6, 17, WS_VISIBLE},
        {u"BUTTON", IDC_STATIC, u"", 8, 137, 264, 9, WS_VISIBLE | BS_GROUPBOX | BS_FLAT},
    }};

const CDialogTemplate kLicenseDialog{
    .id = IDD_LICENSE,
    .caption = u"License Agreement",
    .cx = 289,
    .cy = 185,
    .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
    .fontFace = u"MS Sans Serif",
    .pointSize = 8,
    .items = {
        {u"STATIC", IDC_STATIC, u"Please read the following license agreement before proceeding.",
         11, 8, 217, 8, WS_VISIBLE | SS_LEFT},
        {u"EDIT", IDC_LICENSE_TEXT, u"", 11, 24, 266, 101,
         WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY |
             ES_AUTOVSCROLL},
        {u"BUTTON", IDOK, u"Accept", 38, 160, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {u"BUTTON", IDCANCEL, u"Decline", 195, 160, 50, 14, kPushButton},
    }};

} // namespace

std::shared_ptr<hh::ResourceSet> TolvSetupResources() {
    auto set = std::make_shared<hh::ResourceSet>();
    AfxAddDialogTemplate(*set, kSetupDialog);
    AfxAddDialogTemplate(*set, kLicenseDialog);
    AddTolvSetupPictures(*set);
    set->AddObject(RT_VERSION, IDV_VERSION,
                   std::make_shared<const TolvSetupVersionInfo>(TolvSetupVersionInfo{
                       {1, 0, 0, 1}, {1, 0, 0, 1}, u"TolvSetup", u"TolvSetup.exe"}));
    return set;
}
