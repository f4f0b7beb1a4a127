// What both file panes share for the engine: the current folder, its separator and the
// directory history with its current index.
#pragma once

#include "afx/afx.h"

#include <vector>

class CDirHistory {
public:
    static constexpr int kHistoryEntries = 32;

    explicit CDirHistory(WCHAR separator) : m_separator(separator) {}

    WCHAR GetSeparator() const { return m_separator; }
    void SetSeparator(WCHAR separator) { m_separator = separator; }
    const CString& GetCurrentPath() const { return m_currentPath; }
    void SetCurrentPath(const CString& path) { m_currentPath = path; }
    // The path with this pane's separator for every '/' and '\', ending in a separator; an
    // empty path is the separator alone.
    CString NormalizePath(const CString& path) const;
    // ".." is the parent of the current folder, any other name (also ".", which the server's
    // CWD resolves) a child of it; always normalised.
    CString MakeChildPath(const CString& name) const;
    // The folder a path word of a queued folder change names: "." the current folder, ".."
    // its parent; any other text names itself.
    CString ResolvePathWord(const CString& text) const;

    // Appends the path at the end and makes it current. Entries after the current one stay; of
    // the older ones the newest kHistoryEntries are kept.
    void PushHistory(const CString& path);
    CString GetHistoryEntry(int index) const;
    int GetHistoryIndex() const { return m_historyIndex; }
    void SetHistoryIndex(int index) { m_historyIndex = index; }
    int GetHistoryCount() const { return static_cast<int>(m_history.size()); }
    void ClearHistory();

private:
    WCHAR m_separator;
    CString m_currentPath;
    std::vector<CString> m_history;
    int m_historyIndex = -1;
};
