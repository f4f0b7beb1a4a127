#include "platform/kernel/Errors.h"
#include "platform/kernel/Files.h"
#include "platform/shell/ShellExecute.h"

#include <string>
#include <string_view>

namespace {

struct SpecialFolder {
    int id;
    const WCHAR* path;
};

constexpr SpecialFolder kSpecialFolders[] = {
    {CSIDL_STARTUP, u"\\Windows\\StartUp"},
};

// Creates the folder and every missing folder above it.
void CreateFolderPath(std::u16string_view path) {
    for (size_t at = path.find(u'\\', 1); at != std::u16string_view::npos;
         at = path.find(u'\\', at + 1))
        CreateDirectoryW(std::u16string(path.substr(0, at)).c_str(), nullptr);
    CreateDirectoryW(std::u16string(path).c_str(), nullptr);
}

} // namespace

BOOL SHGetSpecialFolderPath(HWND, LPWSTR path, int folder, BOOL create) {
    for (const auto& special : kSpecialFolders) {
        if (special.id != folder)
            continue;
        std::u16string_view text(special.path);
        if (!path) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        if (create) {
            CreateFolderPath(text);
            DWORD attributes = GetFileAttributesW(std::u16string(text).c_str());
            if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
                return FALSE;
        }
        text.copy(path, text.size());
        path[text.size()] = 0;
        return TRUE;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}
