#include "FakeServer.h"

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

namespace fake {

Step Send(std::string bytes) {
    return Step{Step::Send, std::move(bytes)};
}
Step Expect(std::string prefix) {
    return Step{Step::Expect, std::move(prefix)};
}
Step Await(std::function<bool()> condition) {
    return Step{Step::Await, {}, std::move(condition)};
}
Step Quiet(std::function<bool()> condition) {
    return Step{Step::Quiet, {}, std::move(condition)};
}
Step OpenData() {
    return Step{Step::OpenData};
}
Step SendData(std::string bytes) {
    return Step{Step::SendData, std::move(bytes)};
}
Step ConnectData(std::string source, std::string bytes) {
    return Step{Step::ConnectData, std::move(source) + "|" + std::move(bytes)};
}
Step Close() {
    return Step{Step::Close};
}
Step SendDataBytewise(std::string bytes) {
    return Step{Step::SendDataBytewise, std::move(bytes)};
}
Step ReceiveData(size_t pauseUntilWaiting) {
    return Step{Step::ReceiveData, std::to_string(pauseUntilWaiting)};
}
Step HoldOpen() {
    return Step{Step::HoldOpen};
}

namespace {

constexpr int kStepTimeoutMs = 10000;

int ListenLoopback(std::uint16_t& port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, 4) != 0) {
        close(fd);
        return -1;
    }
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

int AcceptWithin(int listener, int ms) {
    pollfd wait{listener, POLLIN, 0};
    if (poll(&wait, 1, ms) <= 0)
        return -1;
    return accept(listener, nullptr, nullptr);
}

void SendAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

} // namespace

struct Server::State {
    std::vector<Step> script;
    int listener = -1;
    std::uint16_t port = 0;
    std::atomic<std::uint16_t> dataPort{0};
    int dataListener = -1;
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::string received;
    std::vector<std::string> commands;
    std::vector<std::string> failures;
    std::string pending; // received bytes not yet cut into lines

    void Fail(const std::string& what) {
        std::lock_guard lock(mutex);
        failures.push_back(what);
    }

    // The next CR LF line within ms (0: only what has arrived); false on time-out or close.
    bool ReadLine(int fd, int ms, std::string& line) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (bool looked = false;; looked = true) {
            const size_t end = pending.find("\r\n");
            if (end != std::string::npos) {
                line = pending.substr(0, end);
                pending.erase(0, end + 2);
                std::lock_guard lock(mutex);
                commands.push_back(line);
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 && looked)
                return false;
            pollfd wait{fd, POLLIN, 0};
            if (poll(&wait, 1, static_cast<int>(std::max<long long>(left.count(), 0))) <= 0)
                return false;
            char buffer[4096];
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return false;
            pending.append(buffer, static_cast<size_t>(n));
        }
    }

    // Waits until the peer has acknowledged every byte sent on the connection.
    static bool Delivered(int fd) {
        return Within([fd] {
            int unacknowledged = 0;
            return ioctl(fd, SIOCOUTQ, &unacknowledged) == 0 && unacknowledged == 0;
        });
    }

    static bool Holds(const std::function<bool()>& condition) { return Within(condition); }

    static bool Within(const std::function<bool()>& condition) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kStepTimeoutMs);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::yield();
        }
        return true;
    }

    // The port of the last "PORT a,b,c,d,p1,p2" received.
    int LastPortCommandPort() const {
        std::lock_guard lock(mutex);
        for (auto it = commands.rbegin(); it != commands.rend(); ++it) {
            if (it->rfind("PORT ", 0) != 0)
                continue;
            unsigned a, b, c, d, p1, p2;
            if (std::sscanf(it->c_str() + 5, "%u,%u,%u,%u,%u,%u", &a, &b, &c, &d, &p1, &p2) == 6)
                return static_cast<int>(p1 * 256 + p2);
        }
        return -1;
    }

    // A connection to 127.0.0.1 from a local source address of the loopback network.
    static int ConnectFrom(const std::string& source, int port) {
        if (port < 0)
            return -1;
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        inet_pton(AF_INET, source.c_str(), &from.sin_addr);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
            connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            close(fd);
            return -1;
        }
        return fd;
    }

    std::string Substitute(std::string text) const {
        const std::uint16_t p = dataPort.load();
        for (auto [key, value] : {std::pair<std::string, int>{"{P1}", p / 256},
                                  std::pair<std::string, int>{"{P2}", p % 256}}) {
            for (size_t at = text.find(key); at != std::string::npos; at = text.find(key))
                text.replace(at, key.size(), std::to_string(value));
        }
        return text;
    }

    void Run() {
        int control = AcceptWithin(listener, kStepTimeoutMs);
        if (control < 0) {
            Fail("no control connection");
        } else {
            for (size_t i = 0; i < script.size(); ++i) {
                if (!Play(control, script[i]))
                    break;
            }
            if (control >= 0)
                close(control);
        }
        if (dataListener >= 0)
            close(dataListener);
        std::lock_guard lock(mutex);
        finished = true;
        done.notify_all();
    }

    bool Play(int& control, const Step& step) {
        std::string line;
        switch (step.kind) {
        case Step::Send:
            SendAll(control, Substitute(step.text));
            return true;
        case Step::Expect:
            if (!ReadLine(control, kStepTimeoutMs, line)) {
                Fail("expected " + step.text + ", got nothing");
                return false;
            }
            if (line.rfind(step.text, 0) != 0) {
                Fail("expected " + step.text + ", got " + line);
                return false;
            }
            return true;
        case Step::Await:
            if (!Delivered(control) || !Holds(step.condition)) {
                Fail("the awaited event did not come");
                return false;
            }
            return true;
        case Step::Quiet:
            if (!Delivered(control) || !Holds(step.condition)) {
                Fail("the awaited event did not come");
                return false;
            }
            // The client has handled everything before the event: a line it sent in between
            // has arrived by now.
            if (ReadLine(control, 0, line)) {
                Fail("unexpected " + line);
                return false;
            }
            return true;
        case Step::OpenData: {
            std::uint16_t port = 0;
            dataListener = ListenLoopback(port);
            dataPort = port;
            return dataListener >= 0;
        }
        case Step::SendData: {
            const int data = AcceptWithin(dataListener, kStepTimeoutMs);
            if (data < 0) {
                Fail("no data connection");
                return false;
            }
            SendAll(data, step.text);
            close(data);
            return true;
        }
        case Step::ConnectData: {
            const size_t bar = step.text.find('|');
            const int data = ConnectFrom(step.text.substr(0, bar), LastPortCommandPort());
            if (data < 0) {
                Fail("cannot connect to the client's data port");
                return false;
            }
            SendAll(data, step.text.substr(bar + 1));
            close(data);
            return true;
        }
        case Step::SendDataBytewise: {
            const int data = AcceptWithin(dataListener, kStepTimeoutMs);
            if (data < 0) {
                Fail("no data connection");
                return false;
            }
            const int noDelay = 1;
            setsockopt(data, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
            for (char byte : step.text) {
                SendAll(data, std::string(1, byte));
                if (!Delivered(data))
                    break;
            }
            close(data);
            return true;
        }
        case Step::ReceiveData: {
            const int data = AcceptWithin(dataListener, kStepTimeoutMs);
            if (data < 0) {
                Fail("no data connection");
                return false;
            }
            const auto pause = static_cast<int>(std::stoul(step.text));
            // The client meanwhile fills every buffer on the way and finds its sends blocked.
            if (pause > 0 && !Within([&] {
                    int waiting = 0;
                    ioctl(data, FIONREAD, &waiting);
                    return waiting >= pause;
                })) {
                Fail("the client did not send while the reader paused");
            }
            char buffer[65536];
            std::string got;
            for (;;) {
                pollfd wait{data, POLLIN, 0};
                if (poll(&wait, 1, kStepTimeoutMs) <= 0)
                    break;
                const ssize_t n = recv(data, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                got.append(buffer, static_cast<size_t>(n));
            }
            close(data);
            std::lock_guard lock(mutex);
            received += got;
            return true;
        }
        case Step::Close:
            close(control);
            control = -1;
            return false;
        case Step::HoldOpen: {
            char buffer[256];
            pollfd wait{control, POLLIN, 0};
            while (poll(&wait, 1, kStepTimeoutMs) > 0 &&
                   recv(control, buffer, sizeof buffer, 0) > 0) {
            }
            return false;
        }
        }
        return false;
    }
};

Server::Server(std::vector<Step> script) : m_state(std::make_unique<State>()) {
    m_state->script = std::move(script);
    m_state->listener = ListenLoopback(m_state->port);
    m_state->thread = std::thread([this] { m_state->Run(); });
}

Server::~Server() {
    Wait(kStepTimeoutMs * 2);
    if (m_state->thread.joinable())
        m_state->thread.join();
    if (m_state->listener >= 0)
        close(m_state->listener);
}

std::uint16_t Server::Port() const {
    return m_state->port;
}
std::uint16_t Server::DataPort() const {
    return m_state->dataPort.load();
}

bool Server::Wait(int timeoutMs) {
    std::unique_lock lock(m_state->mutex);
    return m_state->done.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                  [this] { return m_state->finished; });
}

std::vector<std::string> Server::Commands() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->commands;
}

std::string Server::Received() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->received;
}

std::vector<std::string> Server::Failures() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->failures;
}

} // namespace fake
