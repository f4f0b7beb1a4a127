#include "ftp/engine/DirHistory.h"

CString CDirHistory::NormalizePath(const CString& path) const {
    if (path.IsEmpty())
        return CString(m_separator);
    CString normal = path;
    normal.Replace(u'/', m_separator);
    normal.Replace(u'\\', m_separator);
    // A run of separators stays a run: only a missing final one is added.
    if (normal[normal.GetLength() - 1] != m_separator)
        normal += m_separator;
    return normal;
}

CString CDirHistory::MakeChildPath(const CString& name) const {
    CString path = m_currentPath;
    if (name != CString(u".."))
        return NormalizePath(path + name);
    // The parent ends just before the second separator from the end, unless that separator
    // belongs to a run; without one the path stays.
    int seen = 0;
    for (int i = path.GetLength() - 1; i >= 0; --i) {
        if (path[i] != m_separator || ++seen < 2)
            continue;
        if (i + 1 >= path.GetLength() || path[i + 1] != m_separator)
            path = path.Left(i);
        break;
    }
    return NormalizePath(path);
}

CString CDirHistory::ResolvePathWord(const CString& text) const {
    if (text == CString(u"."))
        return m_currentPath;
    if (text == CString(u".."))
        return MakeChildPath(text);
    return text;
}

void CDirHistory::PushHistory(const CString& path) {
    if (GetHistoryCount() > kHistoryEntries)
        m_history.erase(m_history.begin(), m_history.end() - kHistoryEntries);
    m_history.push_back(path);
    m_historyIndex = GetHistoryCount() - 1;
}

CString CDirHistory::GetHistoryEntry(int index) const {
    if (index < 0 || index >= GetHistoryCount())
        return CString();
    return m_history[static_cast<size_t>(index)];
}

void CDirHistory::ClearHistory() {
    m_history.clear();
    m_historyIndex = -1;
}
