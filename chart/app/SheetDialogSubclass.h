// Keeps the spreadsheet's names dialog behind the chart dialog: while a chart dialog runs, the
// names dialog's window procedure hands the front back to the chart dialog whenever the names
// dialog would come forward. The procedure runs on the spreadsheet's thread, so what it shares
// with the chart dialog is kept here, by window, under a lock.
#pragma once

#include "afx/afx.h"

LRESULT CALLBACK SheetDialogSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Subclasses the names dialog for the chart dialog (which counts as active).
void InstallSheetDialogSubclass(HWND namesDialog, HWND chartDialog);
// The chart dialog became active or inactive.
void SetChartDialogActive(HWND chartDialog, bool active);
// Puts the names dialog's own procedure back if the chart dialog's subclass is still on it.
void RemoveSheetDialogSubclass(HWND chartDialog);
