#include "SocketTestSupport.h"

#include "LoopbackPeer.h"

#include "platform/kernel/Runtime.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace {

constexpr UINT kStopWindow = WM_USER + 1;

// Fence markers that the message window has taken from its queue.
constexpr UINT kFenceMarker = WM_APP + 0x2F0;
std::atomic<int> theMarkersSeen{0};

LRESULT CALLBACK TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_SOCKET_SEND && message <= WM_HOST_RESOLVED) {
        TestMessageWindow::Get().Record(PostedMessage{message, wParam, lParam});
        return 0;
    }
    if (message == kFenceMarker) {
        theMarkersSeen.fetch_add(1);
        return 0;
    }
    if (message == kStopWindow) {
        DestroyWindow(window);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

std::atomic<bool> theEngineStarted{false};

// At the end of the run the engine's worker and the message window's thread are told to end
// and joined, so that no device thread is left waiting while the program exits.
class SocketEngineEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        if (!theEngineStarted.load())
            return;
        TestEngine().Term();
        PostMessageW(TestMessageWindow::Get().Window(), kStopWindow, 0, 0);
        hh::JoinAllThreads(5000);
    }
};

[[maybe_unused]] ::testing::Environment* const theEnvironment =
    ::testing::AddGlobalTestEnvironment(new SocketEngineEnvironment);

} // namespace

CFtpSocketManager& TestEngine() {
    static CFtpSocketManager* engine = [] {
        auto* started = new CFtpSocketManager;
        if (!started->Init())
            std::abort();
        SetPortRange(kTestPortLow, kTestPortHigh);
        EnablePortRange(TRUE);
        SetMessageWindow(TestMessageWindow::Get().Window());
        theEngineStarted = true;
        return started;
    }();
    return *engine;
}

bool WakeUntil(const std::function<bool()>& condition, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        TestEngine().Wake();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void WakeThroughFence() {
    // A byte for a socket of the fence's own: the pass that reports it looked at every socket
    // after this call began. The worker holds the lock for the whole pass, so taking the lock
    // waits for the pass to end.
    loopback::Listener listener;
    ProbeSocket fence;
    ASSERT_TRUE(ConnectProbe(fence, fence.log, listener.Port()));
    loopback::Connection peer = listener.Accept(2000);
    ASSERT_TRUE(peer.IsOpen());
    ASSERT_TRUE(peer.SendAll("f"));
    ASSERT_TRUE(WakeUntil([&] { return fence.log.Count(Notification::Receive) > 0; }));
    { CSocketLockGuard passEnded; }
    // What that pass posted waits in the message window's queue before this marker.
    const int seen = theMarkersSeen.load();
    ASSERT_TRUE(PostMessageW(TestMessageWindow::Get().Window(), kFenceMarker, 0, 0));
    ASSERT_TRUE(WakeUntil([&] { return theMarkersSeen.load() > seen; }));
}

TestMessageWindow& TestMessageWindow::Get() {
    static TestMessageWindow* window = new TestMessageWindow;
    return *window;
}

TestMessageWindow::TestMessageWindow() {
    std::promise<HWND> created;
    std::future<HWND> ready = created.get_future();
    hh::StartDeviceThread(
        hh::SystemProcess(),
        [&created]() -> DWORD {
            WNDCLASSW windowClass{};
            windowClass.lpfnWndProc = TestWindowProc;
            windowClass.lpszClassName = u"SocketTestMessages";
            RegisterClassW(&windowClass);
            HWND window = CreateWindowExW(0, u"SocketTestMessages", u"Message Notification Window",
                                          0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
            created.set_value(window);
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0)
                DispatchMessageW(&message);
            return 0;
        },
        nullptr);
    m_window = ready.get();
}

void TestMessageWindow::Record(const PostedMessage& message) {
    std::lock_guard lock(m_mutex);
    m_messages.push_back(message);
}

void TestMessageWindow::Clear() {
    std::lock_guard lock(m_mutex);
    m_messages.clear();
}

std::vector<UINT> TestMessageWindow::MessagesFor(const void* socket) {
    std::lock_guard lock(m_mutex);
    std::vector<UINT> found;
    for (const PostedMessage& message : m_messages) {
        if (message.lParam == reinterpret_cast<LPARAM>(socket))
            found.push_back(message.message);
    }
    return found;
}

std::vector<PostedMessage> TestMessageWindow::All() {
    std::lock_guard lock(m_mutex);
    return m_messages;
}

void NotificationLog::Add(Notification::Kind kind, int code) {
    std::lock_guard lock(m_mutex);
    m_entries.push_back(Notification{kind, code});
}

std::vector<Notification> NotificationLog::All() {
    std::lock_guard lock(m_mutex);
    return m_entries;
}

int NotificationLog::Count(Notification::Kind kind) {
    std::lock_guard lock(m_mutex);
    int count = 0;
    for (const Notification& entry : m_entries)
        count += entry.kind == kind ? 1 : 0;
    return count;
}

void NotificationLog::Clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

u_long BytesWaiting(CASyncSocket& socket) {
    CSocketLockGuard lock;
    u_long waiting = 0;
    if (socket.GetSlot() == nullptr ||
        ioctlsocket(socket.GetSlot()->socket, FIONREAD, &waiting) == SOCKET_ERROR)
        return 0;
    return waiting;
}

LONG StateOf(CASyncSocket& socket) {
    CSocketLockGuard lock;
    return socket.GetSlot() != nullptr ? socket.GetSlot()->state : -1;
}

BOOL ReceiveArmed(CASyncSocket& socket) {
    CSocketLockGuard lock;
    return socket.GetSlot() != nullptr && socket.GetSlot()->receiveArmed;
}

BOOL SendArmed(CASyncSocket& socket) {
    CSocketLockGuard lock;
    return socket.GetSlot() != nullptr && socket.GetSlot()->sendArmed;
}

BOOL AcceptArmed(CASyncSocket& socket) {
    CSocketLockGuard lock;
    return socket.GetSlot() != nullptr && socket.GetSlot()->acceptArmed;
}

bool ConnectProbe(CASyncSocket& socket, NotificationLog& log, UINT port) {
    TestEngine();
    if (!socket.Create(0, SOCK_STREAM, nullptr) || !socket.Connect(u"127.0.0.1", port))
        return false;
    return WakeUntil([&] { return log.Count(Notification::Connect) > 0; });
}
