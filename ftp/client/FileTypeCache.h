// CFileTypeCache: the type names and icons of the shell's file kinds for the file panes, each
// distinct kind fetched once and kept as an image of the cache's own image list.
#pragma once

#include "afx/afx.h"

#include <vector>

class CFileTypeCache {
public:
    static constexpr int kMaxTypeName = 79;

    CFileTypeCache() = default;
    CFileTypeCache(const CFileTypeCache&) = delete;
    CFileTypeCache& operator=(const CFileTypeCache&) = delete;
    virtual ~CFileTypeCache() = default;

    // Stores both values (the argument is not used), empties the cache and creates the image
    // list: 32 x 32 images when large, else 16 x 16.
    virtual BOOL Create(DWORD argument, BOOL large);
    // The type name of the name (the shell's, or "<extension> File" for a kind it does not
    // know) and the index of its icon in the image list; a kind seen for the first time has its
    // icon fetched and added. isFile tells a file from a folder. Always 1.
    virtual BOOL GetTypeInfo(LPCWSTR name, CString& typeName, int& imageIndex, BOOL isFile);
    // Deletes the images and the kinds, then creates the image list again.
    virtual void Reset();
    virtual BOOL CreateImageList();

    CImageList& GetImageList() { return m_imageList; }
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }

private:
    struct FileTypeEntry {
        int systemIconIndex;
        CString typeName; // at most kMaxTypeName characters
        int imageIndex;
    };

    DWORD m_argument = 0;
    BOOL m_large = FALSE;
    CImageList m_imageList;
    // Sorted by type name, then by system icon index.
    std::vector<FileTypeEntry> m_entries;
};
