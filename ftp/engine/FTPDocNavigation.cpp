// Remote folder changes and listings: CWD and LIST with their replies.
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
    CFilePane* pane = GetRemoteView();
    if (line[0] == u'2') {
        const CString path = pane->ResolvePathWord(head.m_text);
        PopCommand();
        // A relative path names a folder below wherever the server was: the server says where
        // that is, so that later paths built on it are whole.
        if (!path.IsEmpty() && path[0] != u'/') {
            CFtpCommand pwd(CMD_PWD, path);
            pwd.m_flag = m_recordNextCwd;
            QueueCommandAt(0, pwd);
        } else {
            pane->SetCurrentPath(path);
            if (m_recordNextCwd)
                pane->PushHistory(path);
        }
        m_recordNextCwd = FALSE;
        return TRUE;
    }
    const CString failedPath = head.m_text;
    PopCommand();
    BOOL aborted = FALSE;
    if (m_interactive && FtpMessageBox(ReplyText(line), MB_OKCANCEL | MB_ICONERROR) == IDCANCEL) {
        AbortQueue();
        aborted = TRUE;
    }
    if (m_interactive && !m_batch && !aborted) {
        CString corrected = failedPath;
        if (PromptForName(corrected))
            QueueCommandAt(0, CFtpCommand(CMD_CWD, pane->NormalizePath(corrected)));
    }
    SkipBatchRecords();
    m_recordNextCwd = FALSE;
    return TRUE;
}

void CFTPDoc::SendPwd() {
    SendAndAwait(CString(u"PWD"));
}

BOOL CFTPDoc::OnPwdReply(CFtpCommand& head, const CString& line) {
    if (m_connected)
        m_awaitingReply = FALSE;
    CFilePane* pane = GetRemoteView();
    CString path = head.m_text;
    // 257 "<path>" with every quote inside the path doubled.
    const std::u16string& text = line.Text();
    if (line[0] == u'2' && text.size() > 4 && text.find(u'"', 4) != std::u16string::npos) {
        std::u16string quoted;
        BOOL closed = FALSE;
        for (size_t i = text.find(u'"', 4) + 1; i < text.size(); ++i) {
            if (text[i] != u'"') {
                quoted.push_back(text[i]);
                continue;
            }
            if (i + 1 < text.size() && text[i + 1] == u'"') {
                quoted.push_back(u'"');
                ++i;
                continue;
            }
            closed = TRUE;
            break;
        }
        if (closed && !quoted.empty() && quoted[0] == u'/')
            path = pane->NormalizePath(CString(std::u16string_view(quoted)));
    }
    pane->SetCurrentPath(path);
    if (head.m_flag != 0)
        pane->PushHistory(path);
    PopCommand();
    return TRUE;
}

void CFTPDoc::SendList() {
    CFilePane* pane = GetRemoteView();
    pane->Refresh();
    AddDataReceiver(GetListingReceiver(), &m_dataSocket);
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
