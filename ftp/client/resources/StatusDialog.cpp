#include "ftp/client/resources/StatusDialog.h"

#include "platform/platform.h"

const CDialogTemplate& StatusDialogTemplate() {
    static const CDialogTemplate dialog{
        .id = IDD_STATUS,
        .cx = 136,
        .cy = 94,
        .style = WS_CHILD,
        .fontFace = u"Tahoma",
        .pointSize = 8,
        .items = {
            {WC_STATIC, -1, u"Name :", 5, 8, 30, 9, WS_VISIBLE},
            {WC_STATIC, static_cast<int>(IDC_STATUS_NAME), u"Empty", 36, 8, 95, 9, WS_VISIBLE},
            {WC_STATIC, -1, u"Status :", 5, 22, 30, 9, WS_VISIBLE},
            {WC_STATIC, static_cast<int>(IDC_STATUS_TEXT), u"Idle", 36, 22, 95, 9, WS_VISIBLE},
            {WC_STATIC, -1, u"Time :", 5, 36, 30, 9, WS_VISIBLE},
            {WC_STATIC, static_cast<int>(IDC_STATUS_TIME), u"00:00:00", 36, 36, 95, 9, WS_VISIBLE},
            {WC_BUTTON, static_cast<int>(IDC_STATUS_CANCEL), u"Cancel", 43, 58, 50, 14,
             WS_VISIBLE | WS_DISABLED | WS_TABSTOP | BS_PUSHBUTTON},
        }};
    return dialog;
}
