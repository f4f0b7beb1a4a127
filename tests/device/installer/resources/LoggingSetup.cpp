// A setup library for the installer's tests: it appends each call, with its arguments and
// whether the product's first file is in place, to "\setup-log.txt". Install_Init refuses an
// install folder ending in "Refused".
#include "platform/platform.h"

#include <string>

namespace {

std::string Narrow(LPCWSTR text) {
    std::string out;
    for (; text && *text; ++text)
        out.push_back(static_cast<char>(*text));
    return out;
}

std::string FirstFileState(LPCWSTR folder) {
    std::u16string path = std::u16string(folder) + u"\\Demo.exe";
    return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES ? "absent" : "present";
}

void Log(const std::string& line) {
    HANDLE file =
        CreateFileW(u"\\setup-log.txt", GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    SetFilePointer(file, 0, nullptr, FILE_END);
    std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

bool EndsWithRefused(const std::string& text) {
    return text.size() >= 7 && text.substr(text.size() - 7) == "Refused";
}

} // namespace

SETUP_LIBRARY_EXPORT codeINSTALL_INIT Install_Init(HWND parent, BOOL first, BOOL previously,
                                                   LPCWSTR folder) {
    Log("Install_Init window=" + std::string(IsWindow(parent) ? "yes" : "no") +
        " first=" + std::to_string(first) + " previously=" + std::to_string(previously) +
        " folder=" + Narrow(folder) + " file=" + FirstFileState(folder));
    return EndsWithRefused(Narrow(folder)) ? codeINSTALL_INIT_CANCEL : codeINSTALL_INIT_CONTINUE;
}

SETUP_LIBRARY_EXPORT codeINSTALL_EXIT Install_Exit(HWND parent, LPCWSTR folder, WORD folders,
                                                   WORD files, WORD keys, WORD values,
                                                   WORD shortcuts) {
    Log("Install_Exit window=" + std::string(IsWindow(parent) ? "yes" : "no") +
        " folder=" + Narrow(folder) + " failed=" + std::to_string(folders) + "," +
        std::to_string(files) + "," + std::to_string(keys) + "," + std::to_string(values) + "," +
        std::to_string(shortcuts) + " file=" + FirstFileState(folder));
    return codeINSTALL_EXIT_DONE;
}

SETUP_LIBRARY_EXPORT codeUNINSTALL_INIT Uninstall_Init(HWND parent, LPCWSTR folder) {
    Log("Uninstall_Init window=" + std::string(IsWindow(parent) ? "yes" : "no") +
        " folder=" + Narrow(folder) + " file=" + FirstFileState(folder));
    return codeUNINSTALL_INIT_CONTINUE;
}

SETUP_LIBRARY_EXPORT codeUNINSTALL_EXIT Uninstall_Exit(HWND parent) {
    Log("Uninstall_Exit window=" + std::string(IsWindow(parent) ? "yes" : "no") +
        " file=" + FirstFileState(u"\\Program Files\\Demo"));
    return codeUNINSTALL_EXIT_DONE;
}
