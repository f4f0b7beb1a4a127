#include "platform/shell/ShellExecute.h"

#include "platform/kernel/DeviceText.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/Process.h"

#include <string>
#include <string_view>

namespace {

bool IsOpenVerb(LPCWSTR verb) {
    return !verb || !*verb || hh::EqualsIgnoreCase(verb, u"open");
}

bool IsSeparator(char16_t c) {
    return c == u'\\' || c == u'/';
}

// The program's path: a relative name is taken from the given folder.
std::u16string ProgramPath(LPCWSTR file, LPCWSTR directory) {
    std::u16string path(file);
    if (IsSeparator(path.front()) || !directory || !*directory)
        return path;
    std::u16string folder(directory);
    if (!IsSeparator(folder.back()))
        folder.push_back(u'\\');
    return folder + path;
}

} // namespace

BOOL ShellExecuteEx(LPSHELLEXECUTEINFOW info) {
    if (!info || info->cbSize != sizeof(SHELLEXECUTEINFOW) || !info->lpFile || !*info->lpFile) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    info->hProcess = nullptr;
    if (!IsOpenVerb(info->lpVerb)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::u16string path = ProgramPath(info->lpFile, info->lpDirectory);
    std::u16string parameters = info->lpParameters ? info->lpParameters : u"";
    parameters.push_back(0);
    PROCESS_INFORMATION started{};
    if (!hh::StartProgram(path.c_str(), parameters.data(), info->nShow, &started))
        return FALSE;
    CloseHandle(started.hThread);
    if (info->fMask & SEE_MASK_NOCLOSEPROCESS)
        info->hProcess = started.hProcess;
    else
        CloseHandle(started.hProcess);
    return TRUE;
}
