#include "LoopbackPeer.h"
#include "SocketTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Kind = Notification::Kind;

// A probe socket connected to a peer that the test holds.
struct ConnectedPair {
    loopback::Listener listener;
    ProbeSocket socket;
    loopback::Connection peer;

    bool Open() {
        if (!ConnectProbe(socket, socket.log, listener.Port()))
            return false;
        peer = listener.Accept(2000);
        // The worker reports writability as soon as the connect is done, so the send
        // notification may already follow the connect.
        const std::vector<Notification> seen = socket.log.All();
        return peer.IsOpen() && !seen.empty() && seen[0] == Notification{Kind::Connect, 0};
    }
};

class AsyncSocketTest : public ::testing::Test {
protected:
    void SetUp() override { TestEngine(); }
};

TEST_F(AsyncSocketTest, ConnectReportsSuccessThenSendReadiness) {
    ConnectedPair pair;
    ASSERT_TRUE(pair.Open());
    EXPECT_TRUE(pair.socket.IsConnected());
    EXPECT_EQ(StateOf(pair.socket), SocketConnected);
    ASSERT_TRUE(WakeUntil([&] { return pair.socket.log.Count(Kind::Send) == 1; }));
    // Nothing re-armed the send notification, so no second one follows.
    WakeThroughFence();
    EXPECT_EQ(pair.socket.log.Count(Kind::Send), 1);
    EXPECT_FALSE(SendArmed(pair.socket));
}

TEST_F(AsyncSocketTest, ReceiveNotificationWaitsForRearming) {
    ConnectedPair pair;
    ASSERT_TRUE(pair.Open());
    ASSERT_TRUE(pair.peer.SendAll("abcdef"));
    ASSERT_TRUE(WakeUntil([&] { return pair.socket.log.Count(Kind::Receive) == 1; }));
    // The bytes are still unread, but the flag is down until something arms it.
    WakeThroughFence();
    EXPECT_EQ(pair.socket.log.Count(Kind::Receive), 1);
    pair.socket.EnableReceiveNotify(TRUE);
    ASSERT_TRUE(WakeUntil([&] { return pair.socket.log.Count(Kind::Receive) == 2; }));

    char buffer[3];
    EXPECT_EQ(pair.socket.Receive(buffer, 3), 3);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    // The receive armed the notification again: the rest is reported.
    ASSERT_TRUE(WakeUntil([&] { return pair.socket.log.Count(Kind::Receive) == 3; }));
    EXPECT_EQ(pair.socket.Receive(buffer, 3), 3);
    EXPECT_EQ(std::string(buffer, 3), "def");
    // Nothing is left: the call would block, and that arms the notification for the next bytes.
    EXPECT_EQ(pair.socket.Receive(buffer, 3), 0);
    EXPECT_TRUE(ReceiveArmed(pair.socket));
    EXPECT_EQ(pair.socket.GetBytesReceived(), 6u);
    for (const Notification& entry : pair.socket.log.All())
        EXPECT_EQ(entry.code, 0);
}

TEST_F(AsyncSocketTest, PeerCloseGivesExactlyOneOrderlyClose) {
    ConnectedPair pair;
    ASSERT_TRUE(pair.Open());
    pair.peer.Close();
    ASSERT_TRUE(WakeUntil([&] { return pair.socket.log.Count(Kind::Receive) == 1; }));
    char buffer[16];
    EXPECT_EQ(pair.socket.Receive(buffer, sizeof buffer), 0);
    EXPECT_EQ(pair.socket.log.Count(Kind::Close), 1);
    EXPECT_EQ(pair.socket.Receive(buffer, sizeof buffer), 0);
    EXPECT_EQ(pair.socket.Send("x", 1), -1);
    WakeThroughFence();
    EXPECT_EQ(pair.socket.log.Count(Kind::Close), 1);
    EXPECT_EQ(pair.socket.log.All().back(), (Notification{Kind::Close, 0}));
    EXPECT_EQ(StateOf(pair.socket), SocketClosed);
    EXPECT_FALSE(pair.socket.IsConnected());
    EXPECT_TRUE(pair.socket.IsOpen()); // the slot stays until Close
}

TEST_F(AsyncSocketTest, ResetByPeerIsACloseWithError) {
    ConnectedPair pair;
    ASSERT_TRUE(pair.Open());
    pair.peer.Reset();
    ASSERT_TRUE(WakeUntil([&] { return pair.socket.log.Count(Kind::Receive) == 1; }));
    char buffer[16];
    EXPECT_EQ(pair.socket.Receive(buffer, sizeof buffer), -1);
    EXPECT_EQ(pair.socket.log.All().back(), (Notification{Kind::Close, -1}));
    EXPECT_EQ(pair.socket.log.Count(Kind::Close), 1);
}

TEST_F(AsyncSocketTest, ReceiveWithoutRoomIsAConnectionErrorAndNeverSpins) {
    ConnectedPair pair;
    ASSERT_TRUE(pair.Open());
    ASSERT_TRUE(pair.peer.SendAll("line without end"));
    ASSERT_TRUE(WakeUntil([&] { return pair.socket.log.Count(Kind::Receive) == 1; }));
    char buffer[1];
    EXPECT_EQ(pair.socket.Receive(buffer, 0), -1);
    EXPECT_EQ(pair.socket.log.All().back(), (Notification{Kind::Close, -1}));
    // The connection is dead: no further readiness, however long the engine runs.
    WakeThroughFence();
    EXPECT_EQ(pair.socket.log.Count(Kind::Receive), 1);
    EXPECT_EQ(pair.socket.log.Count(Kind::Close), 1);
    EXPECT_EQ(pair.socket.Receive(buffer, 1), 0);
    EXPECT_EQ(pair.socket.GetBytesReceived(), 0u);
}

TEST_F(AsyncSocketTest, SendIntoAFullBufferLeavesTheNotificationDisarmed) {
    ConnectedPair pair;
    ASSERT_TRUE(pair.Open());
    ASSERT_TRUE(WakeUntil([&] { return pair.socket.log.Count(Kind::Send) == 1; }));
    std::vector<char> block(65536, 'z');
    ULONGLONG sent = 0;
    for (int i = 0; i < 10000; ++i) {
        const int n = pair.socket.Send(block.data(), static_cast<int>(block.size()));
        ASSERT_GE(n, 0);
        if (n == 0)
            break;
        sent += static_cast<ULONGLONG>(n);
    }
    ASSERT_GT(sent, 0u);
    // Each send that moved bytes armed the notification, which the worker may have reported
    // meanwhile; a send that would block arms nothing.
    pair.socket.EnableSendNotify(FALSE);
    EXPECT_EQ(pair.socket.Send(block.data(), static_cast<int>(block.size())), 0);
    EXPECT_FALSE(SendArmed(pair.socket));
    const int reported = pair.socket.log.Count(Kind::Send);
    WakeThroughFence();
    EXPECT_EQ(pair.socket.log.Count(Kind::Send), reported);

    // Once the peer has read everything and the flag is armed again, readiness is reported.
    std::vector<char> sink(1 << 20);
    ULONGLONG drained = 0;
    while (drained < sent) {
        const long got = pair.peer.Receive(sink.data(), sink.size(), 2000);
        ASSERT_GT(got, 0);
        drained += static_cast<ULONGLONG>(got);
    }
    pair.socket.EnableSendNotify(TRUE);
    ASSERT_TRUE(WakeUntil([&] { return pair.socket.log.Count(Kind::Send) == reported + 1; }));
    EXPECT_EQ(pair.socket.GetBytesSent(), sent);
}

TEST_F(AsyncSocketTest, ConnectTwiceIsRefused) {
    ConnectedPair pair;
    ASSERT_TRUE(pair.Open());
    EXPECT_FALSE(pair.socket.Connect(u"127.0.0.1", pair.listener.Port()));
    EXPECT_TRUE(pair.socket.IsConnected());
    // Closed and created again, the object connects once more.
    pair.socket.Close();
    pair.socket.log.Clear();
    ASSERT_TRUE(ConnectProbe(pair.socket, pair.socket.log, pair.listener.Port()));
    EXPECT_EQ(pair.socket.log.All().front(), (Notification{Kind::Connect, 0}));
}

TEST_F(AsyncSocketTest, CreatingAnOpenObjectAgainClosesItsFirstSocket) {
    ConnectedPair pair;
    ASSERT_TRUE(pair.Open());
    const UINT active = GetActiveSocketCount();
    ASSERT_TRUE(pair.socket.Create(0, SOCK_STREAM, nullptr));
    EXPECT_EQ(GetActiveSocketCount(), active);
    EXPECT_EQ(StateOf(pair.socket), SocketFresh);
    // The first connection was closed, and the peer sees it end.
    char buffer[4];
    EXPECT_EQ(pair.peer.Receive(buffer, sizeof buffer, 2000), 0);
}

TEST_F(AsyncSocketTest, FailedConnectReportsMinusOneOnce) {
    ProbeSocket socket;
    ASSERT_TRUE(ConnectProbe(socket, socket.log, loopback::ClosedPort()));
    WakeThroughFence();
    EXPECT_EQ(socket.log.All(), (std::vector<Notification>{{Kind::Connect, -1}}));
    EXPECT_EQ(StateOf(socket), SocketClosed);
    EXPECT_FALSE(socket.IsConnected());
    EXPECT_TRUE(socket.IsOpen());
}

TEST_F(AsyncSocketTest, UnknownHostFailsTheConnectAtOnce) {
    // The second name is 127.0.0.1 with dots whose low byte only is '.': it is not in the
    // code page, so it names no host.
    for (LPCWSTR host : {u"no-such-host.invalid", u"127\u012E0\u012E0\u012E1"}) {
        ProbeSocket socket;
        ASSERT_TRUE(socket.Create(0, SOCK_STREAM, nullptr));
        EXPECT_FALSE(socket.Connect(host, 21));
        EXPECT_FALSE(socket.IsOpen());
        EXPECT_TRUE(socket.log.All().empty());
    }
}

TEST_F(AsyncSocketTest, ShutDownDrainsUntilThePeerClosesThenClosesOnce) {
    ConnectedPair pair;
    ASSERT_TRUE(pair.Open());
    pair.socket.ShutDown();
    EXPECT_EQ(StateOf(pair.socket), SocketDraining);
    // The peer sees the end of our data, yet keeps sending; the engine reads and drops it.
    char probe[8];
    EXPECT_EQ(pair.peer.Receive(probe, sizeof probe, 2000), 0);
    std::string burst(5000, 'q');
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(pair.peer.SendAll(burst));
        // A draining pass reads a little and drops it; the engine runs until all is gone.
        ASSERT_TRUE(WakeUntil([&] { return BytesWaiting(pair.socket) == 0; }));
    }
    EXPECT_EQ(pair.socket.log.Count(Kind::Close), 0);
    EXPECT_EQ(StateOf(pair.socket), SocketDraining);
    pair.peer.Close();
    ASSERT_TRUE(WakeUntil([&] { return pair.socket.log.Count(Kind::Close) == 1; }));
    WakeThroughFence();
    EXPECT_EQ(pair.socket.log.Count(Kind::Close), 1);
    EXPECT_EQ(pair.socket.log.All().back(), (Notification{Kind::Close, 0}));
    EXPECT_EQ(StateOf(pair.socket), SocketClosed);
    // Drained bytes never count as received.
    EXPECT_EQ(pair.socket.GetBytesReceived(), 0u);
}

TEST_F(AsyncSocketTest, ShutDownOfAConnectingSocketChangesNothing) {
    ProbeSocket socket;
    ASSERT_TRUE(socket.Create(0, SOCK_STREAM, nullptr));
    CSocketLockGuard lock; // no pass may complete the connect in between
    ASSERT_TRUE(socket.Connect(u"127.0.0.1", loopback::ClosedPort()));
    socket.ShutDown();
    EXPECT_EQ(StateOf(socket), SocketConnecting);
    EXPECT_TRUE(socket.log.All().empty());
}

TEST_F(AsyncSocketTest, ListenAcceptsAndReportsEveryConnection) {
    ProbeSocket listener;
    ASSERT_TRUE(listener.Create(0, SOCK_STREAM, u"127.0.0.1"));
    ASSERT_TRUE(listener.Listen(5));
    EXPECT_TRUE(listener.IsListening());
    std::u16string address;
    UINT port = 0;
    ASSERT_TRUE(listener.GetSockName(address, port));
    EXPECT_EQ(address, u"127.0.0.1");
    EXPECT_GE(port, kTestPortLow);
    EXPECT_LT(port, kTestPortHigh);
    const auto listenPort = static_cast<std::uint16_t>(port);
    // A listening socket is live but has no peer.
    EXPECT_FALSE(listener.GetPeerName(address, port));
    EXPECT_EQ(port, 0u);
    EXPECT_TRUE(address.empty());

    loopback::Connection first = loopback::ConnectTo(listenPort);
    ASSERT_TRUE(first.IsOpen());
    ASSERT_TRUE(WakeUntil([&] { return listener.log.Count(Kind::Accept) == 1; }));
    EXPECT_FALSE(AcceptArmed(listener));

    ProbeSocket accepted;
    sockaddr_in peer{};
    int length = sizeof peer;
    EXPECT_EQ(listener.Accept(accepted, reinterpret_cast<SOCKADDR*>(&peer), &length), 1);
    EXPECT_TRUE(AcceptArmed(listener));
    EXPECT_TRUE(accepted.IsConnected());
    EXPECT_EQ(StateOf(accepted), SocketConnected);
    EXPECT_EQ(accepted.GetSlot()->boundPort, -1);
    EXPECT_EQ(peer.sin_addr.s_addr, htonl(INADDR_LOOPBACK));
    ASSERT_TRUE(accepted.GetPeerName(address, port));
    EXPECT_EQ(address, u"127.0.0.1");

    ASSERT_TRUE(first.SendAll("hello"));
    ASSERT_TRUE(WakeUntil([&] { return accepted.log.Count(Kind::Receive) == 1; }));
    char buffer[8];
    EXPECT_EQ(accepted.Receive(buffer, sizeof buffer), 5);

    loopback::Connection second = loopback::ConnectTo(listenPort);
    ASSERT_TRUE(WakeUntil([&] { return listener.log.Count(Kind::Accept) == 2; }));

    // ShutDown of a listening socket closes it at once.
    listener.ShutDown();
    EXPECT_EQ(listener.log.All().back(), (Notification{Kind::Close, 0}));
    EXPECT_FALSE(listener.IsListening());
}

TEST_F(AsyncSocketTest, FailedListenLeavesTheObjectClosed) {
    ConnectedPair pair;
    ASSERT_TRUE(pair.Open());
    // A connected socket cannot listen.
    EXPECT_FALSE(pair.socket.Listen(5));
    EXPECT_FALSE(pair.socket.IsOpen());
    EXPECT_EQ(pair.socket.GetSlot(), nullptr);
}

TEST_F(AsyncSocketTest, OperationsOnAClosedObjectTouchNothing) {
    ProbeSocket socket;
    char buffer[4];
    std::u16string address = u"stale";
    UINT port = 7;
    EXPECT_EQ(socket.Send(buffer, 4), -1);
    EXPECT_EQ(socket.Receive(buffer, 4), -1);
    EXPECT_EQ(socket.Accept(socket), -1);
    EXPECT_FALSE(socket.Connect(u"127.0.0.1", 21));
    EXPECT_FALSE(socket.Listen(5));
    EXPECT_FALSE(socket.GetSockName(address, port));
    EXPECT_TRUE(address.empty());
    EXPECT_EQ(port, 0u);
    EXPECT_FALSE(socket.IsOpen());
    EXPECT_FALSE(socket.IsConnected());
    socket.Close();
    socket.ShutDown();
    EXPECT_TRUE(socket.log.All().empty());
}

TEST_F(AsyncSocketTest, EngineTotalsCountEverySocket) {
    loopback::Server echo(loopback::Server::Kind::Echo);
    ProbeSocket socket;
    ASSERT_TRUE(ConnectProbe(socket, socket.log, echo.Port()));
    const ULONGLONG sentBefore = GetTotalBytesSent();
    const ULONGLONG receivedBefore = GetTotalBytesReceived();
    ASSERT_EQ(socket.Send("0123456789", 10), 10);
    std::string echoed;
    ASSERT_TRUE(WakeUntil([&] {
        char buffer[16];
        const int got = socket.Receive(buffer, sizeof buffer);
        if (got > 0)
            echoed.append(buffer, static_cast<size_t>(got));
        return echoed.size() == 10;
    }));
    EXPECT_EQ(echoed, "0123456789");
    EXPECT_EQ(GetTotalBytesSent() - sentBefore, 10u);
    EXPECT_EQ(GetTotalBytesReceived() - receivedBefore, 10u);
}

} // namespace
