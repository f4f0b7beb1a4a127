#include "ftp/client/RemoteListView.h"

#include "ftp/client/HistoryView.h"
#include "ftp/engine/FTPDoc.h"
#include "ftp/engine/ListingParser.h"
#include "ftp/engine/TextUtil.h"

#include <algorithm>
#include <cstring>

namespace {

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

CRemoteListView::CRemoteListView(CFTPDoc* document) : CDirListViewEx(document) {
    SetLocal(FALSE);
}

void CRemoteListView::Refresh() {
    ClearList();
    m_fillCount = 0;
    m_skippingLine = FALSE;
    m_unixColumnCount = -1;
}

void CRemoteListView::ClearList() {
    CDirListViewEx::ClearList();
    m_lines.clear();
}

void CRemoteListView::OnDataReadable(CFtpSocket* socket) {
    if (ReceiveListing(socket) > 0)
        SortInNewEntries();
}

void CRemoteListView::OnDataClosed(CFtpSocket* socket) {
    // The peer has closed: everything it sent is read now, and a last line without its line
    // end is a line all the same.
    while (ReceiveListing(socket) > 0) {
    }
    if (!m_skippingLine && m_fillCount > 0)
        AddListingLine(AnsiToWide(m_buffer, m_fillCount));
    SortInNewEntries();
    m_fillCount = 0;
    m_skippingLine = FALSE;
    GetFtpDoc()->ProcessQueue();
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
            GetFtpDoc()->GetHistoryView()->AppendHistory(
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
    AddFileItem(entry);
}

void CRemoteListView::ChangeFolder(const CString& path) {
    CFTPDoc* document = GetFtpDoc();
    if (!document->IsConnected() || document->IsBusy())
        return;
    document->QueueRemoteCwd(path, TRUE);
    document->QueueRemoteList();
    document->SetInteractive(TRUE);
    document->ProcessQueue();
}

void CRemoteListView::OpenEntry(int index) {
    if (GetFtpDoc()->IsBusy())
        return;
    const std::vector<FileItem>& entries = GetEntries();
    if (index < 0 || static_cast<size_t>(index) >= entries.size())
        return;
    const FileItem& entry = entries[static_cast<size_t>(index)];
    if (entry.type == FILE_ITEM_FILE)
        return;
    ChangeFolder(MakeChildPath(entry.name));
}
