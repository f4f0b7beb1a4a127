// The text layer of the control connection: command lines out through the send buffer, reply
// lines in through the reply buffer, the history lines, and the reply of each command handed
// to the handler of the record at the head of the queue.
#include "ftp/engine/FTPDoc.h"
#include "ftp/engine/FtpMessageBox.h"
#include "ftp/engine/TextUtil.h"

namespace {

bool IsDigit(WCHAR c) {
    return c >= u'0' && c <= u'9';
}

bool StartsWithCode(const CString& line) {
    return line.GetLength() >= 3 && IsDigit(line[0]) && IsDigit(line[1]) && IsDigit(line[2]);
}

} // namespace

BOOL CSendBuffer::Append(const void* bytes, UINT count) {
    if (count > GetSize() - m_pending)
        return FALSE;
    if (!WriteAt(m_pending, bytes, count))
        return FALSE;
    m_pending += count;
    return TRUE;
}

BOOL CSendBuffer::Consume(UINT count) {
    if (count > m_pending)
        return FALSE;
    RemoveRange(0, count);
    m_pending -= count;
    return TRUE;
}

void CSendBuffer::Free() {
    CSearchBuffer::Free();
    m_pending = 0;
}

void CFTPDoc::LogLine(const CString& text, BOOL sent) {
    CString line(sent ? u">> " : u"<< ");
    line += CString(std::u16string_view(StripLineEnds(text.Text())));
    line += u"\r\n";
    GetHistoryView()->AppendHistory(line);
}

BOOL CFTPDoc::SendCommand(const CString& text, BOOL log) {
    if (!m_connected)
        return FALSE;
    if (log)
        LogLine(text, TRUE);
    const std::string bytes = WideToAnsi(text.Text() + u"\r\n");
    if (!m_sendBuffer.Append(bytes.data(), static_cast<UINT>(bytes.size()))) {
        // A line that can never be sent would leave its record waiting for a reply forever.
        FailControl(CString(u"The command does not fit into the send buffer."));
        return FALSE;
    }
    if (m_controlSocket.IsSecure()) {
        m_controlSocket.EnableSendNotify(TRUE);
        return TRUE;
    }
    SendPending();
    return TRUE;
}

void CFTPDoc::SendPending() {
    if (m_sendBuffer.GetPending() == 0)
        return;
    const int sent =
        m_controlSocket.Send(m_sendBuffer.GetData(), static_cast<int>(m_sendBuffer.GetPending()));
    if (sent > 0) {
        m_sendBuffer.Consume(static_cast<UINT>(sent));
        return;
    }
    m_controlSocket.EnableSendNotify(TRUE);
}

void CFTPDoc::ReceiveControl() {
    const int received =
        m_controlSocket.Receive(m_replyBuffer + m_replyCount, kReplyBufferSize - m_replyCount);
    if (received <= 0)
        return;
    m_replyCount += received;
    std::u16string line;
    while (m_connected) {
        const LineCut cut = CutNextLine(m_replyBuffer, m_replyCount, kReplyBufferSize, line);
        if (cut == LineCut::NeedMore)
            return;
        if (cut == LineCut::TooLong) {
            FailControl(CString(u"The server sent a reply line longer than the reply buffer."));
            return;
        }
        OnReply(CString(std::u16string_view(line)));
    }
}

BOOL CFTPDoc::EndsReply(const CString& line) {
    // Inside a multi-line reply only a line with the first line's code and a blank (or the
    // bare code) ends it; text lines of the reply may begin with any digits.
    if (!m_multiLineCode.empty()) {
        if (line.GetLength() < 3 || line.Text().compare(0, 3, m_multiLineCode) != 0)
            return FALSE;
        if (line.GetLength() > 3 && line[3] != u' ')
            return FALSE;
        m_multiLineCode.clear();
        return TRUE;
    }
    // A reply line is three digits followed by a blank, by a hyphen (the first line of a
    // multi-line reply) or by nothing. Anything else ("1234 y", "99 x") is a text line that is
    // only logged: taken for a reply, it would hand every later reply to the wrong command.
    if (!StartsWithCode(line))
        return FALSE;
    if (line.GetLength() == 3 || line[3] == u' ')
        return TRUE;
    if (line[3] == u'-')
        m_multiLineCode = line.Text().substr(0, 3);
    return FALSE;
}

void CFTPDoc::OnReply(const CString& line) {
    LogLine(line, FALSE);
    if (!EndsReply(line))
        return;
    // The replies of commands that a cancel took off the queue are still due; none of them
    // may be taken for the reply of the record now at the head. A preliminary reply (1xx)
    // only announces such a command's final one.
    if (m_orphanReplies > 0) {
        if (line[0] != u'1')
            --m_orphanReplies;
        return;
    }
    if (m_queue.empty())
        return;
    CFtpCommand& head = m_queue[0];
    if (DispatchReply(head, line))
        ProcessQueue();
}

BOOL CFTPDoc::DispatchReply(CFtpCommand& head, const CString& line) {
    switch (head.m_code) {
    case CMD_GREETING:
        return OnGreetingReply(head, line);
    case CMD_USER:
        return OnUserReply(head, line);
    case CMD_PASS:
        return OnPassReply(head, line);
    case CMD_ACCT:
        return OnAcctReply(head, line);
    case CMD_SYST:
        return OnSystReply(head, line);
    case CMD_TYPE:
        return OnTypeReply(head, line);
    case CMD_DATAPORT:
        return OnDataPortReply(head, line);
    case CMD_LIST:
        return OnListReply(head, line);
    case CMD_CWD:
        return OnCwdReply(head, line);
    case CMD_MKD:
    case CMD_DELE:
    case CMD_RMD:
        return OnSimpleReply(head, line);
    case CMD_RNTO:
        return OnRntoReply(head, line);
    case CMD_RNFR:
        return OnRnfrReply(head, line);
    case CMD_ABOR:
        return OnAborReply(head, line);
    case CMD_RAW:
        return OnRawReply(head, line);
    case CMD_QUIT:
        return OnQuitReply(head, line);
    case CMD_AUTH_SSL:
        return OnAuthSslReply(head, line);
    case CMD_PWD:
        return OnPwdReply(head, line);
    case CMD_REST:
        return OnRestReply(head, line);
    case CMD_ALLO:
        return OnAlloReply(head, line);
    case CMD_RETR:
        return OnRetrReply(head, line);
    case CMD_STOR:
    case CMD_APPE:
        return OnStorReply(head, line);
    default:
        return TRUE;
    }
}

void CFTPDoc::SendAndAwait(const CString& line, BOOL log) {
    if (SendCommand(line, log) && m_connected)
        m_awaitingReply = TRUE;
}

void CFTPDoc::FailControl(const CString& reason) {
    GetHistoryView()->AppendHistory(reason + CString(u"\r\n"));
    const BOOL interactive = m_interactive;
    OnControlGone(nullptr, 0, FALSE);
    if (interactive)
        FtpMessageBox(reason, MB_OK | MB_ICONERROR);
}

LPCWSTR EngineString(UINT id) {
    switch (id) {
    case IDS_CONNECTION_FAILED:
        return u"Connection failed.";
    case IDS_CONNECTION_REFUSED:
        return u"Connection refused.";
    case IDS_USERNAME_INVALID:
        return u"Username invalid.";
    case IDS_PASSWORD_INVALID:
        return u"Password invalid.";
    case IDS_OPERATION_FAILED:
        return u"Operation failed.";
    case IDS_SECURE_FAILED:
        return u"Secure negotiation failed.";
    default:
        return u"";
    }
}
