// FileItem: one entry of a file pane, as the listing parsers and the local folder reader fill it.
#pragma once

#include "afx/afx.h"

// What an entry is. A pane treats every type other than a file as something to open as a folder.
enum FileItemType : BYTE {
    FILE_ITEM_FILE = 1,
    FILE_ITEM_FOLDER = 2,
    FILE_ITEM_LINK = 4,
};

struct FileItem {
    // The longest name and permission text a filler copies.
    static constexpr int kMaxName = 260;
    static constexpr int kMaxPermissions = 10;
    static constexpr int kMaxTypeText = 79;

    BYTE type = FILE_ITEM_FILE;
    CString name;
    CString typeText;
    CString permissions;
    CString dateText;
    // What a link's listing line names after its " -> "; empty for other entries.
    CString linkTarget;
    ULONGLONG size = 0;
    int iconIndex = -1;
    CTime time;
    BYTE selected = 0;

    // Every field but the time back to its default; the fillers set the time themselves.
    void Reset() {
        CTime kept = time;
        *this = FileItem();
        time = kept;
    }
};
