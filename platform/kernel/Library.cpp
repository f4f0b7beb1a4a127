// Shared libraries on the device: device files that are host shared objects, loaded with dlopen.
#include "platform/kernel/DevicePaths.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/Runtime.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <string>

namespace {

// Loaded libraries by device path (lower case), so that a second load shares the module.
struct LibraryTable {
    std::mutex mutex;
    std::vector<std::shared_ptr<hh::Module>> loaded;
};

LibraryTable& Libraries() {
    static LibraryTable table;
    return table;
}

bool SamePath(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? c + 32 : c; };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

std::string Narrow(LPCWSTR text) {
    std::string result;
    for (; *text; ++text)
        result.push_back(*text < 0x80 ? static_cast<char>(*text) : '?');
    return result;
}

} // namespace

HMODULE hh::FindLoadedLibrary(LPCWSTR name) {
    std::u16string wanted = name;
    bool bare = wanted.find_first_of(u"\\/") == std::u16string::npos;
    auto& table = Libraries();
    std::lock_guard lock(table.mutex);
    for (auto& module : table.loaded) {
        std::u16string candidate = module->fileName;
        if (bare)
            candidate = candidate.substr(candidate.find_last_of(u"\\/") + 1);
        if (SamePath(candidate, wanted))
            return module->handle;
    }
    return nullptr;
}

HMODULE LoadLibraryW(LPCWSTR fileName) {
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::u16string path = fileName;
    if (path.find_first_of(u"\\/") == std::u16string::npos)
        path = u"\\Windows\\" + path;
    auto& table = Libraries();
    std::lock_guard lock(table.mutex);
    for (auto& module : table.loaded) {
        if (SamePath(module->fileName, path)) {
            ++module->loadCount;
            return module->handle;
        }
    }
    std::filesystem::path host;
    if (DWORD error = hh::ResolveDevicePath(path.c_str(), host); error != 0) {
        SetLastError(error);
        return nullptr;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(host, ec)) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    void* library = dlopen(host.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        SetLastError(ERROR_BAD_EXE_FORMAT);
        return nullptr;
    }
    auto module = hh::CreateModule(path, nullptr);
    module->library = library;
    module->loadCount = 1;
    table.loaded.push_back(module);
    return module->handle;
}

BOOL FreeLibrary(HMODULE handle) {
    auto& table = Libraries();
    std::lock_guard lock(table.mutex);
    for (auto it = table.loaded.begin(); it != table.loaded.end(); ++it) {
        auto& module = *it;
        if (module->handle != handle)
            continue;
        if (--module->loadCount == 0) {
            dlclose(module->library);
            hh::ReleaseModule(module->handle);
            table.loaded.erase(it);
        }
        return TRUE;
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

void* GetProcAddress(HMODULE handle, LPCSTR procName) {
    auto module = hh::FindModule(handle);
    if (!module || !module->library || !procName || IS_INTRESOURCE(procName)) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    void* symbol = dlsym(module->library, procName);
    if (!symbol)
        SetLastError(ERROR_PROC_NOT_FOUND);
    return symbol;
}

void* GetProcAddressW(HMODULE handle, LPCWSTR procName) {
    if (!procName || IS_INTRESOURCE(procName)) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return GetProcAddress(handle, Narrow(procName).c_str());
}
