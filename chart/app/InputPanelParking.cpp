#include "chart/app/InputPanelParking.h"

#include "chart/app/SheetLookup.h"
#include "chart/app/SheetWindows.h"

namespace {
constexpr WPARAM kPanelButtonCommand = 70;
constexpr LPARAM kPanelButtonParam = 0x00114878;
} // namespace

HWND FindInputPanelWindow() {
    return ::FindWindowW(kInputPanelClass, u"");
}

void MoveInputPanel(HWND panel, int top) {
    if (!panel)
        return;
    ::SetWindowPos(panel, HWND_NOTOPMOST, 0, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void NotifyInputPanelButton() {
    HWND button = ::FindWindowW(kInputPanelButton, kInputPanelButton);
    if (button)
        ::SendMessageW(button, WM_COMMAND, kPanelButtonCommand, kPanelButtonParam);
}

void ForcePanelDown(std::initializer_list<HWND> windows) {
    for (HWND window : windows)
        if (window)
            ::SHSipPreference(window, SIP_FORCEDOWN);
}

bool ParkInputPanel(HWND chartDialog, HWND namesDialog, HWND sheetMain) {
    ForcePanelDown({chartDialog, namesDialog, sheetMain});
    HWND panel = nullptr;
    if (!WaitForSheetWindow([&] { return (panel = FindInputPanelWindow()) != nullptr; }))
        return false;
    MoveInputPanel(panel, kParkedPanelTop);
    bool parked = WaitForSheetWindow([&] {
        RECT rect{};
        ::GetWindowRect(panel, &rect);
        if (rect.top == kParkedPanelTop)
            return true;
        MoveInputPanel(panel, kParkedPanelTop);
        return false;
    });
    if (!parked)
        return false;
    NotifyInputPanelButton();
    return true;
}

void RestoreInputPanel(HWND chartDialog) {
    ForcePanelDown({chartDialog});
    MoveInputPanel(FindInputPanelWindow(), kPanelTop);
}
