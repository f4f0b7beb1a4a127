// The template of the status pane: the site's name, the status line, the clock and Cancel.
#pragma once

#include "afx/DialogTemplate.h"

inline constexpr UINT IDD_STATUS = 137;
inline constexpr UINT IDC_STATUS_NAME = 1013;
inline constexpr UINT IDC_STATUS_TEXT = 1014;
inline constexpr UINT IDC_STATUS_TIME = 1015;
inline constexpr UINT IDC_STATUS_CANCEL = 1016;

const CDialogTemplate& StatusDialogTemplate();
