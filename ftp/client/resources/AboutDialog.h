// The template of the About box: the program's picture, its name and version, and OK.
#pragma once

#include "afx/DialogTemplate.h"

inline constexpr UINT IDD_FTP_ABOUT = 100;

const CDialogTemplate& AboutDialogTemplate();
