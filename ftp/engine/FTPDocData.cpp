// Data connections: PASV with the data socket connecting to the server, or PORT with the
// listen socket waiting for it, and the fall-back from the first to the second.
#include "ftp/engine/FTPDoc.h"
#include "ftp/engine/FtpMessageBox.h"

namespace {

constexpr int kPassiveConnectTries = 3;

CString ReplyText(const CString& line) {
    return line.GetLength() > 4 ? line.Mid(4) : CString();
}

} // namespace

void CFTPDoc::SendDataPort() {
    if (m_dataPrepared) {
        PopCommand();
        ProcessQueue();
        return;
    }
    if (m_passive) {
        SendAndAwait(CString(u"PASV"));
        return;
    }
    // The server's data connection can only come to the address the control connection uses
    // on this side, so the listen socket takes that address and no other interface.
    std::u16string localAddress;
    UINT controlPort = 0;
    std::u16string listenAddress;
    UINT listenPort = 0;
    CloseSocket(m_listenSocket);
    const BOOL ready = m_controlSocket.GetSockName(localAddress, controlPort) &&
                       m_listenSocket.Create(0, SOCK_STREAM, localAddress.c_str()) &&
                       m_listenSocket.Listen(1) &&
                       m_listenSocket.GetSockName(listenAddress, listenPort);
    if (!ready) {
        PopCommand();
        if (m_interactive)
            FtpMessageBox(EngineString(IDS_CONNECTION_FAILED), MB_OK | MB_ICONERROR);
        AbortQueue();
        return;
    }
    const std::u16string argument = FormatPortArgument(localAddress, listenPort);
    if (!SendCommand(CString(u"PORT ") + CString(std::u16string_view(argument)), TRUE))
        return;
    m_dataPrepared = TRUE;
    if (m_connected)
        m_awaitingReply = TRUE;
}

BOOL CFTPDoc::ConnectPassive(const std::u16string& replyAddress, UINT port) {
    // The data connection goes to the host the control connection is connected to: an address
    // named in the reply is never contacted, whatever it is.
    std::u16string peerAddress;
    UINT peerPort = 0;
    if (!m_controlSocket.GetPeerName(peerAddress, peerPort))
        return FALSE;
    if (replyAddress != peerAddress) {
        GetHistoryView()->AppendHistory(
            CString(u"The PASV reply names ") + CString(std::u16string_view(replyAddress)) +
            CString(u"; connecting to the server's address ") +
            CString(std::u16string_view(peerAddress)) + CString(u" instead.\r\n"));
    }
    for (int attempt = 0; attempt < kPassiveConnectTries; ++attempt) {
        CloseSocket(m_dataSocket);
        if (m_dataSocket.Create() && m_dataSocket.Connect(peerAddress.c_str(), port))
            return TRUE;
    }
    return FALSE;
}

BOOL CFTPDoc::OnDataPortReply(CFtpCommand&, const CString& line) {
    if (m_connected)
        m_awaitingReply = FALSE;
    if (m_passive) {
        m_passive = FALSE;
        if (line[0] != u'2')
            return TRUE;
        std::u16string address;
        UINT port = 0;
        if (!ParsePasvReply(address, port, ReplyText(line).Text()))
            return TRUE;
        if (!ConnectPassive(address, port))
            return TRUE;
        m_dataPrepared = TRUE;
        m_passive = TRUE;
        PopCommand();
        return TRUE;
    }
    PopCommand();
    if (line[0] == u'2')
        return TRUE;
    m_dataPrepared = FALSE;
    if (m_interactive)
        FtpMessageBox(ReplyText(line), MB_OKCANCEL | MB_ICONERROR);
    AbortQueue();
    return TRUE;
}

void CFTPDoc::OnSocketAccept(CFtpSocket* socket) {
    if (socket != &m_listenSocket)
        return;
    SOCKADDR_IN from{};
    int fromLength = sizeof from;
    const int accepted =
        m_listenSocket.Accept(m_dataSocket, reinterpret_cast<SOCKADDR*>(&from), &fromLength);
    if (accepted != 1) {
        CloseSocket(m_listenSocket);
        if (m_interactive)
            FtpMessageBox(CString(u"Accept failed."), MB_OK | MB_ICONERROR);
        AbortQueue();
        return;
    }
    // Only the server may connect to the data port: a connection from any other host is
    // closed and the listen socket keeps waiting.
    std::u16string peerAddress;
    UINT peerPort = 0;
    std::u16string fromAddress;
    UINT fromPort = 0;
    const BOOL known = m_controlSocket.GetPeerName(peerAddress, peerPort) &&
                       m_dataSocket.GetPeerName(fromAddress, fromPort);
    if (!known || fromAddress != peerAddress) {
        GetHistoryView()->AppendHistory(CString(u"A data connection from ") +
                                        CString(std::u16string_view(fromAddress)) +
                                        CString(u" was refused.\r\n"));
        CloseSocket(m_dataSocket);
        m_listenSocket.EnableAcceptNotify(TRUE);
        return;
    }
    CloseSocket(m_listenSocket);
    if (!m_controlSocket.IsSecure())
        return;
    if (m_dataSocket.StartSecurity())
        return;
    if (m_interactive)
        FtpMessageBox(EngineString(IDS_SECURE_FAILED), MB_OK | MB_ICONERROR);
    AbortQueue();
}
