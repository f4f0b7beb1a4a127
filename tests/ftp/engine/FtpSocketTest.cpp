#include "LoopbackPeer.h"
#include "SocketTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Stands for the document that owns the sockets; the messages carry its address.
CFTPDoc* const kDocument = reinterpret_cast<CFTPDoc*>(static_cast<uintptr_t>(0x5000));

class FtpSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestEngine();
        TestMessageWindow::Get().Clear();
    }

    static std::vector<UINT> Messages(const void* socket) {
        return TestMessageWindow::Get().MessagesFor(socket);
    }
    static size_t CountOf(const void* socket, UINT message) {
        size_t count = 0;
        for (UINT m : Messages(socket))
            count += m == message ? 1 : 0;
        return count;
    }
    static bool WaitForMessage(const void* socket, UINT message, size_t count = 1) {
        return WakeUntil([&] { return CountOf(socket, message) >= count; });
    }
};

TEST_F(FtpSocketTest, MessagesHaveTheirNumbers) {
    EXPECT_EQ(WM_SOCKET_SEND, 1524u);
    EXPECT_EQ(WM_SOCKET_RECEIVE, 1624u);
    EXPECT_EQ(WM_SOCKET_ACCEPT, 1724u);
    EXPECT_EQ(WM_SOCKET_CLOSE, 1824u);
    EXPECT_EQ(WM_SOCKET_CONNECTED, 4624u);
    EXPECT_EQ(WM_SOCKET_CONNECT_FAILED, 4724u);
    EXPECT_EQ(WM_HOST_RESOLVED, 5524u);
}

TEST_F(FtpSocketTest, ConnectSendAndReceiveArriveInOrder) {
    loopback::Server echo(loopback::Server::Kind::Echo);
    CFtpSocket socket(kDocument);
    ASSERT_TRUE(socket.Create(0, SOCK_STREAM, nullptr));
    ASSERT_TRUE(socket.Connect(u"127.0.0.1", echo.Port()));
    ASSERT_TRUE(WaitForMessage(&socket, WM_SOCKET_SEND));
    EXPECT_EQ(Messages(&socket), (std::vector<UINT>{WM_SOCKET_CONNECTED, WM_SOCKET_SEND}));

    ASSERT_EQ(socket.Send("USER anonymous\r\n", 16), 16);
    ASSERT_TRUE(WaitForMessage(&socket, WM_SOCKET_RECEIVE));
    char buffer[64];
    const int got = socket.Receive(buffer, sizeof buffer);
    ASSERT_EQ(got, 16);
    EXPECT_EQ(std::string(buffer, 16), "USER anonymous\r\n");
    // The send re-armed the send notification and the receive the receive notification; a
    // pass may see the socket writable before the echo arrives, so the two may come either way.
    ASSERT_TRUE(WaitForMessage(&socket, WM_SOCKET_SEND, 2));
    const std::vector<UINT> messages = Messages(&socket);
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0], WM_SOCKET_CONNECTED);
    EXPECT_EQ(messages[1], WM_SOCKET_SEND);
    EXPECT_EQ(CountOf(&socket, WM_SOCKET_RECEIVE), 1u);
    EXPECT_EQ(CountOf(&socket, WM_SOCKET_SEND), 2u);
    WakeThroughFence();
    EXPECT_EQ(Messages(&socket).size(), 4u);

    // Every message names the document and the socket.
    for (const PostedMessage& message : TestMessageWindow::Get().All()) {
        if (message.lParam != reinterpret_cast<LPARAM>(&socket))
            continue;
        EXPECT_EQ(message.wParam, reinterpret_cast<WPARAM>(kDocument));
    }
    EXPECT_STREQ(socket.GetRuntimeClassName(), "CFtpSocket");
    EXPECT_EQ(socket.GetOwner(), kDocument);
}

TEST_F(FtpSocketTest, PeerCloseArrivesAsOneCloseMessage) {
    loopback::Listener listener;
    CFtpSocket socket(kDocument);
    ASSERT_TRUE(socket.Create(0, SOCK_STREAM, nullptr));
    ASSERT_TRUE(socket.Connect(u"127.0.0.1", listener.Port()));
    loopback::Connection peer = listener.Accept(2000);
    ASSERT_TRUE(peer.IsOpen());
    ASSERT_TRUE(peer.SendAll("220 ready\r\n"));
    peer.Close();
    ASSERT_TRUE(WaitForMessage(&socket, WM_SOCKET_RECEIVE));
    char buffer[64];
    EXPECT_EQ(socket.Receive(buffer, sizeof buffer), 11);
    ASSERT_TRUE(WaitForMessage(&socket, WM_SOCKET_RECEIVE, 2));
    EXPECT_EQ(socket.Receive(buffer, sizeof buffer), 0);
    WakeThroughFence();
    EXPECT_EQ(CountOf(&socket, WM_SOCKET_CLOSE), 1u);
    EXPECT_EQ(Messages(&socket).back(), WM_SOCKET_CLOSE);
}

TEST_F(FtpSocketTest, ListenAndAcceptPostTheirMessages) {
    CFtpSocket listener(kDocument);
    ASSERT_TRUE(listener.Create(0, SOCK_STREAM, nullptr));
    ASSERT_TRUE(listener.Listen(1));
    std::u16string address;
    UINT port = 0;
    ASSERT_TRUE(listener.GetSockName(address, port));
    loopback::Connection client = loopback::ConnectTo(static_cast<std::uint16_t>(port));
    ASSERT_TRUE(client.IsOpen());
    ASSERT_TRUE(WaitForMessage(&listener, WM_SOCKET_ACCEPT));

    CFtpSocket data(kDocument);
    EXPECT_EQ(listener.Accept(data), 1);
    ASSERT_TRUE(client.SendAll("listing line\r\n"));
    ASSERT_TRUE(WaitForMessage(&data, WM_SOCKET_RECEIVE));
    EXPECT_EQ(Messages(&listener), std::vector<UINT>{WM_SOCKET_ACCEPT});
}

TEST_F(FtpSocketTest, AClosedPortGivesOneFailureAfterThreeRetries) {
    CFtpSocket socket(kDocument);
    ASSERT_TRUE(socket.Create(0, SOCK_STREAM, nullptr));
    ASSERT_TRUE(socket.Connect(u"127.0.0.1", loopback::ClosedPort()));
    ASSERT_TRUE(WaitForMessage(&socket, WM_SOCKET_CONNECT_FAILED));
    WakeThroughFence();
    EXPECT_EQ(Messages(&socket), std::vector<UINT>{WM_SOCKET_CONNECT_FAILED});
    EXPECT_EQ(socket.GetRetries(), 3u);
    EXPECT_FALSE(socket.IsConnected());

    // A new connect starts counting again.
    loopback::Server echo(loopback::Server::Kind::Echo);
    socket.Close();
    ASSERT_TRUE(socket.Create(0, SOCK_STREAM, nullptr));
    ASSERT_TRUE(socket.Connect(u"127.0.0.1", echo.Port()));
    EXPECT_EQ(socket.GetRetries(), 0u);
    ASSERT_TRUE(WaitForMessage(&socket, WM_SOCKET_CONNECTED));
    EXPECT_EQ(CountOf(&socket, WM_SOCKET_CONNECT_FAILED), 1u);
}

// Opens the listener on the remembered port while the first retry makes its new socket, so
// that the second attempt succeeds.
class LateServerSocket : public CFtpSocket {
public:
    LateServerSocket(CFTPDoc* owner, std::uint16_t port) : CFtpSocket(owner), m_port(port) {}
    ~LateServerSocket() override { Close(); }
    std::unique_ptr<loopback::Listener> listener;
    int recreates = 0;

protected:
    BOOL Recreate() override {
        ++recreates;
        if (!listener)
            listener = std::make_unique<loopback::Listener>(m_port);
        return CFtpSocket::Recreate();
    }

private:
    std::uint16_t m_port;
};

TEST_F(FtpSocketTest, ASuccessOnARetryPostsOneConnectedAndNoFailure) {
    const std::uint16_t port = loopback::ClosedPort();
    LateServerSocket socket(kDocument, port);
    ASSERT_TRUE(socket.Create(0, SOCK_STREAM, nullptr));
    ASSERT_TRUE(socket.Connect(u"127.0.0.1", port));
    ASSERT_TRUE(WaitForMessage(&socket, WM_SOCKET_CONNECTED));
    WakeThroughFence();
    ASSERT_TRUE(socket.listener && socket.listener->IsOpen());
    EXPECT_EQ(CountOf(&socket, WM_SOCKET_CONNECTED), 1u);
    EXPECT_EQ(CountOf(&socket, WM_SOCKET_CONNECT_FAILED), 0u);
    EXPECT_EQ(socket.GetRetries(), 1u);
    EXPECT_EQ(socket.recreates, 1);
    EXPECT_TRUE(socket.IsConnected());
    // The retry's socket took its port from the range too.
    std::u16string address;
    UINT local = 0;
    ASSERT_TRUE(socket.GetSockName(address, local));
    EXPECT_GE(local, kTestPortLow);
    EXPECT_LT(local, kTestPortHigh);
}

TEST_F(FtpSocketTest, AnUnresolvableHostFailsTheConnectCall) {
    CFtpSocket socket(kDocument);
    ASSERT_TRUE(socket.Create(0, SOCK_STREAM, nullptr));
    EXPECT_FALSE(socket.Connect(u"no-such-host.invalid", 21));
    EXPECT_FALSE(socket.IsOpen());
    WakeThroughFence();
    EXPECT_TRUE(Messages(&socket).empty());
}

TEST_F(FtpSocketTest, NoMessageWindowDropsTheMessages) {
    SetMessageWindow(nullptr);
    EXPECT_FALSE(PostToMsgWnd(kDocument, WM_SOCKET_SEND, nullptr));
    SetMessageWindow(TestMessageWindow::Get().Window());
    EXPECT_TRUE(PostToMsgWnd(kDocument, WM_SOCKET_SEND, nullptr));
}

TEST(FormatPortArgument, WritesTheAddressAndPortBytes) {
    struct Case {
        const char16_t* address;
        UINT port;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"192.168.1.20", 2600, u"192,168,1,20,10,40"},
        {u"127.0.0.1", 255, u"127,0,0,1,0,255"},
        {u"127.0.0.1", 256, u"127,0,0,1,1,0"},
        {u"10.0.0.5", 65535, u"10,0,0,5,255,255"},
        {u"10.0.0.5", 0, u"10,0,0,5,0,0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatPortArgument(c.address, c.port), c.expected) << c.port;
}

TEST(ParsePasvReply, ReadsAddressAndPortFromDigitsAndCommas) {
    struct Case {
        const char16_t* text;
        BOOL parsed;
        const char16_t* address;
        UINT port;
    };
    const Case cases[] = {
        {u"Entering Passive Mode (10,0,0,5,19,137)", TRUE, u"10.0.0.5", 5001},
        {u"Entering Passive Mode (127,0,0,1,4,1).", TRUE, u"127.0.0.1", 1025},
        {u"Mode 2 (10,0,0,5,19,137)", TRUE, u"210.0.0.5", 5001},
        {u"=10,0,0,5,300,513", TRUE, u"10.0.0.5", 44 * 256 + 1},
        {u"(10,0,0,5,0,99999999999999999999)", TRUE, u"10.0.0.5", 255},
        {u"(10,0,0,5,19)", FALSE, nullptr, 0},
        {u"(10,0,0,5,19,137,1)", FALSE, nullptr, 0},
        {u"no address at all", FALSE, nullptr, 0},
        {u"", FALSE, nullptr, 0},
        {u",,,,,", TRUE, u"...", 0},
    };
    for (const Case& c : cases) {
        std::u16string address = u"unchanged";
        UINT port = 12345;
        EXPECT_EQ(ParsePasvReply(address, port, c.text), c.parsed);
        if (!c.parsed) {
            EXPECT_EQ(address, u"unchanged");
            continue;
        }
        EXPECT_EQ(address, c.address);
        EXPECT_EQ(port, c.port);
    }
}

} // namespace
