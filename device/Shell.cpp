#include "device/Shell.h"

#include "device/shell/ShellWindows.h"
#include "platform/user/WindowManager.h"

namespace hh {

void RegisterShellClass(LPCWSTR name, WNDPROC proc, int backgroundColour) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = name;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(backgroundColour + 1));
    RegisterClassW(&wc);
}

HWND CreateShellWindows() {
    shell::ResetInputPanel();
    RECT screen{};
    GetWindowRect(GetDesktopWindow(), &screen);
    int width = screen.right - screen.left;
    RegisterTaskbarClass();
    RegisterInputPanelClasses();
    // The shell's windows stay out of activation: a tap on them leaves the program in front.
    DWORD exStyle = WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    HWND taskbar =
        CreateWindowExW(exStyle, kTaskbarClass, u"", WS_POPUP | WS_VISIBLE, 0, 0, width,
                        kTaskbarHeight, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Programs' windows placed by default start below the taskbar.
    RECT workArea{screen.left, screen.top + kTaskbarHeight, screen.right, screen.bottom};
    SystemParametersInfoW(SPI_SETWORKAREA, 0, &workArea, 0);
    // The input panel rests above the button's strip, hidden until a program raises it.
    CreateWindowExW(exStyle, kInputPanelClass, u"", WS_POPUP, 0, kInputPanelRestingTop, width,
                    kInputPanelHeight, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    CreateWindowExW(exStyle, kInputPanelButtonClass, kInputPanelButtonClass, WS_POPUP | WS_VISIBLE,
                    width - 26, screen.bottom - kTaskbarHeight, 26, kTaskbarHeight, nullptr,
                    nullptr, GetModuleHandleW(nullptr), nullptr);
    return taskbar;
}

DWORD RunShell() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<DWORD>(msg.wParam);
}

} // namespace hh
