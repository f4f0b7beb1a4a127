#include "platform/shell/FileInfo.h"

#include "platform/commctrl/CommCtrl.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Module.h"
#include "platform/shell/FileKinds.h"

#include <algorithm>
#include <memory>

// Generated from the .ico files the build embeds.
void AddShellIcons(hh::ResourceSet& set);

namespace {

constexpr UINT kFirstIconId = 100;

// The module that holds the shell's icons.
HMODULE ShellModule() {
    static const std::shared_ptr<hh::Module> module = [] {
        auto icons = std::make_shared<hh::ResourceSet>();
        AddShellIcons(*icons);
        return hh::CreateModule(u"\\Windows\\shell32.dll", icons);
    }();
    return module->handle;
}

HICON LoadKindIcon(hh::SystemIcon icon, int size) {
    return static_cast<HICON>(LoadImageW(ShellModule(),
                                         MAKEINTRESOURCEW(kFirstIconId + static_cast<UINT>(icon)),
                                         IMAGE_ICON, size, size, 0));
}

HIMAGELIST MakeSystemImageList(int size) {
    HIMAGELIST list = ImageList_Create(size, size, ILC_MASK | ILC_COLOR24, 0,
                                       static_cast<int>(hh::SystemIcon::Count));
    for (int i = 0; i < static_cast<int>(hh::SystemIcon::Count); ++i) {
        HICON icon = LoadKindIcon(static_cast<hh::SystemIcon>(i), size);
        ImageList_AddIcon(list, icon);
        DestroyIcon(icon);
    }
    return list;
}

// The system's icons in order of SystemIcon, one list a size, made at first use and kept.
HIMAGELIST SystemImageList(bool small) {
    static const HIMAGELIST large = MakeSystemImageList(kSystemIconSize);
    static const HIMAGELIST smallList = MakeSystemImageList(kSmallIconSize);
    return small ? smallList : large;
}

} // namespace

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
    bool small = (flags & SHGFI_SMALLICON) != 0;
    if (flags & (SHGFI_SYSICONINDEX | SHGFI_ICON))
        info->iIcon = static_cast<int>(kind.icon);
    if (flags & SHGFI_ICON)
        info->hIcon = LoadKindIcon(kind.icon, small ? kSmallIconSize : kSystemIconSize);
    if (flags & SHGFI_SYSICONINDEX)
        return reinterpret_cast<DWORD_PTR>(SystemImageList(small));
    return 1;
}
