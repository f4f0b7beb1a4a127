// The FTP client's socket engine: a fixed pool of socket slots, the worker thread that finds
// readiness with one non-blocking select pass per wake, and the local-port range.
#pragma once

#include "platform/net/Sockets.h"
#include "platform/platform.h"

class CASyncSocket;

// Where a socket is in its life. Changes go through SetSlotState, which never leaves the
// closed state and from draining only moves on to closed.
enum SocketState : LONG {
    SocketFresh = 0,      // taken, nothing started
    SocketConnected = 1,  // connect succeeded or accepted
    SocketConnecting = 2, // connect started
    SocketListening = 3,  // listen
    SocketDraining = 4,   // sending shut down, waiting for the peer's close
    SocketClosed = 5,     // closed by the peer, an error or a failed connect
};

// The engine's record of one open socket.
struct SocketSlot {
    SOCKET socket;       // INVALID_SOCKET when creation failed
    CASyncSocket* owner; // notifications are called on it
    HANDLE wakeEvent;    // the worker thread's wake event
    CRITICAL_SECTION* lock;
    BOOL live;         // connected, listening or accepted; cleared by the close notification
    BOOL receiveArmed; // the next pass may call the receive notification
    BOOL sendArmed;    // the next pass may call the send notification
    BOOL acceptArmed;  // the next pass may call the accept notification
    BOOL noDrain;      // a shut-down reports the close at once instead of draining
    LONG state;        // SocketState
    LONG activeIndex;  // position in the active list
    LONG boundPort;    // port marked in the used-port map, -1 when none
};

// Moves the slot to the state unless the rules refuse; returns whether the slot is now in it.
BOOL SetSlotState(SocketSlot& slot, LONG state);

inline constexpr UINT SOCKET_SLOT_COUNT = 512;

// One recursive lock guards every slot, both slot lists, the used-port map, the byte totals and
// the throttle values. Every public socket operation holds it for its whole duration, and the
// worker thread holds it for a whole pass, so notifications run inside it.
extern CRITICAL_SECTION theSocketLock;

// Holds theSocketLock for the life of the object.
class CSocketLockGuard {
public:
    CSocketLockGuard() { EnterCriticalSection(&theSocketLock); }
    ~CSocketLockGuard() { LeaveCriticalSection(&theSocketLock); }
    CSocketLockGuard(const CSocketLockGuard&) = delete;
    CSocketLockGuard& operator=(const CSocketLockGuard&) = delete;
};

// The engine: all of its state is process-wide, the objects carry only the operations.
class CSocketEngine {
public:
    virtual ~CSocketEngine() = default;
    // Starts the platform's sockets (version 1.1) and the worker thread: 1 started, 0 failed.
    virtual BOOL Init();
    // Releases every active slot without closing the platform sockets, stops the platform's
    // sockets and tells the worker to end; it does not wait for the worker.
    virtual void Term();
    // Runs one select pass on the worker thread, when the engine is started.
    virtual void Wake();

    static BOOL IsStarted();
};

// Adds the once-a-second refill of the sockets' bandwidth allowance to every wake.
class CThrottledSocketEngine : public CSocketEngine {
public:
    BOOL Init() override;
    void Wake() override;
};

class CSocketManager : public CThrottledSocketEngine {
public:
    BOOL Init() override;
    // Only a started engine is taken down.
    void Term() override;
};

// The FTP client's socket engine, held by the application object for the whole run.
class CFtpSocketManager : public CSocketManager {};

// The worker thread: waits until a socket it watches is ready or a wake comes, and runs a pass
// over what it found, until told to stop. Each socket is watched only for what is armed.
DWORD SocketEngineThread(LPVOID context);
// Ends the worker's wait, so that it watches the sockets afresh (no throttle tick).
void WakeSocketWorker();
// Sets or clears the slot's notification flag; arming a flag that was clear wakes the worker,
// which did not watch the socket for it. Caller holds the lock.
void ArmSlot(SocketSlot& slot, BOOL SocketSlot::*flag, BOOL armed = TRUE);
// Passes the worker has run since the program started.
ULONGLONG GetWorkerPassCount();

// Slot handling for the socket objects; the caller holds theSocketLock.
BOOL TakeSocketSlot(CASyncSocket* socket);
void ReleaseSocketSlot(CASyncSocket* socket);
// Binds to the port (0: from the range while it is on, else the platform's choice) and the
// local address text (none: any address). The reason of a failure is in WSAGetLastError.
BOOL BindSocket(CASyncSocket* socket, UINT port, LPCWSTR address);

// The range of local ports given to sockets created with port 0; low <= port < high.
void SetPortRange(UINT low, UINT high);
void EnablePortRange(BOOL enable);

// Read-only queries, taken under the lock.
ULONGLONG GetTotalBytesSent();
ULONGLONG GetTotalBytesReceived();
UINT GetActiveSocketCount();

// Throttle settings, stored under the lock; see SecureSocket.h.
void EnableThrottle(BOOL enable);
void SetThrottleLimit(DWORD bytesPerSecond);
// Counts one wake and refills every socket's allowance once per calendar second.
void ThrottleTick();

// Byte totals of every socket, kept by the socket operations (caller holds the lock).
void AddEngineBytesSent(ULONGLONG bytes);
void AddEngineBytesReceived(ULONGLONG bytes);
// The throttle values, read under the lock by the throttled sockets.
BOOL IsThrottleEnabled();
DWORD GetThrottleLimit();
