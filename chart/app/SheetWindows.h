// The spreadsheet's windows that the chart program drives, and the small helpers it drives them
// with.
#pragma once

#include "afx/afx.h"

// Found by the chart visit and handed to the chart dialog: the spreadsheet's main window, the
// cover window, the names dialog, its second and third child windows, its name edit and its
// names list box.
struct SheetWindows {
    HWND main = nullptr;
    HWND cover = nullptr;
    HWND namesDialog = nullptr;
    HWND namesSecondChild = nullptr;
    HWND namesThirdChild = nullptr;
    HWND nameEdit = nullptr;
    HWND namesList = nullptr;
};

// Commands of the spreadsheet's main window (WM_COMMAND wParam as sent).
inline constexpr WPARAM SHEET_CMD_GOTO = 98826;         // go to (or define) the name box's text
inline constexpr WPARAM SHEET_CMD_COPY = 32818;         // the selected cells onto the clipboard
inline constexpr WPARAM SHEET_CMD_NAMES_DIALOG = 32829; // opens the names dialog (posted)

// The spreadsheet's name box: the main window's first child, its next sibling, that one's
// first child; null when any of them is missing.
HWND SheetNameBox(HWND sheetMain);
// Types a defined name or a cell reference into the name box the way a stylus tap and the
// input panel would: a tap at (22, 7), then the text.
void TypeIntoNameBox(HWND sheetMain, LPCWSTR text);

// Takes one waiting message of the thread, if there is one, and dispatches it; never blocks.
void PumpOneMessage();

// The names dialog's controls: walking from its first child through the next siblings, the
// second and third windows, the sixth (the name edit) and the seventh (the names list). False,
// with the record unchanged, while the seventh does not exist yet.
bool FindNamesDialogControls(HWND namesDialog, SheetWindows& sheet);
// Reads entry i of the names list: selects it, lets the dialog fill its fields, and answers the
// name edit's text.
CString ReadNamesEntry(const SheetWindows& sheet, int index);
int NamesEntryCount(const SheetWindows& sheet);
// Selects entry i with the two notifications that fill the dialog's reference fields.
void SelectNamesEntry(const SheetWindows& sheet, int index);
// The first entry whose text equals the definition exactly, or -1.
int FindNamesEntry(const SheetWindows& sheet, const CString& definition);
// Add (the name edit's text on the selected entry's range) and Delete (the selected entry).
inline constexpr int NAMES_ADD = 1066;
inline constexpr int NAMES_DELETE = 1067;
void PressNamesButton(const SheetWindows& sheet, int button);
void CloseNamesDialog(HWND namesDialog);
