// The single-purpose protocol commands: creating, deleting and renaming on the server, raw
// lines, aborting and leaving.
#include "ftp/engine/FTPDoc.h"
#include "ftp/engine/FtpMessageBox.h"

namespace {

CString ReplyText(const CString& line) {
    return line.GetLength() > 4 ? line.Mid(4) : CString();
}

} // namespace

void CFTPDoc::SendMkd() {
    SendAndAwait(CString(u"MKD ") + m_queue[0].m_text);
}

void CFTPDoc::SendDele() {
    SendAndAwait(CString(u"DELE ") + m_queue[0].m_text);
}

void CFTPDoc::SendRmd() {
    SendAndAwait(CString(u"RMD ") + m_queue[0].m_text);
}

void CFTPDoc::SendRnfr() {
    SendAndAwait(CString(u"RNFR ") + m_queue[0].m_text);
}

void CFTPDoc::SendRnto() {
    SendAndAwait(CString(u"RNTO ") + m_queue[0].m_text);
}

void CFTPDoc::SendAbor() {
    SendAndAwait(CString(u"ABOR"));
}

void CFTPDoc::SendRaw() {
    SendAndAwait(m_queue[0].m_secondText);
}

void CFTPDoc::SendQuit() {
    SendAndAwait(CString(u"QUIT"));
}

BOOL CFTPDoc::OnSimpleReply(CFtpCommand&, const CString& line) {
    if (m_connected)
        m_awaitingReply = FALSE;
    PopCommand();
    if (line[0] == u'2')
        return TRUE;
    if (m_interactive && FtpMessageBox(ReplyText(line), MB_OKCANCEL | MB_ICONERROR) != IDOK)
        AbortQueue();
    return TRUE;
}

BOOL CFTPDoc::OnRntoReply(CFtpCommand&, const CString& line) {
    if (m_connected)
        m_awaitingReply = FALSE;
    PopCommand();
    if (line[0] != u'2' && m_interactive)
        FtpMessageBox(ReplyText(line), MB_OK | MB_ICONERROR);
    return TRUE;
}

BOOL CFTPDoc::OnRnfrReply(CFtpCommand&, const CString& line) {
    if (m_connected)
        m_awaitingReply = FALSE;
    PopCommand();
    if (line[0] == u'3')
        return TRUE;
    if (!m_queue.empty() && m_queue[0].m_code == CMD_RNTO)
        PopCommand();
    if (m_interactive)
        FtpMessageBox(ReplyText(line), MB_OK | MB_ICONERROR);
    return TRUE;
}

BOOL CFTPDoc::OnAborReply(CFtpCommand&, const CString& line) {
    // A 1xx, 3xx or 4xx (the interrupted transfer's own report) leaves ABOR waiting.
    if (line[0] != u'2' && line[0] != u'5')
        return TRUE;
    if (m_connected)
        m_awaitingReply = FALSE;
    PopCommand();
    return TRUE;
}

BOOL CFTPDoc::OnRawReply(CFtpCommand&, const CString& line) {
    if (m_connected)
        m_awaitingReply = FALSE;
    PopCommand();
    FtpMessageBox(ReplyText(line), MB_OK | MB_ICONINFORMATION);
    return TRUE;
}

BOOL CFTPDoc::OnQuitReply(CFtpCommand&, const CString&) {
    if (m_connected)
        m_awaitingReply = FALSE;
    PopCommand();
    if (m_automation & AUTO_RESULT)
        FtpMessageBox(m_batchResultText,
                      MB_OK | (m_batchError ? MB_ICONERROR : MB_ICONINFORMATION));
    return TRUE;
}
