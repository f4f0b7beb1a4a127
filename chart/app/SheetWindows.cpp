#include "chart/app/SheetWindows.h"

HWND SheetNameBox(HWND sheetMain) {
    HWND first = ::GetWindow(sheetMain, GW_CHILD);
    HWND bar = first ? ::GetWindow(first, GW_HWNDNEXT) : nullptr;
    return bar ? ::GetWindow(bar, GW_CHILD) : nullptr;
}

void TypeIntoNameBox(HWND sheetMain, LPCWSTR text) {
    HWND box = SheetNameBox(sheetMain);
    if (!box)
        return;
    ::SendMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(22, 7));
    ::SendMessageW(box, WM_LBUTTONUP, 0, MAKELPARAM(22, 7));
    ::SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

void PumpOneMessage() {
    MSG msg;
    if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        return;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
}

namespace {

// The commands that make the names dialog show the selected entry in its fields.
constexpr WPARAM kNamesFill[5][2] = {{0x03000412, 0x000FFD8A},
                                     {0x04000412, 0x000FFDA8},
                                     {0x03000420, 0x001084C8},
                                     {0x0400042D, 0x001084C8},
                                     {0x00010410, 0x00101B48}};
constexpr LPARAM kNamesButtonParam = 0x005E92F0;
constexpr int kNamesEntryRoom = 98;

void SendNamesFill(const SheetWindows& sheet, int first, int last) {
    for (int i = first; i <= last; ++i)
        ::SendMessageW(sheet.namesDialog, WM_COMMAND, kNamesFill[i][0],
                       static_cast<LPARAM>(kNamesFill[i][1]));
}

} // namespace

bool FindNamesDialogControls(HWND namesDialog, SheetWindows& sheet) {
    HWND children[7] = {};
    HWND child = ::GetWindow(namesDialog, GW_CHILD);
    for (int i = 0; i < 7 && child; ++i) {
        children[i] = child;
        child = ::GetWindow(child, GW_HWNDNEXT);
    }
    if (!children[6])
        return false;
    sheet.namesDialog = namesDialog;
    sheet.namesSecondChild = children[1];
    sheet.namesThirdChild = children[2];
    sheet.nameEdit = children[5];
    sheet.namesList = children[6];
    return true;
}

int NamesEntryCount(const SheetWindows& sheet) {
    return static_cast<int>(::SendMessageW(sheet.namesList, LB_GETCOUNT, 0, 0));
}

CString ReadNamesEntry(const SheetWindows& sheet, int index) {
    ::SendMessageW(sheet.namesList, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendNamesFill(sheet, 0, 4);
    WCHAR text[kNamesEntryRoom] = {};
    ::GetWindowTextW(sheet.nameEdit, text, kNamesEntryRoom);
    return CString(text);
}

void SelectNamesEntry(const SheetWindows& sheet, int index) {
    ::SendMessageW(sheet.namesList, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendNamesFill(sheet, 2, 3);
}

int FindNamesEntry(const SheetWindows& sheet, const CString& definition) {
    int count = NamesEntryCount(sheet);
    for (int i = 0; i < count; ++i)
        if (ReadNamesEntry(sheet, i).Compare(definition) == 0)
            return i;
    return -1;
}

void PressNamesButton(const SheetWindows& sheet, int button) {
    ::SendMessageW(sheet.namesDialog, WM_COMMAND, static_cast<WPARAM>(button), kNamesButtonParam);
}

void CloseNamesDialog(HWND namesDialog) {
    if (!namesDialog || !::IsWindow(namesDialog))
        return;
    ::SendMessageW(namesDialog, WM_COMMAND, 0x00050410, 0x00580008);
    ::SendMessageW(namesDialog, WM_COMMAND, 0x10000001, 0);
}
