// The template of the transfer pane: the two names, time, status, rate, progress, percentage
// and the Cancel/Done button.
#pragma once

#include "afx/DialogTemplate.h"

inline constexpr UINT IDD_TRANSFER = 141;
inline constexpr UINT IDC_TRANSFER_SOURCE = 1019;
inline constexpr UINT IDC_TRANSFER_DESTINATION = 1020;
inline constexpr UINT IDC_TRANSFER_TIME = 1021;
inline constexpr UINT IDC_TRANSFER_STATUS = 1022;
inline constexpr UINT IDC_TRANSFER_RATE = 1023;
inline constexpr UINT IDC_TRANSFER_PROGRESS = 1024;
inline constexpr UINT IDC_TRANSFER_PERCENT = 1025;
inline constexpr UINT IDC_TRANSFER_BUTTON = 1052;

const CDialogTemplate& TransferDialogTemplate();
