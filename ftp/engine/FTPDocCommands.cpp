// The single-purpose commands: creating, deleting and renaming on the server and on the device,
// raw lines, aborting and leaving.
#include "ftp/client/DeviceFiles.h"
#include "ftp/client/LocalListView.h"
#include "ftp/engine/FTPDoc.h"
#include "ftp/engine/FtpMessageBox.h"

namespace {

// How long a control connection may stay open after the QUIT reply before it is closed here.
constexpr DWORD kQuitCloseDelayMs = 5000;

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
    // A rename is a batch: the CMD_END_BATCH behind its RNTO closes it.
    m_batch = TRUE;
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

BOOL CFTPDoc::OnSimpleReply(CFtpCommand& head, const CString& line) {
    if (m_connected)
        m_awaitingReply = FALSE;
    const int code = head.m_code;
    const CString path = head.m_text;
    PopCommand();
    if (line[0] == u'2' || !m_interactive)
        return TRUE;
    CString message;
    if (code == CMD_MKD)
        message = CString(u"Failed to create directory :") + path + CString(u".");
    else if (code == CMD_DELE)
        message = CString(u"Failed to delete file : ") + path + CString(u".");
    else
        message = CString(u"Failed to delete directory : ") + path + CString(u".");
    if (FtpMessageBox(message, MB_OKCANCEL | MB_ICONERROR) != IDOK)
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
    // A server that keeps the connection open after QUIT would hold mirror mode away from its
    // countdown: the tick closes it if it is still open a few seconds from now.
    m_quitCloseDue = GetTickCount() + kQuitCloseDelayMs;
    if (m_quitCloseDue == 0)
        m_quitCloseDue = 1;
    if (m_automation & AUTO_RESULT)
        FtpMessageBox(m_batchResultText,
                      MB_OK | (m_batchError ? MB_ICONERROR : MB_ICONINFORMATION));
    if (m_automation & AUTO_QUIT) {
        if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(WM_COMMAND, ID_APP_EXIT, 0);
    }
    return TRUE;
}

void CFTPDoc::CloseAfterQuitWhenDue() {
    if (m_quitCloseDue == 0 || static_cast<LONG>(GetTickCount() - m_quitCloseDue) < 0)
        return;
    m_quitCloseDue = 0;
    if (m_connected)
        OnSocketClose(&m_controlSocket);
}

void CFTPDoc::RunLocalMkdir() {
    CString path = GetLocalView()->NormalizePath(m_queue[0].m_text);
    path = path.Left(path.GetLength() - 1);
    PopCommand();
    if (!CreateDirectoryW(path, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS && m_interactive)
        FtpMessageBox(CString(u"Unable to create directory : ") + path, MB_OK | MB_ICONEXCLAMATION);
    ProcessQueue();
}

BOOL CFTPDoc::CheckShellPath(const CString& path) {
    if (FitsShellBuffer(path))
        return TRUE;
    if (m_interactive)
        FtpMessageBox(CString(u"The path is too long : ") + path, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

void CFTPDoc::RunLocalDelete() {
    CLocalListView* pane = GetLocalView();
    const CString folder = pane->NormalizePath(pane->GetCurrentPath());
    CStringArray paths;
    const int count = static_cast<int>(pane->GetSelectedCount());
    for (int n = 0; n < count; ++n) {
        const CString path = folder + pane->GetSelectedItemName(n);
        if (CheckShellPath(path))
            paths.Add(path);
    }
    PopCommand();
    DeleteLocalFiles(paths);
    ProcessQueue();
}

void CFTPDoc::RunLocalRename() {
    const CString oldPath = m_queue[0].m_text;
    const CString newPath = m_queue[0].m_secondText;
    if (CheckShellPath(oldPath) && CheckShellPath(newPath))
        RenameLocalFile(oldPath, newPath);
    PopCommand();
    ProcessQueue();
}
