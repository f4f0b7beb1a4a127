#include "device/traystandin/TrayStandIn.h"

#include "device/ProgramSupport.h"

#include <mutex>

namespace hh::traystandin {
namespace {

std::mutex theListenerLock;
std::function<void(WORD)> theListener;

void Report(WORD command) {
    std::function<void(WORD)> listener;
    {
        std::lock_guard lock(theListenerLock);
        listener = theListener;
    }
    if (listener)
        listener(command);
}

INT_PTR CALLBACK StandInProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        Report(LOWORD(wParam));
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(dialog);
        return TRUE;
    case WM_DESTROY:
        PostQuitMessage(0);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void SetTrayCommandListener(std::function<void(WORD command)> listener) {
    std::lock_guard lock(theListenerLock);
    theListener = std::move(listener);
}

int TrayStandInMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    DialogTemplate dialogTemplate;
    dialogTemplate.caption = kTrayCaption;
    // Parked below the screen, as the launcher keeps its own window.
    dialogTemplate.style = WS_POPUP | DS_ABSALIGN;
    dialogTemplate.y = 400;
    dialogTemplate.cx = 40;
    dialogTemplate.cy = 20;
    HWND window = CreateDialogIndirectParamW(instance, &dialogTemplate, nullptr, &StandInProc, 0);
    if (!window)
        return 1;
    return RunMainWindowLoop(window);
}

void RegisterTrayStandInProgram() {
    RegisterProgram({kTrayStandInImage, &TrayStandInMain, nullptr});
}

} // namespace hh::traystandin
