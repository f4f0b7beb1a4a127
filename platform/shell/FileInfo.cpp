#include "platform/shell/FileInfo.h"

#include "platform/kernel/Errors.h"
#include "platform/shell/FileKinds.h"

#include <algorithm>

DWORD_PTR SHGetFileInfo(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT infoSize,
                        UINT flags) {
    if (!path || !info || infoSize != sizeof(SHFILEINFOW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (!(flags & SHGFI_USEFILEATTRIBUTES)) {
        attributes = GetFileAttributesW(path);
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return 0;
    }
    hh::FileKind kind = hh::FileKindOf(path, (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
    if (flags & SHGFI_TYPENAME) {
        size_t length = std::min(kind.typeName.size(), std::size(info->szTypeName) - 1);
        kind.typeName.copy(info->szTypeName, length);
        info->szTypeName[length] = 0;
    }
    if (flags & (SHGFI_SYSICONINDEX | SHGFI_ICON))
        info->iIcon = static_cast<int>(kind.icon);
    return 1;
}
