// The FTP client's own non-blocking TCP socket, driven by the socket engine's worker thread.
#pragma once

#include "ftp/engine/SocketEngine.h"

#include <string>

// An IPv4 address found for a host text before the socket lock is taken, so that a slow name
// lookup never stalls the other sockets.
struct HostAddress {
    BOOL found = FALSE;
    ULONG address = INADDR_NONE; // network byte order
};

// A host name or address text in the system's code page, as the resolver takes it; empty when
// the text is empty or has a character that the code page lacks (such a text names no host).
std::string HostNameBytes(LPCWSTR text);

// A dotted address is read directly; any other text is looked up by name. Takes no lock.
HostAddress ResolveHost(LPCWSTR host);

// Every public operation takes theSocketLock for its whole duration; the protected Do...
// operations expect the caller to hold it, so that a derived class can use them from inside a
// notification. Readiness is edge-triggered: a notification clears its armed flag, and
// receiving, sending or the Enable...Notify operations arm it again.
class CASyncSocket {
public:
    CASyncSocket();
    virtual ~CASyncSocket();
    CASyncSocket(const CASyncSocket&) = delete;
    CASyncSocket& operator=(const CASyncSocket&) = delete;

    virtual const char* GetRuntimeClassName() const { return "CASyncSocket"; }

    // Takes a slot and creates a TCP stream socket bound to the port and local address (none:
    // any). The socket type is ignored. An open object is closed first.
    virtual BOOL Create(UINT port = 0, int socketType = SOCK_STREAM, LPCWSTR address = nullptr);
    // Starts a connect; the outcome arrives as OnConnect. The host is resolved before the lock.
    virtual BOOL Connect(LPCWSTR host, UINT port);
    // Byte count, 0 when the call would block, -1 on error (closed or not live included).
    virtual int Send(const void* buffer, int length, int flags = 0);
    // Byte count, 0 when it would block or the peer closed, -1 on error.
    virtual int Receive(void* buffer, int length, int flags = 0);
    // Closes without notifying anyone.
    virtual void Close();
    // Shuts the sending side and drains until the peer closes; reports OnClose at the end.
    virtual void ShutDown();
    virtual BOOL IsOpen();
    // Accepts a waiting connection into the target, which is closed first. 1, 0 or -1.
    virtual int Accept(CASyncSocket& target, SOCKADDR* address = nullptr,
                       int* addressLength = nullptr);
    virtual BOOL Listen(int backlog = 5);
    virtual BOOL GetSockName(std::u16string& address, UINT& port);
    virtual BOOL GetPeerName(std::u16string& address, UINT& port);
    virtual void EnableReceiveNotify(BOOL enable);
    virtual void EnableSendNotify(BOOL enable);
    virtual void EnableAcceptNotify(BOOL enable);
    virtual BOOL IsConnected();
    virtual BOOL IsListening();
    // Whether the socket may move no bytes now (its bandwidth allowance is spent), so that the
    // worker need not watch it. Caller holds the lock.
    virtual BOOL IsHeldBack() const { return FALSE; }

    // Called by the worker thread with the lock held, and by the Do... operations.
    virtual void NotifyAccept(int code);
    virtual void NotifyConnect(int code);
    virtual void NotifySend(int code);
    virtual void NotifyReceive(int code);
    virtual void NotifyClose(int code);

    // The socket's own byte counts since the last Init.
    ULONGLONG GetBytesSent();
    ULONGLONG GetBytesReceived();

    // The slot, for the engine and for tests; null when closed.
    SocketSlot* GetSlot() const { return m_slot; }

protected:
    // The handlers receive 0 for readiness, a successful connect and an orderly close, -1 for
    // a failed connect and a close caused by an error.
    virtual void OnAccept(int code) = 0;
    virtual void OnConnect(int code) = 0;
    virtual void OnSend(int code) = 0;
    virtual void OnReceive(int code) = 0;
    virtual void OnClose(int code) = 0;

    virtual void Init();
    virtual BOOL SetOptions();
    virtual BOOL DoConnect(const HostAddress& host, UINT port);
    virtual BOOL DoAccept(CASyncSocket& target, SOCKADDR* address, int* addressLength);
    virtual int DoReceive(void* buffer, int length, int flags);
    virtual int DoSend(const void* buffer, int length);
    virtual void DoClose();
    virtual void DoShutDown();

    // Takes the lock, then connects to an address already resolved; for derived Connects.
    BOOL ConnectAddress(const HostAddress& host, UINT port);
    BOOL IsLive() const { return m_open && m_slot != nullptr && m_slot->live; }

    friend BOOL TakeSocketSlot(CASyncSocket* socket);
    friend void ReleaseSocketSlot(CASyncSocket* socket);
    friend BOOL BindSocket(CASyncSocket* socket, UINT port, LPCWSTR address);

    BOOL m_open = FALSE;
    SocketSlot* m_slot = nullptr;
    ULONGLONG m_bytesSent = 0;
    ULONGLONG m_bytesReceived = 0;
    int m_sendBufferSize = 8192;
};
