// The document's life: creation defaults, the busy test, cancelling, aborting, disconnecting
// and closing, and the routing of every socket message to its handler.
#include "ftp/engine/DataReceiver.h"
#include "ftp/engine/FTPDoc.h"
#include "ftp/engine/FtpMessageBox.h"
#include "ftp/engine/PropertyMap.h"

IMPLEMENT_DYNAMIC(CFTPDoc, CDocument)

CFTPDoc::CFTPDoc() : m_controlSocket(this), m_dataSocket(this), m_listenSocket(this) {}

// The client's document closes the sockets before its panes go; closing again does nothing.
CFTPDoc::~CFTPDoc() {
    CloseSockets();
}

void CFTPDoc::CloseSockets() {
    m_listenSocket.Close();
    m_dataSocket.Close();
    m_controlSocket.Close();
}

BOOL CFTPDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return FALSE;
    if (m_sendBuffer.Resize(kSendBufferSize, FALSE) == nullptr)
        return FALSE;
    m_sendBuffer.Clear();
    SetTitle(CString(u"Closed"));

    m_ascii = GetSetting(u"DefaultBinaryMode") != CString(u"true");
    m_passive = GetSetting(u"DefaultPassiveMode") == CString(u"true");
    m_resume = GetSetting(u"DefaultResumeMode") == CString(u"true");

    m_connected = m_offsetSettled = m_batch = m_loggedIn = m_recordNextCwd = FALSE;
    m_mirrorOn = m_dataPrepared = m_awaitingReply = m_transferRunning = FALSE;
    m_automation = 0;
    m_interactive = TRUE;
    m_mirrorInterval = 60;
    m_skipAllo = TRUE;
    m_writeMode = 1;

    ClearQueue();
    QueueCommand(CMD_HISTORY_NEXT_CWD);
    QueueCommand(CFtpCommand(CMD_LOCAL_CWD, GetSetting(u"DirectoryLocal")));
    QueueCommand(CMD_LOCAL_REFRESH);
    return TRUE;
}

BOOL CFTPDoc::SwitchView(UINT paneId) {
    const BOOL switched = ShowPane(paneId);
    // The first activation of each file pane redraws it once.
    if (paneId == kLocalPaneId && !m_relistedLocal) {
        m_relistedLocal = TRUE;
        if (CFilePane* pane = GetLocalView())
            pane->Relist();
    }
    if (paneId == kRemotePaneId && !m_relistedRemote) {
        m_relistedRemote = TRUE;
        if (CFilePane* pane = GetRemoteView())
            pane->Relist();
    }
    return switched;
}

BOOL CFTPDoc::ShowHistoryView() {
    return SwitchView(kHistoryPaneId);
}

void CFTPDoc::ClearHistory() {
    if (CHistoryPane* history = GetHistoryView())
        history->ClearText();
}

BOOL CFTPDoc::IsBusy() const {
    return m_transferRunning || m_awaitingReply || m_batch || m_mirrorOn;
}

void CFTPDoc::CloseSocket(CFtpSocket& socket) {
    socket.Close();
    // Messages that the socket posted before it closed are still queued; the fence marks the
    // point after which its messages belong to whatever connection it holds next.
    HWND window = GetMessageWindow();
    if (window == nullptr)
        return;
    if (PostMessageW(window, WM_SOCKET_FENCE, reinterpret_cast<WPARAM>(this),
                     reinterpret_cast<LPARAM>(&socket)))
        ++StaleCountOf(&socket);
}

int& CFTPDoc::StaleCountOf(CFtpSocket* socket) {
    if (socket == &m_controlSocket)
        return m_staleControl;
    if (socket == &m_dataSocket)
        return m_staleData;
    if (socket == &m_listenSocket)
        return m_staleListen;
    return m_staleNone;
}

BOOL CFTPDoc::IsKnownSocket(const CFtpSocket* socket) const {
    return socket == &m_controlSocket || socket == &m_dataSocket || socket == &m_listenSocket;
}

void CFTPDoc::CloseConnections(BOOL clearQueue) {
    if (clearQueue)
        ClearQueue();
    ShowHistoryView();
    CloseSocket(m_listenSocket);
    CloseSocket(m_dataSocket);
    CloseSocket(m_controlSocket);
    m_receivers.RemoveAll();
    m_connected = m_batch = m_dataPrepared = m_awaitingReply = m_transferRunning = FALSE;
    m_resolveSerial = 0;
    m_orphanReplies = 0;
    m_quitCloseDue = 0;
    m_multiLineCode.clear();
}

void CFTPDoc::OnControlGone(LPCWSTR message, UINT icon, BOOL showAlways) {
    const BOOL interactive = m_interactive;
    CloseConnections(TRUE);
    GetRemoteView()->ClearList();
    GetRemoteView()->ClearHistory();
    SetTitle(CString(u"Closed"));
    if (message != nullptr && (showAlways || interactive))
        FtpMessageBox(CString(message), MB_OK | icon);
    // However a mirror run ends, the countdown to the next one starts.
    if (m_mirrorOn)
        WaitForMirror();
}

void CFTPDoc::CancelTransfer(CFtpSocket* socket) {
    ClearQueue();
    // The reply that the removed head was waiting for still comes; it must not be taken for
    // the reply to the ABOR that follows.
    if (m_awaitingReply && m_connected)
        ++m_orphanReplies;
    if (m_transferRunning || m_awaitingReply)
        OnSocketClose(socket);
    m_batch = FALSE;
    m_dataPrepared = FALSE;
    if (m_connected) {
        m_awaitingReply = FALSE;
        m_transferRunning = FALSE;
    }
    ShowHistoryView();
    QueueCommand(CMD_ABOR);
    QueueCommand(CMD_LOCAL_REFRESH);
    // An aborted mirror run still ends with QUIT, so that the connection closes and the
    // countdown to the next run starts.
    if (m_mirrorOn)
        QueueCommand(CMD_QUIT);
    ProcessQueue();
}

void CFTPDoc::AbortQueue() {
    CancelTransfer(&m_dataSocket);
}

void CFTPDoc::Disconnect(BOOL abort) {
    if (abort && !HasCommand(CMD_ABOR) && (m_awaitingReply || m_transferRunning))
        QueueCommand(CMD_ABOR);
    if (HasCommand(CMD_QUIT))
        OnSocketClose(&m_controlSocket);
    else
        QueueCommand(CMD_QUIT);
    ProcessQueue();
}

void CFTPDoc::CloseTransferView() {
    ShowHistoryView();
}

void CFTPDoc::OnSocketConnect(BOOL success, CFtpSocket* socket) {
    if (success) {
        if (m_connected && socket == &m_dataSocket)
            m_dataSocket.EnableSendNotify(TRUE);
        return;
    }
    if (socket == &m_controlSocket) {
        OnControlGone(EngineString(IDS_CONNECTION_FAILED), MB_ICONERROR, FALSE);
        return;
    }
    if (socket != &m_dataSocket)
        return;
    RemoveDataReceiver(&m_dataSocket);
    CloseSocket(m_dataSocket);
    if (GetActivePane() == kTransferPaneId)
        ShowHistoryView();
    const BOOL interactive = m_interactive;
    AbortQueue();
    if (interactive)
        FtpMessageBox(EngineString(IDS_CONNECTION_FAILED), MB_OK | MB_ICONERROR);
}

void CFTPDoc::OnSocketSend(CFtpSocket* socket) {
    if (!m_connected)
        return;
    if (!socket->IsOpen()) {
        socket->EnableSendNotify(TRUE);
        return;
    }
    if (socket == &m_controlSocket) {
        SendPending();
        return;
    }
    ForwardSocketMessage(socket, WM_SOCKET_SEND);
}

void CFTPDoc::OnSocketReceive(CFtpSocket* socket) {
    if (socket == &m_controlSocket) {
        ReceiveControl();
        return;
    }
    ForwardSocketMessage(socket, WM_SOCKET_RECEIVE);
}

void CFTPDoc::OnSocketClose(CFtpSocket* socket) {
    if (socket == nullptr)
        return;
    if (ForwardSocketMessage(socket, WM_SOCKET_CLOSE))
        RemoveDataReceiver(socket);
    CloseSocket(*socket);
    if (socket == &m_dataSocket) {
        // The queue may run on at once: a transfer's record stays at the head, awaiting its
        // final reply, until that reply has arrived too, whichever of the two comes first.
        m_dataPrepared = FALSE;
        m_transferRunning = FALSE;
        ProcessQueue();
        return;
    }
    if (socket == &m_controlSocket)
        OnControlGone(u"Connection lost.", MB_ICONINFORMATION, FALSE);
}

void CFTPDoc::OnTick() {
    // The status pane's tick also starts the mirror run when its countdown has run out.
    GetStatusView()->StatusTick();
    GetTransferView()->UpdateTransfer();
    CloseAfterQuitWhenDue();
}

BOOL CFTPDoc::HandleSocketMessage(UINT message, LPARAM lParam) {
    if (message == WM_HOST_RESOLVED) {
        // Only the outcome of the connect in progress counts; an older resolver's is dropped.
        if (m_resolveSerial != 0 && (lParam >> 1) == m_resolveSerial && m_connected) {
            m_resolveSerial = 0;
            OnHostResolved((lParam & 1) != 0);
        }
        return TRUE;
    }
    CFtpSocket* socket = reinterpret_cast<CFtpSocket*>(lParam);
    if (message == WM_SOCKET_FENCE) {
        int& stale = StaleCountOf(socket);
        if (stale > 0)
            --stale;
        return TRUE;
    }
    if (message < WM_SOCKET_SEND || message > WM_SOCKET_CONNECT_FAILED)
        return FALSE;
    if (!IsKnownSocket(socket) || StaleCountOf(socket) > 0)
        return TRUE;
    switch (message) {
    case WM_SOCKET_CONNECTED:
        OnSocketConnect(TRUE, socket);
        break;
    case WM_SOCKET_CONNECT_FAILED:
        OnSocketConnect(FALSE, socket);
        break;
    case WM_SOCKET_ACCEPT:
        OnSocketAccept(socket);
        break;
    case WM_SOCKET_SEND:
        OnSocketSend(socket);
        break;
    case WM_SOCKET_RECEIVE:
        OnSocketReceive(socket);
        break;
    case WM_SOCKET_CLOSE:
        OnSocketClose(socket);
        break;
    default:
        break;
    }
    return TRUE;
}

void CFTPDoc::AddDataReceiver(CDataReceiver* pane, CFtpSocket* socket) {
    m_receivers.Add(Receiver{socket, pane});
}

void CFTPDoc::RemoveDataReceiver(CFtpSocket* socket) {
    for (INT_PTR i = m_receivers.GetSize() - 1; i >= 0; --i) {
        if (m_receivers[i].socket == socket)
            m_receivers.RemoveAt(i);
    }
}

BOOL CFTPDoc::ForwardSocketMessage(CFtpSocket* socket, UINT message) {
    for (INT_PTR i = 0; i < m_receivers.GetSize(); ++i) {
        if (m_receivers[i].socket == socket) {
            m_receivers[i].pane->OnSocketMessage(message, socket);
            return TRUE;
        }
    }
    return FALSE;
}

void CFTPDoc::ShowStatusView() {
    GetStatusView()->m_startTime = CTime::GetCurrentTime();
    GetStatusView()->StatusTick();
    SwitchView(kStatusPaneId);
}

void CFTPDoc::ShowTransferView() {
    SwitchView(kTransferPaneId);
    GetTransferView()->UpdateTransfer();
}
