#include "ftp/client/RemoteListView.h"

#include "ftp/client/HistoryView.h"
#include "ftp/engine/FTPDoc.h"
#include "ftp/engine/ListingParser.h"
#include "ftp/engine/TextUtil.h"

#include <algorithm>
#include <cstring>

namespace {

// Folders first, then names without regard to case.
bool SortsBefore(const FileItem& left, const FileItem& right) {
    const bool leftFolder = left.type == FILE_ITEM_FOLDER;
    const bool rightFolder = right.type == FILE_ITEM_FOLDER;
    if (leftFolder != rightFolder)
        return leftFolder;
    return left.name.CompareNoCase(right.name) < 0;
}

// Listing lines have at least two blanks between their columns; EPLF lines ("+facts<TAB>name")
// need none.
bool MayBeEntry(const std::u16string& line) {
    if (!line.empty() && line[0] == u'+')
        return true;
    int blanks = 0;
    for (char16_t c : line) {
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f') {
            if (++blanks >= 2)
                return true;
        }
    }
    return false;
}

} // namespace

void CRemoteListView::Refresh() {
    ClearList();
    m_fillCount = 0;
    m_skippingLine = FALSE;
    m_unixColumnCount = -1;
}

void CRemoteListView::ClearList() {
    m_lines.clear();
    m_entries.clear();
    m_sortedCount = 0;
}

void CRemoteListView::OnDataReadable(CFtpSocket* socket) {
    if (ReceiveListing(socket) > 0)
        SortNewEntries();
}

void CRemoteListView::OnDataClosed(CFtpSocket* socket) {
    // The peer has closed: everything it sent is read now, and a last line without its line
    // end is a line all the same.
    while (ReceiveListing(socket) > 0) {
    }
    if (!m_skippingLine && m_fillCount > 0)
        AddListingLine(AnsiToWide(m_buffer, m_fillCount));
    SortNewEntries();
    m_fillCount = 0;
    m_skippingLine = FALSE;
    m_document->ProcessQueue();
}

LRESULT CRemoteListView::OnSocketMessage(UINT message, CFtpSocket* socket) {
    if (message == WM_SOCKET_RECEIVE)
        OnDataReadable(socket);
    if (message == WM_SOCKET_CLOSE)
        OnDataClosed(socket);
    return 0;
}

int CRemoteListView::ReceiveListing(CFtpSocket* socket) {
    // The buffer always has room here: a full buffer is emptied by the cut below.
    const int received = socket->Receive(m_buffer + m_fillCount, kReceiveBufferSize - m_fillCount);
    if (received <= 0)
        return received;
    m_fillCount += received;
    CutListingLines();
    return received;
}

void CRemoteListView::CutListingLines() {
    std::u16string line;
    for (;;) {
        if (m_skippingLine && !SkipToLineEnd())
            return;
        switch (CutNextLine(m_buffer, m_fillCount, kReceiveBufferSize, line)) {
        case LineCut::Line:
            AddListingLine(line);
            break;
        case LineCut::TooLong:
            // No listing line is this long; dropping it keeps the lines behind it.
            m_document->GetHistoryView()->AppendHistory(
                CString(u"A listing line longer than 8192 bytes was skipped.\r\n"));
            m_fillCount = 0;
            m_skippingLine = TRUE;
            return;
        case LineCut::NeedMore:
            return;
        }
    }
}

BOOL CRemoteListView::SkipToLineEnd() {
    int end = 0;
    while (end < m_fillCount && !IsLineEnd(static_cast<BYTE>(m_buffer[end])))
        ++end;
    if (end == m_fillCount) {
        m_fillCount = 0;
        return FALSE;
    }
    m_fillCount -= end;
    std::memmove(m_buffer, m_buffer + end, static_cast<size_t>(m_fillCount));
    m_skippingLine = FALSE;
    return TRUE;
}

void CRemoteListView::AddListingLine(const std::u16string& line) {
    if (line.empty())
        return;
    const CString text(std::u16string_view{line});
    m_lines.push_back(text);
    if (!MayBeEntry(line))
        return;
    FileItem entry;
    if (ParseListLine(m_unixColumnCount, text, entry) == 0)
        return;
    if (entry.name.IsEmpty() || entry.name == CString(u".") || entry.name == CString(u".."))
        return;
    m_entries.push_back(std::move(entry));
}

void CRemoteListView::SortNewEntries() {
    if (m_sortedCount == m_entries.size())
        return;
    const auto middle = m_entries.begin() + static_cast<std::ptrdiff_t>(m_sortedCount);
    std::sort(middle, m_entries.end(), SortsBefore);
    std::inplace_merge(m_entries.begin(), middle, m_entries.end(), SortsBefore);
    m_sortedCount = m_entries.size();
}

int CRemoteListView::FindItemByName(const CString& name) const {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

void CRemoteListView::ChangeFolder(const CString& path) {
    if (!m_document->IsConnected() || m_document->IsBusy())
        return;
    m_document->QueueRemoteCwd(path, TRUE);
    m_document->QueueRemoteList();
    m_document->SetInteractive(TRUE);
    m_document->ProcessQueue();
}

void CRemoteListView::OpenEntry(int index) {
    if (m_document->IsBusy())
        return;
    if (index < 0 || static_cast<size_t>(index) >= m_entries.size())
        return;
    const FileItem& entry = m_entries[static_cast<size_t>(index)];
    if (entry.type == FILE_ITEM_FILE)
        return;
    ChangeFolder(MakeChildPath(entry.name));
}
