// While the chart program drives the spreadsheet's names dialog, the input panel is kept out
// of the way: its preference is down for the windows involved and its window stands below the
// screen at y 350; afterwards it returns to y 214.
#pragma once

#include "afx/afx.h"

inline constexpr int kParkedPanelTop = 350;
inline constexpr int kPanelTop = 214;

// The input-panel window, or null.
HWND FindInputPanelWindow();
// Moves the input-panel window to (0, top), its size unchanged.
void MoveInputPanel(HWND panel, int top);
// Tells the input-panel button to close its panel.
void NotifyInputPanelButton();
// Forces the panel down for each window that is not null.
void ForcePanelDown(std::initializer_list<HWND> windows);

// Parks the panel for saving or deleting: preference down for the three windows, the panel's
// window below the screen. False when its window did not appear, or did not move, in time.
bool ParkInputPanel(HWND chartDialog, HWND namesDialog, HWND sheetMain);
// Preference down for the chart dialog and the panel's window back at y 214.
void RestoreInputPanel(HWND chartDialog);
