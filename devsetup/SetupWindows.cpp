#include "devsetup/SetupWindows.h"

namespace qivsetup {
namespace {

// How long the chart program gets to restore the spreadsheet and end, in steps of kPollMs.
constexpr DWORD kPollMs = 10;
constexpr int kChartDialogPolls = 50;  // half a second, as the launcher's Exit gives it
constexpr int kCoordinatorPolls = 500; // five seconds

HWND Find(LPCWSTR title) {
    return FindWindowW(kDialogClass, title);
}

// Waits until no window of that title exists, at most `polls` steps; true when it is gone.
bool WaitGone(LPCWSTR title, int polls) {
    for (int i = 0; i < polls; ++i) {
        if (!Find(title))
            return true;
        Sleep(kPollMs);
    }
    return !Find(title);
}

} // namespace

void CloseOlderLauncher() {
    if (HWND older = Find(kOlderLauncherTitle))
        PostMessageW(older, WM_CLOSE, 0, 0);
}

void CloseLauncher() {
    if (HWND launcher = Find(kLauncherTitle))
        SendMessageW(launcher, WM_CLOSE, 0, 0);
}

void CloseChartProgram() {
    if (HWND box = Find(kChartBoxTitle)) {
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        PostMessageW(box, WM_COMMAND, IDNO, 0);
    }
    if (HWND chart = Find(kChartDialogTitle)) {
        PostMessageW(chart, WM_COMMAND, ID_BACK_TO_EXCEL, 0);
        WaitGone(kChartDialogTitle, kChartDialogPolls);
    }
    if (HWND coordinator = Find(kCoordinatorTitle)) {
        PostMessageW(coordinator, WM_CLOSE, 0, 0);
        WaitGone(kCoordinatorTitle, kCoordinatorPolls);
    }
}

} // namespace qivsetup
