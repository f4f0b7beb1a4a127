/*
 * Describes the About box as a constant dialog template.
 */
#include "ftp/client/resources/AboutDialog.h"

#include "ftp/client/DialogPicture.h"
#include "platform/user/Controls.h"

const CDialogTemplate& AboutDialogTemplate() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The texts use id -1 because nothing addresses them; "#145" names the bitmap resource
    // by number.
    static const CDialogTemplate dialog{
        .id = IDD_FTP_ABOUT,
        .caption = u"About TolvFTP",
        .cx = 130,
        .cy = 64,
        .style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER,
        .fontFace = u"Tahoma",
        .pointSize = 8,
        .items = {
            {u"STATIC", IDC_DIALOG_PICTURE, u"#145", 6, 6, 20, 20, WS_VISIBLE | SS_BITMAP},
            {u"STATIC", -1, u"TolvFTP Version 1.0", 34, 8, 90, 10, WS_VISIBLE},
            {u"STATIC", -1, u"FTP client for the handheld", 34, 20, 90, 10, WS_VISIBLE},
            {u"BUTTON", IDOK, u"OK", 43, 42, 44, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
        }};
    return dialog;
}
