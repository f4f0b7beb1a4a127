#include <gtest/gtest.h>

#include "tests/platform/net/HostHelpers.h"
#include "tests/platform/net/SocketFixture.h"
#include "tests/support/HostThreads.h"

#include <chrono>
#include <thread>
#include <vector>

namespace {

using nettest::Loopback;
using SelectTest = nettest::SocketTest;

timeval Seconds(long seconds) {
    timeval t{};
    t.tv_sec = seconds;
    return t;
}

std::vector<SOCKET> Members(const fd_set& set) {
    return std::vector<SOCKET>(set.fd_array, set.fd_array + set.fd_count);
}

TEST(FdSet, AddsRemovesAndIgnoresDuplicatesAndOverflow) {
    fd_set set;
    FD_ZERO(&set);
    EXPECT_EQ(set.fd_count, 0u);
    FD_SET(5, &set);
    FD_SET(7, &set);
    FD_SET(5, &set);
    EXPECT_EQ(set.fd_count, 2u);
    EXPECT_TRUE(FD_ISSET(7, &set));
    FD_CLR(5, &set);
    EXPECT_FALSE(FD_ISSET(5, &set));
    EXPECT_EQ(Members(set), std::vector<SOCKET>{7});
    for (SOCKET s = 100; s < 100 + FD_SETSIZE + 10; ++s)
        FD_SET(s, &set);
    EXPECT_EQ(set.fd_count, FD_SETSIZE);
    EXPECT_FALSE(FD_ISSET(100 + FD_SETSIZE, &set));
}

TEST_F(SelectTest, FailedNonBlockingConnectShowsOnlyInTheExceptionSet) {
    SOCKET s = Open();
    SetNonBlocking(s);
    sockaddr_in address = Loopback(nettest::ClosedPort());
    ASSERT_EQ(connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address), SOCKET_ERROR);
    ASSERT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    fd_set readable, writable, exceptional;
    FD_ZERO(&readable);
    FD_ZERO(&writable);
    FD_ZERO(&exceptional);
    FD_SET(s, &readable);
    FD_SET(s, &writable);
    FD_SET(s, &exceptional);
    timeval limit = Seconds(5);
    ASSERT_EQ(select(0, &readable, &writable, &exceptional, &limit), 1);
    EXPECT_EQ(readable.fd_count, 0u);
    EXPECT_EQ(writable.fd_count, 0u);
    EXPECT_TRUE(FD_ISSET(s, &exceptional));
    int error = 0;
    int length = sizeof error;
    ASSERT_EQ(getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length), 0);
    EXPECT_EQ(error, WSAECONNREFUSED);
    EXPECT_EQ(length, static_cast<int>(sizeof(int)));
    // Reading the error clears it.
    ASSERT_EQ(getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length), 0);
    EXPECT_EQ(error, 0);
}

TEST_F(SelectTest, FailedConnectWatchedOnlyForWritingTimesOut) {
    SOCKET s = Open();
    SetNonBlocking(s);
    sockaddr_in address = Loopback(nettest::ClosedPort());
    ASSERT_EQ(connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address), SOCKET_ERROR);
    fd_set writable;
    FD_ZERO(&writable);
    FD_SET(s, &writable);
    timeval limit{0, 200000};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(select(0, nullptr, &writable, nullptr, &limit), 0);
    EXPECT_EQ(writable.fd_count, 0u);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    int error = 0;
    int length = sizeof error;
    ASSERT_EQ(getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length), 0);
    EXPECT_EQ(error, WSAECONNREFUSED);
}

TEST_F(SelectTest, SuccessfulNonBlockingConnectIsWritable) {
    u_short port = 0;
    SOCKET listener = Listener(port);
    SOCKET s = Open();
    SetNonBlocking(s);
    sockaddr_in address = Loopback(port);
    int result = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ASSERT_TRUE(result == 0 || WSAGetLastError() == WSAEWOULDBLOCK) << WSAGetLastError();
    fd_set readable, writable, exceptional;
    FD_ZERO(&readable);
    FD_ZERO(&writable);
    FD_ZERO(&exceptional);
    FD_SET(s, &readable);
    FD_SET(s, &writable);
    FD_SET(s, &exceptional);
    FD_SET(listener, &readable);
    timeval limit = Seconds(5);
    // The connecting socket is writable and the listener has a connection waiting.
    ASSERT_EQ(select(0, &readable, &writable, &exceptional, &limit), 2);
    EXPECT_EQ(Members(readable), std::vector<SOCKET>{listener});
    EXPECT_EQ(Members(writable), std::vector<SOCKET>{s});
    EXPECT_EQ(exceptional.fd_count, 0u);
    int error = -1;
    int length = sizeof error;
    ASSERT_EQ(getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length), 0);
    EXPECT_EQ(error, 0);
    // A second connect on the connected socket says so.
    EXPECT_EQ(connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEISCONN);
}

TEST_F(SelectTest, ZeroTimeoutPollsAndNullTimeoutWaits) {
    SOCKET client, server;
    Pair(client, server);
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(server, &readable);
    timeval zero{0, 0};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(select(0, &readable, nullptr, nullptr, &zero), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(readable.fd_count, 0u);

    const int waiter = hosttest::HostThreadId();
    std::thread late([&] {
        // The byte comes while select waits.
        hosttest::WaitUntilBlocked(waiter);
        send(client, "!", 1, 0);
    });
    FD_SET(server, &readable);
    EXPECT_EQ(select(0, &readable, nullptr, nullptr, nullptr), 1);
    EXPECT_TRUE(FD_ISSET(server, &readable));
    late.join();
}

TEST_F(SelectTest, CountsEveryReadyHandleInEverySet) {
    SOCKET client, server;
    Pair(client, server);
    ASSERT_EQ(send(client, "x", 1, 0), 1);
    ASSERT_TRUE(ReadableWithin(server, 5));
    fd_set readable, writable;
    FD_ZERO(&readable);
    FD_ZERO(&writable);
    FD_SET(client, &readable);
    FD_SET(server, &readable);
    FD_SET(client, &writable);
    FD_SET(server, &writable);
    timeval limit = Seconds(1);
    EXPECT_EQ(select(0, &readable, &writable, nullptr, &limit), 3);
    EXPECT_EQ(Members(readable), std::vector<SOCKET>{server});
    EXPECT_EQ(Members(writable), (std::vector<SOCKET>{client, server}));
}

TEST_F(SelectTest, PeerCloseIsReadable) {
    SOCKET client, server;
    Pair(client, server);
    Close(client);
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(server, &readable);
    timeval limit = Seconds(5);
    EXPECT_EQ(select(0, &readable, nullptr, nullptr, &limit), 1);
    char byte;
    EXPECT_EQ(recv(server, &byte, 1, 0), 0);
}

TEST_F(SelectTest, RefusesEmptySetsForeignHandlesAndBadTimeouts) {
    timeval zero{0, 0};
    fd_set* none = nullptr;
    EXPECT_EQ(select(0, none, none, none, &zero), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(0x7FFFFFFF, &readable);
    EXPECT_EQ(select(0, &readable, nullptr, nullptr, &zero), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
    SOCKET s = Open();
    FD_ZERO(&readable);
    FD_SET(s, &readable);
    timeval negative{-1, 0};
    EXPECT_EQ(select(0, &readable, nullptr, nullptr, &negative), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
    readable.fd_count = FD_SETSIZE + 1;
    EXPECT_EQ(select(0, &readable, nullptr, nullptr, &zero), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
}

// Sockets whose host descriptors lie above the host's own select limit (1,024), a full set of
// 512 of them at once.
TEST_F(SelectTest, WatchesAFullSetOfSocketsWithHighHostDescriptors) {
    constexpr int kPairs = 256;
    if (!nettest::RaiseDescriptorLimit(4096))
        GTEST_SKIP() << "the descriptor limit cannot be raised to 4096";
    std::vector<int> filler = nettest::FillDescriptorsBelow(1100);
    ASSERT_FALSE(filler.empty());
    ASSERT_GE(filler.back(), 1100);

    u_short port = 0;
    SOCKET listener = Listener(port, kPairs);
    std::vector<SOCKET> clients, servers;
    for (int i = 0; i < kPairs; ++i) {
        clients.push_back(ConnectedTo(port));
        SOCKET server = accept(listener, nullptr, nullptr);
        ASSERT_NE(server, INVALID_SOCKET) << WSAGetLastError();
        servers.push_back(server);
    }
    Close(listener);
    EXPECT_GT(hh::net::HostDescriptorOf(clients.front()), 1024);
    EXPECT_GT(hh::net::HostDescriptorOf(servers.back()), 1024);

    // Every third server end gets a byte; all 512 ends are watched for reading.
    std::vector<SOCKET> expected;
    for (int i = 0; i < kPairs; i += 3) {
        ASSERT_EQ(send(clients[i], "x", 1, 0), 1);
        expected.push_back(servers[i]);
    }
    for (SOCKET s : expected)
        ASSERT_TRUE(ReadableWithin(s, 5));
    fd_set readable;
    FD_ZERO(&readable);
    for (int i = 0; i < kPairs; ++i) {
        FD_SET(clients[i], &readable);
        FD_SET(servers[i], &readable);
    }
    ASSERT_EQ(readable.fd_count, FD_SETSIZE);
    timeval limit = Seconds(5);
    EXPECT_EQ(select(0, &readable, nullptr, nullptr, &limit), static_cast<int>(expected.size()));
    EXPECT_EQ(Members(readable), expected);

    for (SOCKET s : servers)
        Close(s);
    nettest::CloseDescriptors(filler);
}

} // namespace
