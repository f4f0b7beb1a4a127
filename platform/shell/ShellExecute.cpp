#include "platform/shell/ShellExecute.h"

#include "platform/kernel/CodePage.h"
#include "platform/kernel/DevicePaths.h"
#include "platform/kernel/DeviceText.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/Process.h"
#include "platform/kernel/Runtime.h"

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

namespace {

HINSTANCE ShellResult(int code) {
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(code));
}

} // namespace

HINSTANCE ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        int show) {
    std::u16string wideVerb = hh::WideFromAnsi(verb);
    if (!IsOpenVerb(wideVerb.c_str()))
        return ShellResult(SE_ERR_NOASSOC);
    std::u16string path = hh::WideFromAnsi(file);
    if (path.empty())
        return ShellResult(SE_ERR_FNF);
    std::u16string arguments = hh::WideFromAnsi(parameters);
    std::u16string folder = hh::WideFromAnsi(directory);
    auto caller = hh::CurrentProcess();
    PROCESS_INFORMATION started{};
    BOOL ok = FALSE;
    if (caller && caller->desktop && hh::IsDesktopPath(path)) {
        ok = hh::StartDesktopProgram(
            path.c_str(), arguments.c_str(),
            folder.empty() ? caller->currentFolder.c_str() : folder.c_str(), show, &started);
    } else {
        path = ProgramPath(path.c_str(), folder.c_str());
        arguments.push_back(0);
        ok = hh::StartProgram(path.c_str(), arguments.data(), show, &started);
    }
    if (!ok)
        return ShellResult(GetLastError() == ERROR_FILE_NOT_FOUND ? SE_ERR_FNF : SE_ERR_NOASSOC);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return ShellResult(SE_ERR_SUCCESS);
}
