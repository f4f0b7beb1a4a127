// select over the platform's sets of socket handles, on the host's poll, so that any number
// of host descriptors (and descriptors above the host's own set size) can be watched.
#include "platform/kernel/Runtime.h"
#include "platform/net/HostSocket.h"
#include "platform/net/SocketRuntime.h"

#include <chrono>
#include <climits>
#include <unordered_map>
#include <vector>

using namespace hh::net;

namespace {

struct Watched {
    SOCKET handle;
    std::shared_ptr<SocketEntry> entry;
    bool read = false;
    bool write = false;
    bool except = false;
    bool readable = false;
    bool writable = false;
    bool exceptional = false;
};

// The sockets of all three sets, each once, with an index by handle.
struct WatchList {
    std::vector<Watched> watched;
    std::unordered_map<SOCKET, std::size_t> index;

    Watched& For(SOCKET handle) {
        auto [at, added] = index.try_emplace(handle, watched.size());
        if (added)
            watched.push_back(Watched{handle, nullptr});
        return watched[at->second];
    }
    const Watched* Find(SOCKET handle) const {
        auto at = index.find(handle);
        return at == index.end() ? nullptr : &watched[at->second];
    }
};

// -1 to wait without limit, or whole milliseconds rounded up so that a short time-out still
// waits; -2 for a time-out the handheld refuses.
int TimeoutMs(const struct timeval* timeout) {
    if (!timeout)
        return -1;
    if (timeout->tv_sec < 0 || timeout->tv_usec < 0)
        return -2;
    long long ms = static_cast<long long>(timeout->tv_sec) * 1000 + (timeout->tv_usec + 999) / 1000;
    return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

// Classifies what the host reported. A connect under way is finished when the socket has a
// peer; it failed when the host reports an error or hang-up for it, or writability with a
// pending error. The handheld shows a failed connect only in the exception set, and keeps
// its error for SO_ERROR.
void Classify(Watched& w, const PollEntry& polled) {
    SocketEntry& entry = *w.entry;
    if (entry.connecting) {
        if (!polled.readable && !polled.writable && !polled.failed && !polled.urgent)
            return;
        Endpoint peer;
        int ignored = 0;
        if (!HostPeerName(entry.fd, peer, ignored)) {
            int pending = HostTakePendingError(entry.fd);
            if (pending == 0 && !polled.failed)
                return;
            entry.connecting = false;
            entry.pendingError = pending != 0 ? pending : WSAECONNREFUSED;
            w.exceptional = w.except;
            return;
        }
        entry.connecting = false;
    }
    // A closed or reset connection is readable and writable, so that the next call reports it.
    w.readable = w.read && (polled.readable || polled.failed);
    w.writable = w.write && (polled.writable || polled.failed);
    w.exceptional = w.except && polled.urgent;
}

bool Gather(fd_set* set, WatchList& list, bool Watched::*want, int& error) {
    if (!set)
        return true;
    if (set->fd_count > FD_SETSIZE) {
        error = WSAEINVAL;
        return false;
    }
    for (u_int i = 0; i < set->fd_count; ++i) {
        Watched& w = list.For(set->fd_array[i]);
        if (!w.entry)
            w.entry = LookupSocket(set->fd_array[i]);
        if (!w.entry) {
            error = WSAENOTSOCK;
            return false;
        }
        w.*want = true;
    }
    return true;
}

// Keeps only the ready handles of a set; returns how many there are.
int Rewrite(fd_set* set, const WatchList& list, bool Watched::*ready) {
    if (!set)
        return 0;
    u_int kept = 0;
    for (u_int i = 0; i < set->fd_count; ++i) {
        const Watched* w = list.Find(set->fd_array[i]);
        if (w && w->*ready)
            set->fd_array[kept++] = set->fd_array[i];
    }
    set->fd_count = kept;
    return static_cast<int>(kept);
}

} // namespace

int __WSAFDIsSet(SOCKET s, fd_set* set) {
    for (u_int i = 0; i < set->fd_count; ++i) {
        if (set->fd_array[i] == s)
            return 1;
    }
    return 0;
}

int select(int, fd_set* readfds, fd_set* writefds, fd_set* exceptfds,
           const struct timeval* timeout) {
    // A blocking call: a thread of a process that has ended unwinds here.
    hh::CheckProcessAlive();
    if (!SocketsStarted())
        return FailWith(WSANOTINITIALISED);
    const int timeoutMs = TimeoutMs(timeout);
    if (timeoutMs == -2)
        return FailWith(WSAEINVAL);
    WatchList list;
    int error = 0;
    if (!Gather(readfds, list, &Watched::read, error) ||
        !Gather(writefds, list, &Watched::write, error) ||
        !Gather(exceptfds, list, &Watched::except, error))
        return FailWith(error);
    std::vector<Watched>& watched = list.watched;
    if (watched.empty())
        return FailWith(WSAEINVAL);

    std::vector<PollEntry> polled(watched.size());
    for (std::size_t i = 0; i < watched.size(); ++i) {
        polled[i].fd = watched[i].entry->fd;
        polled[i].wantRead = watched[i].read;
        // A connect under way is watched for writability whichever set holds it.
        polled[i].wantWrite = watched[i].write || watched[i].entry->connecting;
        polled[i].wantUrgent = watched[i].except;
    }

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    int ready = 0;
    for (;;) {
        int wait = timeoutMs;
        if (timeoutMs > 0) {
            auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            wait = left.count() < 0 ? 0 : static_cast<int>(left.count());
        }
        if (HostPoll(polled, wait, error) < 0)
            return FailWith(error);
        hh::CheckProcessAlive();
        ready = 0;
        for (std::size_t i = 0; i < watched.size(); ++i) {
            Watched& w = watched[i];
            Classify(w, polled[i]);
            const int counted = w.readable + w.writable + w.exceptional;
            ready += counted;
            // The host reports hang-ups whatever was asked; a socket whose only news is one
            // the caller's sets do not show is left out of the rest of the wait, so that it
            // cannot wake the wait over and over.
            const bool news =
                polled[i].readable || polled[i].writable || polled[i].failed || polled[i].urgent;
            if (news && counted == 0 && !w.entry->connecting)
                polled[i].fd = -1;
        }
        if (ready > 0 || wait == 0)
            break;
    }
    Rewrite(readfds, list, &Watched::readable);
    Rewrite(writefds, list, &Watched::writable);
    Rewrite(exceptfds, list, &Watched::exceptional);
    return ready;
}
