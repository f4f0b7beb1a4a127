#include "chart/app/SheetLookup.h"

#include "chart/app/SheetWindows.h"

BOOL CALLBACK CountSheetWindowsProc(HWND window, LPARAM param) {
    WCHAR name[51] = {};
    ::GetClassNameW(window, name, 50);
    if (CString(name).Compare(kBookWindowClass) != 0)
        return TRUE;
    int& count = *reinterpret_cast<int*>(param);
    ++count;
    return count > 1 ? FALSE : TRUE;
}

bool IsWorkbookShown() {
    if (!::FindWindowW(kBookWindowClass, kSheetCaption))
        return false;
    int count = 0;
    ::EnumWindows(&CountSheetWindowsProc, reinterpret_cast<LPARAM>(&count));
    return count > 1;
}

HWND FindTrayWindow() {
    return ::FindWindowW(kDialogClass, kTrayCaption);
}

bool WaitForSheetWindow(const std::function<bool()>& ready, DWORD limitMs) {
    DWORD start = ::GetTickCount();
    // A wait that returns at once marks where the thread's count of windows coming and going
    // starts, so that one coming during the first look still ends the first wait.
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
    while (!ready()) {
        DWORD waited = ::GetTickCount() - start;
        if (waited >= limitMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, limitMs - waited, QS_ALLINPUT);
        PumpOneMessage();
    }
    return true;
}
