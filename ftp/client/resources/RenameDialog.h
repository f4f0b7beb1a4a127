// The template of the name prompt: "Name :" with its edit, OK and Cancel.
#pragma once

#include "afx/DialogTemplate.h"

inline constexpr UINT IDD_RENAME = 140;
inline constexpr UINT IDC_RENAME_NAME = 1018;

const CDialogTemplate& RenameDialogTemplate();
