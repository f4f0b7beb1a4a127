#include "ftp/client/resources/TransferDialog.h"

#include "platform/platform.h"

const CDialogTemplate& TransferDialogTemplate() {
    static const CDialogTemplate dialog{
        .id = IDD_TRANSFER,
        .cx = 136,
        .cy = 147,
        .style = WS_CHILD,
        .fontFace = u"Tahoma",
        .pointSize = 8,
        .items = {
            {WC_STATIC, -1, u"Source :", 5, 6, 126, 9, WS_VISIBLE},
            {WC_STATIC, static_cast<int>(IDC_TRANSFER_SOURCE), u"", 10, 16, 121, 9, WS_VISIBLE},
            {WC_STATIC, -1, u"Destination :", 5, 28, 126, 9, WS_VISIBLE},
            {WC_STATIC, static_cast<int>(IDC_TRANSFER_DESTINATION), u"", 10, 38, 121, 9,
             WS_VISIBLE},
            {WC_STATIC, -1, u"Time : ", 5, 52, 28, 9, WS_VISIBLE},
            {WC_STATIC, static_cast<int>(IDC_TRANSFER_TIME), u"", 33, 52, 98, 9, WS_VISIBLE},
            {WC_STATIC, -1, u"Status : ", 5, 64, 28, 9, WS_VISIBLE},
            {WC_STATIC, static_cast<int>(IDC_TRANSFER_STATUS), u"", 33, 64, 98, 9, WS_VISIBLE},
            {WC_STATIC, -1, u"Rate : ", 5, 76, 28, 9, WS_VISIBLE},
            {WC_STATIC, static_cast<int>(IDC_TRANSFER_RATE), u"", 33, 76, 98, 9, WS_VISIBLE},
            {PROGRESS_CLASSW, static_cast<int>(IDC_TRANSFER_PROGRESS), u"", 5, 92, 100, 10,
             WS_VISIBLE | WS_BORDER},
            {WC_STATIC, static_cast<int>(IDC_TRANSFER_PERCENT), u"", 108, 93, 23, 9,
             WS_VISIBLE | SS_RIGHT},
            {WC_BUTTON, static_cast<int>(IDC_TRANSFER_BUTTON), u"Cancel", 43, 120, 50, 14,
             WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
        }};
    return dialog;
}
