#include "ftp/engine/SocketEngine.h"

#include "ftp/engine/AsyncSocket.h"
#include "ftp/engine/BitArray.h"
#include "ftp/engine/SecureSocket.h"

#include <array>
#include <atomic>
#include <exception>
#include <random>
#include <string>
#include <vector>

CRITICAL_SECTION theSocketLock;

namespace {

// The lock exists before any code of the program runs, so that global socket objects and the
// engine may use it from their constructors on.
struct SocketLockSetup {
    SocketLockSetup() { InitializeCriticalSection(&theSocketLock); }
};
SocketLockSetup theSocketLockSetup;

constexpr WORD kSocketsVersion = MAKEWORD(1, 1);
constexpr UINT kPortCount = 65536;
constexpr UINT kBindTries = 8;
constexpr int kDrainReadSize = 512;

// What a pass learned about one active slot. The worker waits with the lock released, and
// notifications may close sockets or create them again, so each entry is checked to be the
// same socket still before it is acted on.
struct Readiness {
    SocketSlot* slot;
    CASyncSocket* owner;
    SOCKET socket;
    bool readable;
    bool writable;
    bool exceptional;
};

// Whole milliseconds the worker waits at most when nothing it watches becomes ready and no
// wake comes; passes are driven by readiness and the tick, this only bounds a lost wake.
constexpr long kWorkerWaitMs = 1000;
// The wait when the platform's select cannot be used (the sockets were stopped).
constexpr DWORD kFallbackWaitMs = 50;

// The record handed to the worker thread. Each start of the engine makes a new one, so that a
// worker told to stop can never be revived by a later start.
struct SocketThreadContext {
    CRITICAL_SECTION* lock = nullptr;
    std::vector<SocketSlot*>* active = nullptr;
    std::vector<SocketSlot*>* free = nullptr;
    std::atomic<HANDLE> wakeEvent{nullptr};
    HANDLE startEvent = nullptr;
    BOOL stop = FALSE;
    // A loopback datagram socket connected to itself: a byte sent to it ends the worker's wait.
    SOCKET wakeSocket = INVALID_SOCKET;
    // Scratch space of the passes, kept here so that a pass allocates nothing.
    fd_set readable;
    fd_set writable;
    fd_set exceptional;
    std::array<Readiness, SOCKET_SLOT_COUNT> readiness;
    size_t watched = 0;
};

// The engine's process-wide state; everything but the started flag and the wake event is
// guarded by theSocketLock.
struct SocketEngineState {
    std::array<SocketSlot, SOCKET_SLOT_COUNT> pool{};
    std::vector<SocketSlot*> free;
    std::vector<SocketSlot*> active;
    std::array<BYTE, kPortCount / 8> usedPorts{};
    std::atomic<BOOL> started{FALSE};
    std::atomic<HANDLE> wakeEvent{nullptr};
    std::atomic<SOCKET> wakeSocket{INVALID_SOCKET};
    std::atomic<ULONGLONG> passes{0};
    SocketThreadContext* context = nullptr;
    BOOL rangeEnabled = TRUE;
    WORD lowPort = 1024;
    WORD highPort = 65535;
    ULONGLONG bytesSent = 0;
    ULONGLONG bytesReceived = 0;
    BOOL throttleEnabled = FALSE;
    DWORD throttleLimit = 0;
    LONGLONG lastRefill = 0;
    WORD wakeCounter = 0;
    // Seeded afresh in every run: a fixed seed would hand out the same ports as the previous
    // run, whose connections may still hold them in TIME_WAIT.
    std::minstd_rand portChooser{std::random_device{}()};
};

SocketEngineState& Engine() {
    static SocketEngineState state;
    return state;
}

// Whole seconds of the calendar clock, as the refill compares them.
LONGLONG CalendarSeconds() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER value;
    value.LowPart = now.dwLowDateTime;
    value.HighPart = now.dwHighDateTime;
    return static_cast<LONGLONG>(value.QuadPart / 10000000ULL);
}

void MarkPort(UINT port, BOOL used) {
    CBitArray map(Engine().usedPorts.data(), static_cast<UINT>(Engine().usedPorts.size()), TRUE);
    map.SetBit(port, used);
}

BOOL IsPortUsed(UINT port) {
    CBitArray map(Engine().usedPorts.data(), static_cast<UINT>(Engine().usedPorts.size()), TRUE);
    return map.GetBit(port) != 0;
}

int BindTo(SOCKET socket, ULONG address, UINT port) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<u_short>(port));
    local.sin_addr.s_addr = address;
    return bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local);
}

// Ports that one bind call found taken by the host (a connection in TIME_WAIT, another
// program), so that its later tries look elsewhere. Without this, every try that starts in a
// run of used ports would land on the same taken port after the run.
struct RejectedPorts {
    std::array<UINT, 8> ports{};
    size_t count = 0;
    bool Contains(UINT port) const {
        for (size_t i = 0; i < count; ++i) {
            if (ports[i] == port)
                return true;
        }
        return false;
    }
    void Add(UINT port) {
        if (count < ports.size())
            ports[count++] = port;
    }
};

// Looks for a port of the range that no open socket holds, starting behind a random offset
// and going round once. The offset drawn is itself never tried.
BOOL FindFreePort(UINT& port, const RejectedPorts& rejected) {
    SocketEngineState& engine = Engine();
    const UINT low = engine.lowPort;
    const UINT range = static_cast<UINT>(engine.highPort) - low;
    // The generator's values stay below 2^31, so the offset needs no wider arithmetic and is
    // always inside the range.
    const UINT start = static_cast<UINT>(engine.portChooser() % range);
    for (UINT offset = (start + 1) % range; offset != start; offset = (offset + 1) % range) {
        if (!IsPortUsed(low + offset) && !rejected.Contains(low + offset)) {
            port = low + offset;
            return TRUE;
        }
    }
    return FALSE;
}

void BoundTo(SocketSlot& slot, UINT port) {
    slot.boundPort = static_cast<LONG>(port);
    MarkPort(port, TRUE);
}

void DispatchReady(const Readiness& ready, char* scratch) {
    SocketSlot& slot = *ready.slot;
    CASyncSocket& owner = *ready.owner;
    switch (slot.state) {
    case SocketConnected:
        if (slot.receiveArmed && ready.readable)
            owner.NotifyReceive(0);
        // The receive notification may have closed or recreated the socket.
        if (slot.owner == ready.owner && slot.socket == ready.socket &&
            slot.state == SocketConnected && slot.sendArmed && ready.writable)
            owner.NotifySend(0);
        return;
    case SocketConnecting:
        if (ready.writable) {
            owner.NotifyConnect(0);
            return;
        }
        if (ready.exceptional)
            owner.NotifyConnect(-1);
        return;
    case SocketListening:
        if (slot.acceptArmed && ready.readable)
            owner.NotifyAccept(0);
        return;
    case SocketDraining: {
        if (!ready.readable)
            return;
        // The bytes the peer still sends are thrown away; its close ends the drain.
        const int got = recv(slot.socket, scratch, kDrainReadSize, 0);
        if (got == 0 || (got == SOCKET_ERROR && WSAGetLastError() != WSAEWOULDBLOCK))
            owner.NotifyClose(0);
        return;
    }
    default:
        return;
    }
}

bool StillSameSocket(const Readiness& ready) {
    const SocketSlot& slot = *ready.slot;
    const std::vector<SocketSlot*>& active = Engine().active;
    if (slot.owner != ready.owner || slot.socket != ready.socket)
        return false;
    if (slot.activeIndex < 0 || static_cast<size_t>(slot.activeIndex) >= active.size())
        return false;
    return active[static_cast<size_t>(slot.activeIndex)] == &slot;
}

// Puts each active socket into the sets for what it is armed for, from the last active slot to
// the first: received bytes, an accept or the drain as readable, a send as writable, a connect
// as writable or failed. A socket whose bandwidth allowance is spent is left out until the
// refill, so that a readable socket it may not read cannot keep the worker busy. Caller holds
// the lock.
void CollectWatched(SocketThreadContext& context) {
    std::vector<SocketSlot*>& active = *context.active;
    FD_ZERO(&context.readable);
    FD_ZERO(&context.writable);
    FD_ZERO(&context.exceptional);
    FD_SET(context.wakeSocket, &context.readable);
    size_t count = 0;
    for (size_t i = active.size(); i-- > 0;) {
        SocketSlot* slot = active[i];
        if (slot->socket == INVALID_SOCKET || slot->owner == nullptr)
            continue;
        bool read = false;
        bool write = false;
        bool except = false;
        switch (slot->state) {
        case SocketConnected:
            if (!slot->owner->IsHeldBack()) {
                read = slot->receiveArmed != FALSE;
                write = slot->sendArmed != FALSE;
            }
            break;
        case SocketConnecting:
            write = except = true;
            break;
        case SocketListening:
            read = slot->acceptArmed != FALSE;
            break;
        case SocketDraining:
            read = true;
            break;
        default:
            break;
        }
        if (!read && !write && !except)
            continue;
        if (read)
            FD_SET(slot->socket, &context.readable);
        if (write)
            FD_SET(slot->socket, &context.writable);
        if (except)
            FD_SET(slot->socket, &context.exceptional);
        context.readiness[count++] =
            Readiness{slot, slot->owner, slot->socket, false, false, false};
    }
    context.watched = count;
}

// Empties the wake socket: the wakes it holds are all answered by the pass that follows.
void DrainWakes(SOCKET wakeSocket) {
    char bytes[64];
    while (recv(wakeSocket, bytes, sizeof bytes, 0) > 0) {
    }
}

// One pass over what the wait found, under the lock.
void RunPass(SocketThreadContext& context) {
    Engine().passes.fetch_add(1);
    char scratch[kDrainReadSize];
    for (size_t i = 0; i < context.watched; ++i) {
        Readiness& ready = context.readiness[i];
        ready.readable = FD_ISSET(ready.socket, &context.readable) != 0;
        ready.writable = FD_ISSET(ready.socket, &context.writable) != 0;
        ready.exceptional = FD_ISSET(ready.socket, &context.exceptional) != 0;
        if (!ready.readable && !ready.writable && !ready.exceptional)
            continue;
        if (!StillSameSocket(ready))
            continue;
        DispatchReady(ready, scratch);
    }
}

// A loopback datagram socket connected to itself, non-blocking; INVALID_SOCKET when the
// platform cannot make one.
SOCKET MakeWakeSocket() {
    SOCKET wake = socket(AF_INET, SOCK_DGRAM, 0);
    if (wake == INVALID_SOCKET)
        return wake;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof local;
    u_long nonBlocking = 1;
    if (bind(wake, reinterpret_cast<const sockaddr*>(&local), sizeof local) == SOCKET_ERROR ||
        getsockname(wake, reinterpret_cast<sockaddr*>(&local), &length) == SOCKET_ERROR ||
        connect(wake, reinterpret_cast<const sockaddr*>(&local), sizeof local) == SOCKET_ERROR ||
        ioctlsocket(wake, FIONBIO, &nonBlocking) == SOCKET_ERROR) {
        closesocket(wake);
        return INVALID_SOCKET;
    }
    return wake;
}

// A stop of the platform's sockets closes every socket, the wake socket too: the worker makes
// a new one once the sockets run again. Caller holds the lock.
void RenewWakeSocket(SocketThreadContext& context) {
    int type = 0;
    int length = sizeof type;
    if (context.wakeSocket != INVALID_SOCKET &&
        getsockopt(context.wakeSocket, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type),
                   &length) != SOCKET_ERROR)
        return;
    context.wakeSocket = MakeWakeSocket();
    if (Engine().context == &context)
        Engine().wakeSocket.store(context.wakeSocket);
}

} // namespace

BOOL SetSlotState(SocketSlot& slot, LONG state) {
    if (slot.state == SocketClosed)
        return state == SocketClosed;
    if (slot.state == SocketDraining && state != SocketClosed)
        return state == SocketDraining;
    slot.state = state;
    return TRUE;
}

namespace {

// The worker's end, however it comes: told to stop, or unwound from a wait because its process
// has ended. The context and the wake objects go with the thread, and an engine that still
// names them forgets them.
class WorkerExit {
public:
    WorkerExit(SocketThreadContext* context, HANDLE wake) : m_context(context), m_wake(wake) {}
    ~WorkerExit() {
        {
            CSocketLockGuard lock;
            SocketEngineState& engine = Engine();
            if (engine.context == m_context) {
                engine.context = nullptr;
                HANDLE wake = m_wake;
                engine.wakeEvent.compare_exchange_strong(wake, nullptr);
                SOCKET socket = m_context->wakeSocket;
                engine.wakeSocket.compare_exchange_strong(socket, INVALID_SOCKET);
            }
        }
        if (m_context->wakeSocket != INVALID_SOCKET)
            closesocket(m_context->wakeSocket);
        CloseHandle(m_wake);
        delete m_context;
    }
    WorkerExit(const WorkerExit&) = delete;
    WorkerExit& operator=(const WorkerExit&) = delete;

private:
    SocketThreadContext* m_context;
    HANDLE m_wake;
};

} // namespace

DWORD SocketEngineThread(LPVOID parameter) {
    auto* context = static_cast<SocketThreadContext*>(parameter);
    HANDLE wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    context->wakeEvent.store(wake);
    context->wakeSocket = MakeWakeSocket();
    const WorkerExit exit(context, wake);
    SetEvent(context->startEvent);
    // A wait in a process that has ended unwinds this thread, through `exit`.
    for (;;) {
        {
            CSocketLockGuard lock;
            if (context->stop)
                break;
            CollectWatched(*context);
        }
        // The wait runs without the lock, so that the user-interface thread's socket calls
        // never wait for it; arming a socket or a tick sends a byte to the wake socket.
        const timeval limit{kWorkerWaitMs / 1000, (kWorkerWaitMs % 1000) * 1000};
        const bool waited = context->wakeSocket != INVALID_SOCKET &&
                            select(0, &context->readable, &context->writable, &context->exceptional,
                                   &limit) != SOCKET_ERROR;
        if (!waited) {
            WaitForSingleObject(wake, kFallbackWaitMs);
            CSocketLockGuard lock;
            if (context->stop)
                break;
            RenewWakeSocket(*context);
            continue;
        }
        if (FD_ISSET(context->wakeSocket, &context->readable))
            DrainWakes(context->wakeSocket);
        CSocketLockGuard lock;
        if (context->stop)
            break;
        RunPass(*context);
    }
    return 0;
}

void WakeSocketWorker() {
    SocketEngineState& engine = Engine();
    if (!engine.started.load())
        return;
    if (HANDLE event = engine.wakeEvent.load())
        SetEvent(event);
    const SOCKET wake = engine.wakeSocket.load();
    if (wake != INVALID_SOCKET) {
        const char byte = 1;
        send(wake, &byte, 1, 0);
    }
}

void ArmSlot(SocketSlot& slot, BOOL SocketSlot::*flag, BOOL armed) {
    const BOOL was = slot.*flag;
    slot.*flag = armed;
    if (armed && !was)
        WakeSocketWorker();
}

ULONGLONG GetWorkerPassCount() {
    return Engine().passes.load();
}

BOOL CSocketEngine::IsStarted() {
    return Engine().started.load();
}

BOOL CSocketEngine::Init() {
    SocketEngineState& engine = Engine();
    try {
        WSADATA data{};
        if (WSAStartup(kSocketsVersion, &data) != 0)
            return FALSE;
        if (data.wVersion != kSocketsVersion) {
            WSACleanup();
            return FALSE;
        }
        auto* context = new SocketThreadContext;
        HANDLE started = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        {
            CSocketLockGuard lock;
            engine.pool.fill(SocketSlot{});
            engine.free.clear();
            engine.free.reserve(SOCKET_SLOT_COUNT);
            for (SocketSlot& slot : engine.pool)
                engine.free.push_back(&slot);
            engine.active.clear();
            engine.active.reserve(SOCKET_SLOT_COUNT);
            engine.usedPorts.fill(0);
            context->lock = &theSocketLock;
            context->active = &engine.active;
            context->free = &engine.free;
            context->startEvent = started;
            context->stop = FALSE;
            engine.context = context;
        }
        HANDLE thread = CreateThread(nullptr, 0, SocketEngineThread, context, 0, nullptr);
        if (thread == nullptr) {
            CSocketLockGuard lock;
            engine.context = nullptr;
            delete context;
            CloseHandle(started);
            return engine.started.load();
        }
        SetThreadPriority(thread, THREAD_PRIORITY_NORMAL);
        CloseHandle(thread);
        WaitForSingleObject(started, INFINITE);
        CloseHandle(started);
        engine.wakeEvent.store(context->wakeEvent.load());
        engine.wakeSocket.store(context->wakeSocket);
        engine.started.store(TRUE);
    } catch (const std::exception&) {
        // Running out of memory while starting leaves the engine as far as it got.
    }
    return engine.started.load();
}

void CSocketEngine::Wake() {
    WakeSocketWorker();
}

void CSocketEngine::Term() {
    SocketEngineState& engine = Engine();
    CSocketLockGuard lock;
    if (engine.started.load()) {
        while (!engine.active.empty()) {
            SocketSlot* slot = engine.active.back();
            if (slot->owner != nullptr)
                ReleaseSocketSlot(slot->owner);
            else
                engine.active.pop_back();
        }
    }
    WSACleanup();
    if (engine.context != nullptr) {
        engine.context->stop = TRUE;
        engine.context = nullptr;
    }
    // The worker closes the wake socket itself; a byte sent now ends its wait.
    if (HANDLE wake = engine.wakeEvent.exchange(nullptr))
        SetEvent(wake);
    const SOCKET wakeSocket = engine.wakeSocket.exchange(INVALID_SOCKET);
    if (wakeSocket != INVALID_SOCKET) {
        const char byte = 1;
        send(wakeSocket, &byte, 1, 0);
    }
    engine.started.store(FALSE);
}

BOOL CThrottledSocketEngine::Init() {
    if (!CSocketEngine::Init())
        return FALSE;
    CSocketLockGuard lock;
    Engine().lastRefill = CalendarSeconds();
    return TRUE;
}

void CThrottledSocketEngine::Wake() {
    ThrottleTick();
    CSocketEngine::Wake();
}

BOOL CSocketManager::Init() {
    return CThrottledSocketEngine::Init() ? TRUE : FALSE;
}

void CSocketManager::Term() {
    if (!IsStarted())
        return;
    CThrottledSocketEngine::Term();
}

BOOL TakeSocketSlot(CASyncSocket* socket) {
    SocketEngineState& engine = Engine();
    if (engine.free.empty())
        return FALSE;
    SocketSlot* slot = engine.free.back();
    engine.active.push_back(slot);
    engine.free.pop_back();
    *slot = SocketSlot{};
    slot->socket = INVALID_SOCKET;
    slot->owner = socket;
    slot->wakeEvent = engine.wakeEvent.load();
    slot->lock = &theSocketLock;
    slot->activeIndex = static_cast<LONG>(engine.active.size() - 1);
    slot->boundPort = -1;
    socket->m_slot = slot;
    socket->m_open = TRUE;
    return TRUE;
}

void ReleaseSocketSlot(CASyncSocket* socket) {
    SocketEngineState& engine = Engine();
    SocketSlot* slot = socket->m_slot;
    if (slot == nullptr)
        return;
    if (slot->boundPort != -1)
        MarkPort(static_cast<UINT>(slot->boundPort), FALSE);
    engine.free.push_back(slot);
    const auto index = static_cast<size_t>(slot->activeIndex);
    if (index < engine.active.size() && engine.active[index] == slot) {
        engine.active.erase(engine.active.begin() + static_cast<std::ptrdiff_t>(index));
        for (size_t i = index; i < engine.active.size(); ++i)
            engine.active[i]->activeIndex = static_cast<LONG>(i);
    }
    slot->owner = nullptr;
    slot->activeIndex = -1;
    socket->m_slot = nullptr;
    socket->m_open = FALSE;
}

BOOL BindSocket(CASyncSocket* socket, UINT port, LPCWSTR address) {
    SocketEngineState& engine = Engine();
    SocketSlot& slot = *socket->m_slot;
    ULONG local = INADDR_ANY;
    if (address != nullptr) {
        local = static_cast<ULONG>(inet_addr(HostNameBytes(address).c_str()));
        if (local == INADDR_NONE) {
            WSASetLastError(WSAEINVAL);
            return FALSE;
        }
    }
    if (port != 0 || !engine.rangeEnabled) {
        if (BindTo(slot.socket, local, port) == SOCKET_ERROR)
            return FALSE;
        BoundTo(slot, port);
        return TRUE;
    }
    UINT chosen = 0;
    RejectedPorts rejected;
    for (UINT attempt = 1; attempt <= kBindTries; ++attempt) {
        UINT found = 0;
        if (FindFreePort(found, rejected)) {
            chosen = found;
        } else if (attempt == 1) {
            // Every port of the range is held by an open socket.
            WSASetLastError(WSAEADDRINUSE);
            return FALSE;
        }
        if (BindTo(slot.socket, local, chosen) != SOCKET_ERROR) {
            BoundTo(slot, chosen);
            return TRUE;
        }
        if (attempt == kBindTries || WSAGetLastError() != WSAEADDRINUSE)
            return FALSE;
        rejected.Add(chosen);
    }
    return FALSE;
}

void SetPortRange(UINT low, UINT high) {
    if (low >= high || high > 0xFFFF)
        return;
    CSocketLockGuard lock;
    Engine().lowPort = static_cast<WORD>(low);
    Engine().highPort = static_cast<WORD>(high);
}

void EnablePortRange(BOOL enable) {
    CSocketLockGuard lock;
    Engine().rangeEnabled = enable;
}

ULONGLONG GetTotalBytesSent() {
    CSocketLockGuard lock;
    return Engine().bytesSent;
}

ULONGLONG GetTotalBytesReceived() {
    CSocketLockGuard lock;
    return Engine().bytesReceived;
}

UINT GetActiveSocketCount() {
    CSocketLockGuard lock;
    return static_cast<UINT>(Engine().active.size());
}

void AddEngineBytesSent(ULONGLONG bytes) {
    Engine().bytesSent += bytes;
}
void AddEngineBytesReceived(ULONGLONG bytes) {
    Engine().bytesReceived += bytes;
}

void EnableThrottle(BOOL enable) {
    CSocketLockGuard lock;
    Engine().throttleEnabled = enable;
}

void SetThrottleLimit(DWORD bytesPerSecond) {
    CSocketLockGuard lock;
    Engine().throttleLimit = bytesPerSecond;
}

BOOL IsThrottleEnabled() {
    CSocketLockGuard lock;
    return Engine().throttleEnabled;
}

DWORD GetThrottleLimit() {
    CSocketLockGuard lock;
    return Engine().throttleLimit;
}

void ThrottleTick() {
    SocketEngineState& engine = Engine();
    CSocketLockGuard lock;
    if (!engine.throttleEnabled)
        return;
    // The clock is read only every third wake.
    if (++engine.wakeCounter < 3)
        return;
    engine.wakeCounter = 0;
    // A new calendar second refills. So does a clock set back: waiting for the old second to
    // come round again would stall every throttled transfer until then.
    const LONGLONG now = CalendarSeconds();
    if (now == engine.lastRefill)
        return;
    engine.lastRefill = now;
    for (SocketSlot* slot : engine.active) {
        if (auto* secure = dynamic_cast<CSecureSocket*>(slot->owner))
            secure->ThrottleRefill();
    }
}
