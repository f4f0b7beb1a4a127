#include "ftp/client/resources/RenameDialog.h"

#include "platform/user/Controls.h"

const CDialogTemplate& RenameDialogTemplate() {
    static const CDialogTemplate dialog{
        .id = IDD_RENAME,
        .caption = u"Rename",
        .cx = 130,
        .cy = 52,
        .style = WS_POPUP | WS_CAPTION | DS_MODALFRAME,
        .fontFace = u"Tahoma",
        .pointSize = 8,
        .items = {
            {u"STATIC", -1, u"Name :", 5, 8, 25, 10, WS_VISIBLE},
            {u"EDIT", IDC_RENAME_NAME, u"", 32, 6, 93, 12,
             WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL},
            {u"BUTTON", IDOK, u"OK", 18, 30, 44, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
            {u"BUTTON", IDCANCEL, u"Cancel", 68, 30, 44, 14, WS_VISIBLE | WS_TABSTOP},
        }};
    return dialog;
}
