// The desktop's C run-time calls for the current drive and folder. Each process of the desktop
// side has a current folder of its own on the desktop's one drive, C:; the handheld has no
// drives and no current folder.
#pragma once

#include "platform/kernel/Types.h"

// The current drive: 1 for A:, 3 for C:; 0 on the handheld.
int _getdrive();
// Copies the current folder of a drive ("C:\Setup", "C:\" at the root) in the ANSI code page
// into buffer, at most maxLength bytes with the terminator, and returns buffer; null when the
// drive has no current folder or the folder does not fit.
char* _getdcwd(int drive, char* buffer, int maxLength);
