#include "ftp/client/DialogPicture.h"

void ShowDialogPicture(CWnd& dialog, UINT bitmapId, CBitmap& bitmap) {
    CWnd* control = dialog.GetDlgItem(IDC_DIALOG_PICTURE);
    if (control == nullptr || !bitmap.LoadBitmap(bitmapId))
        return;
    control->SendMessage(STM_SETIMAGE, IMAGE_BITMAP,
                         reinterpret_cast<LPARAM>(static_cast<HBITMAP>(bitmap)));
}
