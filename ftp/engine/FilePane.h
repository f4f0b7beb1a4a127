// What the engine needs of a file pane (the server's folder or a device folder): the current
// folder and its history, the selected entries, the entries by name, and the re-reading,
// emptying, selecting and redrawing of the list.
#pragma once

#include "ftp/engine/DirHistory.h"
#include "ftp/engine/FileItem.h"

// SelectItems modes.
inline constexpr int SELECT_NONE = 0;
inline constexpr int SELECT_ALL = 1;
inline constexpr int SELECT_INVERT = 2;

class CFilePane : public CDirHistory {
public:
    explicit CFilePane(WCHAR separator) : CDirHistory(separator) {}
    virtual ~CFilePane() = default;

    // Takes the path as the current folder; 1 when it was taken.
    virtual BOOL SetCurrentPath(const CString& path) = 0;
    // The n-th selected entry (from 0, in row order); null or empty text when fewer are.
    virtual UINT GetSelectedCount() const = 0;
    virtual const FileItem* GetSelectedItem(int n) const = 0;
    virtual CString GetSelectedItemName(int n) const = 0;
    // The first row whose name is exactly the name (case counts), or -1.
    virtual int FindItemByName(const CString& name) const = 0;
    // The size of the entry at the index; 0 for an index outside the entries.
    virtual ULONGLONG GetEntrySize(int index) const = 0;
    // Empties the list and the entries.
    virtual void ClearList() = 0;
    // Re-reads the pane's folder.
    virtual void Refresh() = 0;
    // SELECT_ALL, SELECT_INVERT, or anything else for none.
    virtual void SelectItems(int mode) = 0;
    // Makes the rows again from the entries and redraws them.
    virtual void Relist() = 0;
};
