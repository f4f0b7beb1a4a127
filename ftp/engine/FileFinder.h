// CFileFinder: the entries of a device folder, one at a time, for the local pane, the expansion
// of a local selection and the size lookup before a transfer.
#pragma once

#include "afx/afx.h"

class CFileFinder {
public:
    CFileFinder() = default;
    CFileFinder(const CFileFinder&) = delete;
    CFileFinder& operator=(const CFileFinder&) = delete;
    virtual ~CFileFinder() { Close(); }

    // Starts a search for path (a folder, "\" and a name pattern; no path means "\*.*"),
    // forgetting any search before it. 1 when at least one entry matches.
    virtual BOOL FindFile(LPCWSTR path = nullptr);
    // Makes the next entry current; nonzero when a further entry follows it. The last entry is
    // read after the call that returned 0.
    virtual BOOL FindNextFile();
    virtual void Close();

    // The current entry's size, all 64 bits of it; 0 without a search.
    virtual ULONGLONG GetLength() const;
    virtual BOOL IsDirectory() const { return MatchesAttribute(FILE_ATTRIBUTE_DIRECTORY); }
    virtual BOOL IsReadOnly() const { return MatchesAttribute(FILE_ATTRIBUTE_READONLY); }
    virtual BOOL IsTemporary() const { return MatchesAttribute(FILE_ATTRIBUTE_TEMPORARY); }
    virtual BOOL IsCompressed() const { return MatchesAttribute(FILE_ATTRIBUTE_COMPRESSED); }
    virtual BOOL IsSystem() const { return MatchesAttribute(FILE_ATTRIBUTE_SYSTEM); }
    virtual BOOL IsArchived() const { return MatchesAttribute(FILE_ATTRIBUTE_ARCHIVE); }
    virtual BOOL IsHidden() const { return MatchesAttribute(FILE_ATTRIBUTE_HIDDEN); }
    // The entry is a folder named "." or "..".
    virtual BOOL IsDots() const;
    // The entry's creation time, or the current time when that is no usable calendar time.
    // 0 without a search.
    virtual BOOL GetTime(CTime& time) const;
    // The current entry's name; empty without a search.
    virtual CString GetFileName() const;
    // 0 after a successful FindFile, otherwise unchanged.
    DWORD GetStatus() const { return m_status; }

    const CString& GetRoot() const { return m_root; }

private:
    BOOL IsSearching() const { return m_search != nullptr && m_search != INVALID_HANDLE_VALUE; }
    BOOL MatchesAttribute(DWORD attribute) const {
        return IsSearching() && (m_current.dwFileAttributes & attribute) != 0;
    }

    DWORD m_status = 0;
    CString m_mask;
    CString m_root;
    HANDLE m_search = nullptr;
    WIN32_FIND_DATAW m_current = {};
    WIN32_FIND_DATAW m_next = {};
};
