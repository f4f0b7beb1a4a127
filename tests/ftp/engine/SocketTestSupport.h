// Shared pieces of the socket engine tests: the started engine, a message window on a device
// thread that records the socket messages, sockets that record their notifications, and waits
// that keep the engine's passes running.
#pragma once

#include "ftp/engine/FtpSocket.h"
#include "ftp/engine/SecureSocket.h"
#include "ftp/engine/SocketEngine.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// The local-port range of the tests. The FTP client's own range, 2500 to 3000, is left to the
// test of the range itself: connections that the tests close first linger in TIME_WAIT on
// their local ports, and the host refuses to bind such a port, so the tests spread over a
// wide range of their own, below the host's ephemeral ports.
inline constexpr UINT kTestPortLow = 20000;
inline constexpr UINT kTestPortHigh = 30000;
// Ports that the tests bind explicitly, outside every range in use; none of them ever connects.
inline constexpr UINT kExplicitPorts = 31000;

// The engine of the test program, started once as the FTP client starts it.
CFtpSocketManager& TestEngine();

// Wakes the engine continuously until the condition holds or timeoutMs passes.
bool WakeUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
// Returns once the engine has run a whole pass that began after the call and the message
// window has taken every message that pass posted: whatever was due by then has happened.
// A check that something never happens waits on this fence.
void WakeThroughFence();
// The received bytes that wait in the socket's platform buffer.
u_long BytesWaiting(CASyncSocket& socket);

// One message that reached the test's message window.
struct PostedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The message window, created on a device thread of its own that pumps its messages; it is
// the window that the FTP sockets post to.
class TestMessageWindow {
public:
    static TestMessageWindow& Get();
    HWND Window() const { return m_window; }
    void Clear();
    // The messages that concern the socket, in arrival order.
    std::vector<UINT> MessagesFor(const void* socket);
    std::vector<PostedMessage> All();
    void Record(const PostedMessage& message);

private:
    TestMessageWindow();
    HWND m_window = nullptr;
    std::mutex m_mutex;
    std::vector<PostedMessage> m_messages;
};

// What a socket's handlers were told.
struct Notification {
    enum Kind { Accept, Connect, Send, Receive, Close } kind;
    int code;
    bool operator==(const Notification&) const = default;
};

class NotificationLog {
public:
    void Add(Notification::Kind kind, int code);
    std::vector<Notification> All();
    int Count(Notification::Kind kind);
    void Clear();

private:
    std::mutex m_mutex;
    std::vector<Notification> m_entries;
};

// A socket that records its notifications, opening the protected operations to the tests.
template <typename Base> class Probe : public Base {
public:
    // Closing before the handlers go keeps the worker thread from calling into them.
    ~Probe() override { this->Close(); }

    NotificationLog log;
    using Base::DoReceive;
    using Base::DoSend;

protected:
    void OnAccept(int code) override { log.Add(Notification::Accept, code); }
    void OnConnect(int code) override { log.Add(Notification::Connect, code); }
    void OnSend(int code) override { log.Add(Notification::Send, code); }
    void OnReceive(int code) override { log.Add(Notification::Receive, code); }
    void OnClose(int code) override { log.Add(Notification::Close, code); }
};

using ProbeSocket = Probe<CASyncSocket>;
using ProbeSslSocket = Probe<CSslSocket>;

// The slot's state and flags, read under the lock.
LONG StateOf(CASyncSocket& socket);
BOOL ReceiveArmed(CASyncSocket& socket);
BOOL SendArmed(CASyncSocket& socket);
BOOL AcceptArmed(CASyncSocket& socket);

// Creates the socket and connects it to the loopback port; waits for the connect's outcome.
bool ConnectProbe(CASyncSocket& socket, NotificationLog& log, UINT port);
