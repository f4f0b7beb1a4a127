#include "device/ProgramSupport.h"

namespace hh {

std::u16string_view SingleArgument(LPCWSTR commandLine) {
    std::u16string_view text = commandLine ? commandLine : u"";
    while (!text.empty() && text.front() == u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ')
        text.remove_suffix(1);
    if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"')
        text = text.substr(1, text.size() - 2);
    return text;
}

int RunMainWindowLoop(HWND mainWindow) {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (mainWindow && IsWindow(mainWindow))
        DestroyWindow(mainWindow);
    return static_cast<int>(msg.wParam);
}

} // namespace hh
