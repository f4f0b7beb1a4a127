// Opening a connection: the host name checked on a short-lived resolver thread, the control
// connection made directly or through a proxy, the greeting, and the login block spliced into
// the queue with the replies of its commands.
#include "ftp/client/HistoryView.h"
#include "ftp/client/PropertyMap.h"
#include "ftp/client/RemoteListView.h"
#include "ftp/client/StatusView.h"
#include "ftp/engine/ConnectRequest.h"
#include "ftp/engine/FTPDoc.h"
#include "ftp/engine/FtpMessageBox.h"

#include <atomic>

namespace {

constexpr UINT kDefaultFtpPort = 21;

// What the resolver thread is given; it lives on the connecting code's stack until the thread
// has copied the name and signalled the event.
struct ResolveRequest {
    CFTPDoc* document;
    CString name;
    HANDLE copied;
    LPARAM serial;
};

// Serial numbers of the connects, so that the outcome of a resolver that a later connect or a
// cancel overtook is recognised as stale. Incremented on the user-interface thread only.
std::atomic<LPARAM> theResolveSerial{0};

DWORD WINAPI ResolveHostThread(LPVOID parameter) {
    const ResolveRequest* request = static_cast<const ResolveRequest*>(parameter);
    CFTPDoc* document = request->document;
    const CString name = request->name;
    const LPARAM serial = request->serial;
    SetEvent(request->copied);
    // Only the outcome goes back; the connect resolves the name again itself.
    const BOOL resolved = ResolveHost(name).found;
    PostMessageW(GetMessageWindow(), WM_HOST_RESOLVED, reinterpret_cast<WPARAM>(document),
                 (serial << 1) | (resolved ? 1 : 0));
    return 0;
}

// The port of a port text: its leading decimal digits, the FTP port when there are none or
// they name no port.
UINT PortFromText(const CString& text) {
    UINT port = 0;
    int digits = 0;
    for (; digits < text.GetLength() && text[digits] >= u'0' && text[digits] <= u'9'; ++digits) {
        port = port * 10 + static_cast<UINT>(text[digits] - u'0');
        if (port > 65535)
            return kDefaultFtpPort;
    }
    if (digits == 0 || port == 0)
        return kDefaultFtpPort;
    return port;
}

CString ReplyText(const CString& line) {
    return line.GetLength() > 4 ? line.Mid(4) : CString();
}

} // namespace

BOOL CFTPDoc::Connect(const CString& host, const CString& portText, const CString& user,
                      const CString& password, const CString& account, const CString& remoteFolder,
                      DWORD automation, const CString& fileName, DWORD offset) {
    ClearHistory();
    ShowHistoryView();
    GetRemoteView()->ClearHistory();

    m_connected = m_loggedIn = m_batch = m_offsetSettled = m_recordNextCwd = FALSE;
    m_dataPrepared = m_transferRunning = m_awaitingReply = FALSE;
    m_skipAllo = GetSetting(u"SkipALLO") == CString(u"true");

    m_replyCount = 0;
    m_multiLineCode.clear();
    m_orphanReplies = 0;
    m_sendBuffer.Clear();
    m_receivers.RemoveAll();

    m_host = host;
    m_portText = portText;
    m_user = user;
    m_password = password;
    m_account = account;
    m_remoteFolder = remoteFolder;
    m_automation = automation;
    m_fileName = fileName;
    m_offset = offset;
    m_batchError = TRUE;
    m_batchResultText = EngineString(IDS_OPERATION_FAILED);

    ClearQueue();
    QueueCommand(CMD_GREETING);

    CloseSocket(m_listenSocket);
    CloseSocket(m_dataSocket);
    CloseSocket(m_controlSocket);
    if (!m_controlSocket.Create()) {
        FailToStartConnect();
        return FALSE;
    }

    const BOOL useProxy = GetSetting(u"UseProxy") == CString(u"true");
    const CString name = useProxy ? GetSetting(u"ProxyAddress") : host;

    CStatusView* status = GetStatusView();
    status->m_countdown = FALSE;
    status->SetName(host + CString(u":") + portText);
    status->SetStatus(CString(u"Resolving hostname..."));
    status->EnableCancel(FALSE);
    ShowStatusView();

    m_resolveSerial = ++theResolveSerial;
    ResolveRequest request{this, name, CreateEventW(nullptr, TRUE, FALSE, nullptr),
                           m_resolveSerial};
    HANDLE thread = request.copied != nullptr
                        ? CreateThread(nullptr, 0, ResolveHostThread, &request, 0, nullptr)
                        : nullptr;
    if (thread == nullptr) {
        if (request.copied != nullptr)
            CloseHandle(request.copied);
        FailToStartConnect();
        return FALSE;
    }
    WaitForSingleObject(request.copied, INFINITE);
    CloseHandle(request.copied);
    CloseHandle(thread);
    m_connected = TRUE;
    return TRUE;
}

void CFTPDoc::FailToStartConnect() {
    CloseConnections(TRUE);
    // Mirror mode reports nothing; the run that called waits a whole interval again.
    if (!m_mirrorOn)
        FtpMessageBox(EngineString(IDS_CONNECTION_FAILED), MB_OK | MB_ICONERROR);
}

BOOL CFTPDoc::ConnectTo(const CConnectRequest& request) {
    return Connect(request.m_address, request.m_port, request.m_userName, request.m_password,
                   request.m_account, request.m_remoteFolder, request.m_automationFlags,
                   request.m_fileName, request.m_resumeOffset);
}

BOOL CFTPDoc::Reconnect() {
    return Connect(m_host, m_portText, m_user, m_password, m_account,
                   GetRemoteView()->GetCurrentPath(), 0, CString(), 0);
}

void CFTPDoc::OnHostResolved(BOOL success) {
    if (!success)
        return OnSocketConnect(FALSE, &m_controlSocket);
    GetStatusView()->SetStatus(CString(u"Connecting..."));
    CString address = m_host;
    UINT port = PortFromText(m_portText);
    if (GetSetting(u"UseProxy") == CString(u"true")) {
        address = GetSetting(u"ProxyAddress");
        port = PortFromText(GetSetting(u"ProxyPort"));
    }
    if (!m_controlSocket.Connect(address, static_cast<WORD>(port)))
        return OnSocketConnect(FALSE, &m_controlSocket);
    GetStatusView()->EnableCancel(TRUE);
}

BOOL CFTPDoc::OnGreetingReply(CFtpCommand&, const CString& line) {
    if (m_connected)
        m_awaitingReply = FALSE;
    if (line[0] != u'2') {
        OnControlGone(EngineString(IDS_CONNECTION_REFUSED), MB_ICONERROR, FALSE);
        return TRUE;
    }
    PopCommand();
    SetTitle(m_host);
    if (m_automation & AUTO_QUIT)
        QueueCommandAt(0, CMD_QUIT);
    const DWORD upload = m_automation & (AUTO_UPLOAD_STOR | AUTO_UPLOAD_APPE);
    if (upload == 0 && (m_automation & AUTO_DOWNLOAD) != 0) {
        QueueCommandAt(0, CMD_END_BATCH);
        m_batch = TRUE;
        m_interactive = FALSE;
        m_ascii = (m_automation & AUTO_BINARY) == 0;
        m_passive = (m_automation & AUTO_PASSIVE) != 0;
        CFtpCommand retr(CMD_RETR, m_fileName);
        retr.m_flag = (m_automation & AUTO_RESUME) != 0;
        QueueCommandAt(0, retr);
        if (m_automation & AUTO_RESUME) {
            m_writeMode = 2;
            CFtpCommand rest(CMD_REST);
            rest.m_offset = m_offset;
            QueueCommandAt(0, rest);
        }
    } else if (upload == 0) {
        QueueCommandAt(0, CMD_LIST);
    } else {
        QueueCommandAt(0, CMD_END_BATCH);
        m_batch = TRUE;
        m_interactive = FALSE;
        m_skipAllo = TRUE;
        m_ascii = (m_automation & AUTO_BINARY) == 0;
        m_passive = (m_automation & AUTO_PASSIVE) != 0;
        const BOOL resume =
            (m_automation & AUTO_RESUME) != 0 && (m_automation & AUTO_UPLOAD_APPE) == 0;
        CFtpCommand store((m_automation & AUTO_UPLOAD_STOR) ? CMD_STOR : CMD_APPE, m_fileName);
        store.m_flag = resume;
        QueueCommandAt(0, store);
        if (resume) {
            m_writeMode = 2;
            CFtpCommand rest(CMD_REST);
            rest.m_offset = m_offset;
            QueueCommandAt(0, rest);
        }
    }
    QueueCommandAt(0, CMD_DATAPORT);
    QueueCommandAt(0, CFtpCommand(CMD_CWD, GetRemoteView()->NormalizePath(m_remoteFolder)));
    QueueCommandAt(0, CMD_HISTORY_NEXT_CWD);
    QueueCommandAt(0, CMD_TYPE);
    QueueCommandAt(0, CMD_SYST);
    QueueCommandAt(0, CMD_ACCT);
    QueueCommandAt(0, CMD_PASS);
    QueueCommandAt(0, CMD_USER);
    return TRUE;
}

void CFTPDoc::SendUser() {
    GetStatusView()->SetStatus(CString(u"Sending username..."));
    CString line = CString(u"USER ") + m_user;
    if (GetSetting(u"UseProxy") == CString(u"true"))
        line += CString(u"@") + m_host + CString(u":") + m_portText;
    SendAndAwait(line);
}

void CFTPDoc::SendPass() {
    GetStatusView()->SetStatus(CString(u"Sending password..."));
    // The password never reaches the history.
    LogLine(CString(u"PASS *"), TRUE);
    SendAndAwait(CString(u"PASS ") + m_password, FALSE);
}

void CFTPDoc::SendAcct() {
    GetStatusView()->SetStatus(CString(u"Sending account..."));
    // The account is a secret like the password and is logged masked too.
    LogLine(CString(u"ACCT *"), TRUE);
    SendAndAwait(CString(u"ACCT ") + m_account, FALSE);
}

void CFTPDoc::SendSyst() {
    SendAndAwait(CString(u"SYST"));
}

void CFTPDoc::SendType() {
    SendAndAwait(CString(m_ascii ? u"TYPE A" : u"TYPE I"));
}

void CFTPDoc::SendAuthSsl() {
    GetStatusView()->SetStatus(CString(u"Secure negotiation..."));
    SendAndAwait(CString(u"AUTH SSL"));
}

void CFTPDoc::FailLogin(UINT messageId) {
    m_loggedIn = FALSE;
    OnControlGone(EngineString(messageId), MB_ICONERROR, FALSE);
}

BOOL CFTPDoc::OnUserReply(CFtpCommand&, const CString& line) {
    if (m_connected)
        m_awaitingReply = FALSE;
    if (line[0] == u'2') {
        PopCommand();
        RemoveCommands(CMD_PASS);
        RemoveCommands(CMD_ACCT);
        m_loggedIn = m_loggedInOnce = TRUE;
        ShowHistoryView();
        return TRUE;
    }
    if (line[0] == u'3') {
        PopCommand();
        return TRUE;
    }
    FailLogin(IDS_USERNAME_INVALID);
    return TRUE;
}

BOOL CFTPDoc::OnPassReply(CFtpCommand&, const CString& line) {
    if (m_connected)
        m_awaitingReply = FALSE;
    if (line[0] == u'2') {
        PopCommand();
        RemoveCommands(CMD_ACCT);
        m_loggedIn = m_loggedInOnce = TRUE;
        ShowHistoryView();
        return TRUE;
    }
    if (line[0] == u'3') {
        PopCommand();
        return TRUE;
    }
    FailLogin(IDS_PASSWORD_INVALID);
    return TRUE;
}

BOOL CFTPDoc::OnAcctReply(CFtpCommand&, const CString& line) {
    if (m_connected)
        m_awaitingReply = FALSE;
    if (line[0] == u'2') {
        ShowHistoryView();
        m_loggedIn = m_loggedInOnce = TRUE;
        PopCommand();
        return TRUE;
    }
    FailLogin(IDS_PASSWORD_INVALID);
    return TRUE;
}

BOOL CFTPDoc::OnSystReply(CFtpCommand&, const CString&) {
    if (m_connected)
        m_awaitingReply = FALSE;
    PopCommand();
    return TRUE;
}

BOOL CFTPDoc::OnTypeReply(CFtpCommand&, const CString& line) {
    if (m_connected)
        m_awaitingReply = FALSE;
    if (line[0] != u'2')
        m_ascii = !m_ascii;
    PopCommand();
    return TRUE;
}

BOOL CFTPDoc::OnAuthSslReply(CFtpCommand&, const CString& line) {
    if (m_connected)
        m_awaitingReply = FALSE;
    CString message = ReplyText(line);
    if (line[0] == u'2') {
        PopCommand();
        if (m_controlSocket.StartSecurity())
            return TRUE;
        message = EngineString(IDS_SECURE_FAILED);
    }
    m_loggedIn = FALSE;
    OnControlGone(message, MB_ICONERROR, FALSE);
    return TRUE;
}
