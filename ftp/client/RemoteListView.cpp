#include "ftp/client/RemoteListView.h"

#include "ftp/client/HistoryView.h"
#include "ftp/engine/FTPDoc.h"
#include "ftp/engine/TextUtil.h"

#include <cstring>

void CRemoteListView::Refresh() {
    ClearList();
    m_fillCount = 0;
    m_skippingLine = FALSE;
}

void CRemoteListView::OnDataReadable(CFtpSocket* socket) {
    ReceiveListing(socket);
}

void CRemoteListView::OnDataClosed(CFtpSocket* socket) {
    // The peer has closed: everything it sent is read now, and a last line without its line
    // end is a line all the same.
    while (ReceiveListing(socket) > 0) {
    }
    if (!m_skippingLine && m_fillCount > 0)
        AddListingLine(AnsiToWide(m_buffer, m_fillCount));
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
    if (!line.empty())
        m_lines.push_back(CString(std::u16string_view(line)));
}
