/*
 * Looks a name's kind up in two stages: a first shell query gives the type name and system icon
 * index, which form the key into a sorted vector, and only a new key leads to a second query for
 * the icon itself. The stored image indices refer to m_imageList, so the list and the vector are
 * emptied together. Create has to run before the first lookup.
 */
#include "ftp/client/FileTypeCache.h"

#include <algorithm>

BOOL CFileTypeCache::Create(DWORD argument, BOOL large) {
    m_argument = argument;
    m_large = large;
    m_entries.clear();
    m_entries.reserve(32);
    return CreateImageList();
}

BOOL CFileTypeCache::CreateImageList() {
    const int size = m_large ? 32 : 16;
    return m_imageList.Create(size, size, ILC_MASK, 0, 4);
}

void CFileTypeCache::Reset() {
    m_imageList.DeleteImageList();
    m_entries.clear();
    CreateImageList();
}

BOOL CFileTypeCache::GetTypeInfo(LPCWSTR name, CString& typeName, int& imageIndex, BOOL isFile) {
    const DWORD attributes = isFile ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_DIRECTORY;
    SHFILEINFOW info = {};
    SHGetFileInfo(name, attributes, &info, sizeof info,
                  SHGFI_TYPENAME | SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES);
    typeName = info.szTypeName;
    if (typeName.IsEmpty()) {
        const CString text(name);
        // Without a dot ReverseFind gives -1 and the text is taken from 0: "a.xyz" gives "xyz
        // File", "README" gives "README File".
        typeName = text.Mid(text.ReverseFind(u'.') + 1) + u" File";
    }
    const FileTypeEntry key{info.iIcon, typeName.Left(kMaxTypeName), 0};
    auto before = [](const FileTypeEntry& a, const FileTypeEntry& b) {
        const int order = a.typeName.Compare(b.typeName);
        return order != 0 ? order < 0 : a.systemIconIndex < b.systemIconIndex;
    };
    auto found = std::lower_bound(m_entries.begin(), m_entries.end(), key, before);
    // lower_bound gives the first entry not below the key; if the key is not below it either, they
    // are equal. Otherwise found is the insert position that keeps the order.
    if (found != m_entries.end() && !before(key, *found)) {
        imageIndex = found->imageIndex;
        return TRUE;
    }
    const UINT size = m_large ? SHGFI_LARGEICON : SHGFI_SMALLICON;
    SHFILEINFOW withIcon = {};
    SHGetFileInfo(name, attributes, &withIcon, sizeof withIcon,
                  SHGFI_TYPENAME | SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES | SHGFI_ICON |
                      size);
    // Nothing is stored without an icon, so the next lookup of this kind asks the shell again.
    if (!withIcon.hIcon) {
        imageIndex = 0;
        return TRUE;
    }
    // The image list keeps its own copy: the icon is destroyed right after.
    FileTypeEntry entry = key;
    entry.imageIndex = m_imageList.Add(withIcon.hIcon);
    DestroyIcon(withIcon.hIcon);
    imageIndex = entry.imageIndex;
    m_entries.insert(found, entry);
    return TRUE;
}
