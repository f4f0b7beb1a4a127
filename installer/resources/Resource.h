// Resource ids of the desktop installer.
#pragma once

#include "platform/platform.h"

inline constexpr UINT IDD_SETUP_DIALOG = 102;
inline constexpr UINT IDI_SETUP_ICON = 128;
inline constexpr UINT IDD_LICENSE = 130;
// The main window's template names this bitmap by the text "#132", so change both together.
inline constexpr UINT IDB_SETUP_PICTURE = 132;
inline constexpr int IDC_INSTALL = 1000;
inline constexpr int IDC_LICENSE_TEXT = 1001;
inline constexpr UINT IDV_VERSION = 1;
