// A dialog's picture: a bitmap of the program's resources shown in one of its static controls.
#pragma once

#include "afx/afx.h"

// The static control of every dialog picture.
inline constexpr int IDC_DIALOG_PICTURE = 1099;

// Loads the bitmap into `bitmap` (which must live as long as the dialog) and shows it in the
// dialog's picture control.
void ShowDialogPicture(CWnd& dialog, UINT bitmapId, CBitmap& bitmap);
