/*
 * Walks the entries matching a path with the Win32 find functions, holding one entry read ahead of
 * the current one. FindFile fills only the entry ahead, so FindNextFile has to be called once
 * before the getters describe a match. A failed search leaves no handle, and the getters then
 * return empty values.
 */
#include "ftp/engine/FileFinder.h"

#include "ftp/engine/ListingParser.h"

BOOL CFileFinder::FindFile(LPCWSTR path) {
    Close();
    m_current = {};
    m_next = {};
    CString search = path ? CString(path) : CString(u"\\*.*");
    const int split = search.ReverseFind(u'\\');
    // "\Docs\*.txt" splits into root "\Docs\" and mask "*.txt"; without a backslash the root is
    // empty.
    m_root = split < 0 ? CString() : search.Left(split + 1);
    m_mask = search.Mid(split + 1);
    m_search = FindFirstFileW(m_root + m_mask, &m_next);
    if (!IsSearching()) {
        m_search = nullptr;
        return FALSE;
    }
    m_status = 0;
    return TRUE;
}

BOOL CFileFinder::FindNextFile() {
    if (!IsSearching())
        return FALSE;
    m_current = m_next;
    m_next = {};
    // 0 means nothing follows, yet m_current still holds a valid last entry.
    return FindNextFileW(m_search, &m_next);
}

void CFileFinder::Close() {
    if (IsSearching())
        FindClose(m_search);
    m_search = nullptr;
}

ULONGLONG CFileFinder::GetLength() const {
    if (!IsSearching())
        return 0;
    return (static_cast<ULONGLONG>(m_current.nFileSizeHigh) << 32) | m_current.nFileSizeLow;
}

BOOL CFileFinder::IsDots() const {
    if (!IsDirectory())
        return FALSE;
    const CString name = GetFileName();
    return name == CString(u".") || name == CString(u"..");
}

BOOL CFileFinder::GetTime(CTime& time) const {
    if (!IsSearching())
        return FALSE;
    time = IsValidLocalFileTime(m_current.ftCreationTime) ? CTime(m_current.ftCreationTime)
                                                          : CTime::GetCurrentTime();
    return TRUE;
}

CString CFileFinder::GetFileName() const {
    return IsSearching() ? CString(m_current.cFileName) : CString();
}
