// Remote folder changes and listings: CWD and LIST with their replies.
#include "ftp/client/RemoteListView.h"
#include "ftp/engine/FTPDoc.h"
#include "ftp/engine/FtpMessageBox.h"

namespace {

CString ReplyText(const CString& line) {
    return line.GetLength() > 4 ? line.Mid(4) : CString();
}

} // namespace

void CFTPDoc::SendCwd() {
    SendAndAwait(CString(u"CWD ") + GetRemoteView()->ResolvePathWord(m_queue[0].m_text));
}

void CFTPDoc::SkipBatchRecords() {
    if (!m_batch)
        return;
    const CString& current = GetRemoteView()->GetCurrentPath();
    while (!m_queue.empty()) {
        const CFtpCommand& head = m_queue[0];
        if (head.m_code == CMD_END_BATCH)
            return;
        if (head.m_code == CMD_CWD && head.m_text == current)
            return;
        PopCommand();
    }
}

BOOL CFTPDoc::OnCwdReply(CFtpCommand& head, const CString& line) {
    if (m_connected)
        m_awaitingReply = FALSE;
    if (line[0] == u'2') {
        CRemoteListView* pane = GetRemoteView();
        pane->SetCurrentPath(head.m_text);
        if (m_recordNextCwd)
            pane->PushHistory(head.m_text);
        PopCommand();
        m_recordNextCwd = FALSE;
        return TRUE;
    }
    PopCommand();
    if (m_interactive && FtpMessageBox(ReplyText(line), MB_OKCANCEL | MB_ICONERROR) == IDCANCEL)
        AbortQueue();
    SkipBatchRecords();
    m_recordNextCwd = FALSE;
    return TRUE;
}

void CFTPDoc::SendList() {
    CRemoteListView* pane = GetRemoteView();
    pane->Refresh();
    AddDataReceiver(pane, &m_dataSocket);
    if (!SendCommand(CString(u"LIST"), TRUE) || !m_connected)
        return;
    m_awaitingReply = TRUE;
    m_transferRunning = TRUE;
}

BOOL CFTPDoc::OnListReply(CFtpCommand&, const CString& line) {
    if (line[0] == u'1')
        return TRUE;
    if (line[0] == u'2') {
        if (m_connected)
            m_awaitingReply = FALSE;
        PopCommand();
        return TRUE;
    }
    if (m_connected) {
        m_awaitingReply = FALSE;
        m_transferRunning = FALSE;
    }
    PopCommand();
    if (m_interactive && FtpMessageBox(ReplyText(line), MB_OKCANCEL | MB_ICONERROR) != IDOK) {
        AbortQueue();
        return TRUE;
    }
    SkipBatchRecords();
    return TRUE;
}
