#include "ftp/engine/AsyncSocket.h"

#include <string>

namespace {

constexpr DWORD kSendTimeoutMs = 50;

std::u16string Widen(const char* text) {
    std::u16string wide;
    for (const char* c = text; c != nullptr && *c != 0; ++c)
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)));
    return wide;
}

BOOL NameOf(int (*query)(SOCKET, sockaddr*, int*), SOCKET socket, std::u16string& address,
            UINT& port) {
    sockaddr_in name{};
    int length = sizeof name;
    if (query(socket, reinterpret_cast<sockaddr*>(&name), &length) == SOCKET_ERROR)
        return FALSE;
    port = ntohs(name.sin_port);
    address = Widen(inet_ntoa(name.sin_addr));
    return TRUE;
}

} // namespace

std::string HostNameBytes(LPCWSTR text) {
    if (text == nullptr || *text == 0)
        return {};
    BOOL lossy = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, &lossy);
    if (length <= 1 || lossy)
        return {};
    std::string narrow(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.data(), length, nullptr, nullptr);
    narrow.resize(static_cast<size_t>(length - 1));
    return narrow;
}

HostAddress ResolveHost(LPCWSTR host) {
    const std::string name = HostNameBytes(host);
    HostAddress result;
    if (name.empty())
        return result;
    const auto dotted = static_cast<ULONG>(inet_addr(name.c_str()));
    if (dotted != INADDR_NONE) {
        result.found = TRUE;
        result.address = dotted;
        return result;
    }
    const hostent* entry = gethostbyname(name.c_str());
    if (entry == nullptr || entry->h_addr_list == nullptr || entry->h_addr_list[0] == nullptr)
        return result;
    in_addr first{};
    const char* bytes = entry->h_addr_list[0];
    first.S_un.S_un_b.s_b1 = static_cast<u_char>(bytes[0]);
    first.S_un.S_un_b.s_b2 = static_cast<u_char>(bytes[1]);
    first.S_un.S_un_b.s_b3 = static_cast<u_char>(bytes[2]);
    first.S_un.S_un_b.s_b4 = static_cast<u_char>(bytes[3]);
    result.found = TRUE;
    result.address = first.s_addr;
    return result;
}

CASyncSocket::CASyncSocket() {
    CASyncSocket::Init();
}

CASyncSocket::~CASyncSocket() {
    CASyncSocket::Close();
}

void CASyncSocket::Init() {
    m_open = FALSE;
    m_slot = nullptr;
    m_bytesSent = 0;
    m_bytesReceived = 0;
    m_sendBufferSize = 8192;
}

BOOL CASyncSocket::SetOptions() {
    u_long nonBlocking = 1;
    if (ioctlsocket(m_slot->socket, FIONBIO, &nonBlocking) == SOCKET_ERROR)
        return FALSE;
    const DWORD timeout = kSendTimeoutMs;
    setsockopt(m_slot->socket, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&timeout),
               sizeof timeout);
    setsockopt(m_slot->socket, SOL_SOCKET, SO_SNDBUF,
               reinterpret_cast<const char*>(&m_sendBufferSize), sizeof m_sendBufferSize);
    const BOOL dontLinger = TRUE;
    setsockopt(m_slot->socket, SOL_SOCKET, SO_DONTLINGER,
               reinterpret_cast<const char*>(&dontLinger), sizeof dontLinger);
    return TRUE;
}

BOOL CASyncSocket::Create(UINT port, int /*socketType*/, LPCWSTR address) {
    CSocketLockGuard lock;
    // An open object is closed first: forgetting its slot would leave the engine calling into
    // this object for a socket it no longer knows.
    if (m_open)
        DoClose();
    Init();
    if (!TakeSocketSlot(this))
        return FALSE;
    m_slot->socket = socket(AF_INET, SOCK_STREAM, 0);
    if (m_slot->socket != INVALID_SOCKET && SetOptions() && BindSocket(this, port, address))
        return TRUE;
    if (m_slot->socket != INVALID_SOCKET)
        closesocket(m_slot->socket);
    ReleaseSocketSlot(this);
    return FALSE;
}

BOOL CASyncSocket::Connect(LPCWSTR host, UINT port) {
    // The name is looked up before the lock is taken, so that a slow lookup holds up no other
    // socket.
    return ConnectAddress(ResolveHost(host), port);
}

BOOL CASyncSocket::ConnectAddress(const HostAddress& host, UINT port) {
    CSocketLockGuard lock;
    if (!m_open)
        return FALSE;
    return DoConnect(host, port);
}

BOOL CASyncSocket::DoConnect(const HostAddress& host, UINT port) {
    if (m_slot->state != SocketFresh || !SetSlotState(*m_slot, SocketConnecting))
        return FALSE;
    m_slot->noDrain = TRUE;
    if (host.found) {
        sockaddr_in peer{};
        peer.sin_family = AF_INET;
        peer.sin_port = htons(static_cast<u_short>(port));
        peer.sin_addr.s_addr = host.address;
        const int result =
            connect(m_slot->socket, reinterpret_cast<const sockaddr*>(&peer), sizeof peer);
        if (result == 0 || WSAGetLastError() == WSAEWOULDBLOCK) {
            // The worker watches a connect under way from its next wait on.
            WakeSocketWorker();
            return TRUE;
        }
    }
    closesocket(m_slot->socket);
    ReleaseSocketSlot(this);
    m_open = FALSE;
    return FALSE;
}

int CASyncSocket::Send(const void* buffer, int length, int /*flags*/) {
    CSocketLockGuard lock;
    if (!m_open || !m_slot->live)
        return -1;
    return DoSend(buffer, length);
}

int CASyncSocket::DoSend(const void* buffer, int length) {
    const int sent = send(m_slot->socket, static_cast<const char*>(buffer), length, 0);
    if (sent >= 0) {
        m_bytesSent += static_cast<ULONGLONG>(sent);
        AddEngineBytesSent(static_cast<ULONGLONG>(sent));
        ArmSlot(*m_slot, &SocketSlot::sendArmed);
        return sent;
    }
    if (WSAGetLastError() == WSAEWOULDBLOCK)
        return 0;
    NotifyClose(-1);
    return -1;
}

int CASyncSocket::Receive(void* buffer, int length, int flags) {
    CSocketLockGuard lock;
    if (!m_open)
        return -1;
    if (!m_slot->live)
        return 0;
    return DoReceive(buffer, length, flags);
}

int CASyncSocket::DoReceive(void* buffer, int length, int flags) {
    // A caller without room left would read nothing and mistake that for the peer's close, or
    // ask again forever; an overlong line ends the connection as an error instead.
    if (length <= 0) {
        NotifyClose(-1);
        return -1;
    }
    const int got = recv(m_slot->socket, static_cast<char*>(buffer), length, flags);
    if (got > 0) {
        m_bytesReceived += static_cast<ULONGLONG>(got);
        AddEngineBytesReceived(static_cast<ULONGLONG>(got));
        ArmSlot(*m_slot, &SocketSlot::receiveArmed);
        return got;
    }
    if (got == 0) {
        NotifyClose(0);
        return 0;
    }
    if (WSAGetLastError() == WSAEWOULDBLOCK) {
        ArmSlot(*m_slot, &SocketSlot::receiveArmed);
        return 0;
    }
    NotifyClose(-1);
    return -1;
}

void CASyncSocket::Close() {
    CSocketLockGuard lock;
    if (m_open)
        DoClose();
}

void CASyncSocket::DoClose() {
    if (!m_open)
        return;
    if (m_slot->socket != INVALID_SOCKET)
        closesocket(m_slot->socket);
    ReleaseSocketSlot(this);
    m_open = FALSE;
}

void CASyncSocket::ShutDown() {
    CSocketLockGuard lock;
    if (m_open)
        DoShutDown();
}

void CASyncSocket::DoShutDown() {
    if (m_slot->live && !m_slot->noDrain) {
        shutdown(m_slot->socket, SD_SEND);
        SetSlotState(*m_slot, SocketDraining);
        WakeSocketWorker();
        return;
    }
    NotifyClose(0);
}

BOOL CASyncSocket::IsOpen() {
    CSocketLockGuard lock;
    return m_open;
}

int CASyncSocket::Accept(CASyncSocket& target, SOCKADDR* address, int* addressLength) {
    CSocketLockGuard lock;
    if (!m_open || !m_slot->live)
        return -1;
    return DoAccept(target, address, addressLength);
}

BOOL CASyncSocket::DoAccept(CASyncSocket& target, SOCKADDR* address, int* addressLength) {
    // The next waiting connection is reported as well.
    ArmSlot(*m_slot, &SocketSlot::acceptArmed);
    target.DoClose();
    target.Init();
    if (!TakeSocketSlot(&target))
        return FALSE;
    SocketSlot& slot = *target.m_slot;
    slot.socket = accept(m_slot->socket, address, addressLength);
    if (slot.socket == INVALID_SOCKET) {
        ReleaseSocketSlot(&target);
        return FALSE;
    }
    if (!target.SetOptions()) {
        closesocket(slot.socket);
        ReleaseSocketSlot(&target);
        return FALSE;
    }
    slot.live = TRUE;
    slot.receiveArmed = TRUE;
    slot.sendArmed = TRUE;
    WakeSocketWorker();
    slot.state = SocketConnected;
    return TRUE;
}

BOOL CASyncSocket::Listen(int backlog) {
    CSocketLockGuard lock;
    if (!m_open || !SetSlotState(*m_slot, SocketListening))
        return FALSE;
    if (listen(m_slot->socket, backlog) == SOCKET_ERROR) {
        closesocket(m_slot->socket);
        ReleaseSocketSlot(this);
        m_open = FALSE;
        return FALSE;
    }
    m_slot->live = TRUE;
    ArmSlot(*m_slot, &SocketSlot::acceptArmed);
    m_slot->noDrain = TRUE;
    return TRUE;
}

BOOL CASyncSocket::GetSockName(std::u16string& address, UINT& port) {
    CSocketLockGuard lock;
    address.clear();
    port = 0;
    if (!m_open)
        return FALSE;
    return NameOf(getsockname, m_slot->socket, address, port);
}

BOOL CASyncSocket::GetPeerName(std::u16string& address, UINT& port) {
    CSocketLockGuard lock;
    address.clear();
    port = 0;
    if (!m_open || !m_slot->live)
        return FALSE;
    return NameOf(getpeername, m_slot->socket, address, port);
}

void CASyncSocket::EnableReceiveNotify(BOOL enable) {
    CSocketLockGuard lock;
    if (m_open && m_slot->live)
        ArmSlot(*m_slot, &SocketSlot::receiveArmed, enable);
}

void CASyncSocket::EnableSendNotify(BOOL enable) {
    CSocketLockGuard lock;
    if (m_open && m_slot->live)
        ArmSlot(*m_slot, &SocketSlot::sendArmed, enable);
}

void CASyncSocket::EnableAcceptNotify(BOOL enable) {
    CSocketLockGuard lock;
    if (m_open && m_slot->live)
        ArmSlot(*m_slot, &SocketSlot::acceptArmed, enable);
}

BOOL CASyncSocket::IsConnected() {
    CSocketLockGuard lock;
    return m_open && m_slot->live;
}

BOOL CASyncSocket::IsListening() {
    CSocketLockGuard lock;
    return m_open && m_slot->live && m_slot->state == SocketListening;
}

void CASyncSocket::NotifyAccept(int code) {
    if (!IsLive())
        return;
    m_slot->acceptArmed = FALSE;
    OnAccept(code);
}

void CASyncSocket::NotifyConnect(int code) {
    if (!m_open)
        return;
    if (code != -1) {
        if (SetSlotState(*m_slot, SocketConnected)) {
            m_slot->live = TRUE;
            m_slot->receiveArmed = TRUE;
            m_slot->sendArmed = TRUE;
            m_slot->noDrain = FALSE;
        } else {
            code = -1;
        }
    }
    if (code == -1) {
        // The pending error is read so that it does not surface on a later call.
        int error = 0;
        int length = sizeof error;
        getsockopt(m_slot->socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length);
        SetSlotState(*m_slot, SocketClosed);
    }
    OnConnect(code);
}

void CASyncSocket::NotifySend(int code) {
    if (!IsLive())
        return;
    m_slot->sendArmed = FALSE;
    OnSend(code);
}

void CASyncSocket::NotifyReceive(int code) {
    if (!IsLive())
        return;
    m_slot->receiveArmed = FALSE;
    OnReceive(code);
}

void CASyncSocket::NotifyClose(int code) {
    if (!IsLive())
        return;
    SetSlotState(*m_slot, SocketClosed);
    m_slot->live = FALSE;
    OnClose(code);
}

ULONGLONG CASyncSocket::GetBytesSent() {
    CSocketLockGuard lock;
    return m_bytesSent;
}

ULONGLONG CASyncSocket::GetBytesReceived() {
    CSocketLockGuard lock;
    return m_bytesReceived;
}
