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

bool ReadDeviceFile(const std::u16string& path, std::string& bytes, DWORD largest) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bytes.assign(static_cast<size_t>(largest) + 1, '\0');
    DWORD got = 0;
    bool ok = ReadFile(file, bytes.data(), largest + 1, &got, nullptr) && got <= largest;
    CloseHandle(file);
    bytes.resize(got);
    return ok;
}

bool WriteDeviceFile(const std::u16string& path, std::string_view bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = bytes.empty() ||
              WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ok = ok && written == bytes.size();
    return CloseHandle(file) && ok;
}

} // namespace hh
