#include <gtest/gtest.h>

#include "tests/platform/net/HostHelpers.h"
#include "tests/platform/net/SocketFixture.h"
#include "tests/support/HostThreads.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

using nettest::Loopback;
using TransferTest = nettest::SocketTest;

int SendAll(SOCKET s, const std::string& data) {
    return send(s, data.data(), static_cast<int>(data.size()), 0);
}

std::string ReceiveExactly(SOCKET s, size_t length) {
    std::string got;
    char buffer[4096];
    while (got.size() < length) {
        int n = recv(s, buffer, static_cast<int>(sizeof buffer), 0);
        if (n <= 0)
            break;
        got.append(buffer, static_cast<size_t>(n));
    }
    return got;
}

TEST_F(TransferTest, RoundTripOnALoopbackPort) {
    u_short port = 0;
    SOCKET listener = Listener(port);
    ASSERT_NE(port, 0);
    SOCKET client = ConnectedTo(port);
    sockaddr_in peer{};
    int peerLength = sizeof peer;
    SOCKET server = accept(listener, reinterpret_cast<sockaddr*>(&peer), &peerLength);
    ASSERT_NE(server, INVALID_SOCKET) << WSAGetLastError();
    EXPECT_EQ(peerLength, static_cast<int>(sizeof(sockaddr_in)));
    EXPECT_EQ(peer.sin_family, AF_INET);
    EXPECT_EQ(peer.sin_addr.s_addr, htonl(INADDR_LOOPBACK));
    EXPECT_EQ(ntohs(peer.sin_port), nettest::LocalPort(client));

    // The client's peer is the listener's port; the server end has the same local port.
    sockaddr_in name{};
    int nameLength = sizeof name;
    ASSERT_EQ(getpeername(client, reinterpret_cast<sockaddr*>(&name), &nameLength), 0);
    EXPECT_EQ(ntohs(name.sin_port), port);
    EXPECT_EQ(nettest::LocalPort(server), port);

    std::string request(100000, '\0');
    for (size_t i = 0; i < request.size(); ++i)
        request[i] = static_cast<char>(i * 7 + 3);
    std::thread writer([&] {
        size_t sent = 0;
        while (sent < request.size()) {
            int n = send(client, request.data() + sent, static_cast<int>(request.size() - sent), 0);
            if (n <= 0)
                return;
            sent += static_cast<size_t>(n);
        }
    });
    EXPECT_EQ(ReceiveExactly(server, request.size()), request);
    writer.join();
    ASSERT_EQ(SendAll(server, "reply"), 5);
    EXPECT_EQ(ReceiveExactly(client, 5), "reply");

    // A graceful close reads as 0 bytes on the other side.
    Close(server);
    char byte;
    EXPECT_EQ(recv(client, &byte, 1, 0), 0);
}

TEST_F(TransferTest, NonBlockingReceiveWithoutDataWouldBlock) {
    SOCKET client, server;
    Pair(client, server);
    SetNonBlocking(server);
    char buffer[16];
    EXPECT_EQ(recv(server, buffer, sizeof buffer, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    ASSERT_EQ(SendAll(client, "abc"), 3);
    ASSERT_TRUE(ReadableWithin(server, 5));
    u_long available = 0;
    ASSERT_EQ(ioctlsocket(server, FIONREAD, &available), 0);
    EXPECT_EQ(available, 3u);
    EXPECT_EQ(recv(server, buffer, sizeof buffer, MSG_PEEK), 3);
    EXPECT_EQ(recv(server, buffer, sizeof buffer, 0), 3);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_EQ(recv(server, buffer, sizeof buffer, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    // Back to blocking, the receive waits for the next bytes.
    SetNonBlocking(server, false);
    const int receiver = hosttest::HostThreadId();
    std::thread late([&] {
        hosttest::WaitUntilBlocked(receiver);
        SendAll(client, "z");
    });
    EXPECT_EQ(recv(server, buffer, sizeof buffer, 0), 1);
    late.join();
}

TEST_F(TransferTest, NonBlockingAcceptWithoutPeerWouldBlockAndAcceptedSocketStaysNonBlocking) {
    u_short port = 0;
    SOCKET listener = Listener(port);
    SetNonBlocking(listener);
    EXPECT_EQ(accept(listener, nullptr, nullptr), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    SOCKET client = ConnectedTo(port);
    (void)client;
    ASSERT_TRUE(ReadableWithin(listener, 5));
    SOCKET server = accept(listener, nullptr, nullptr);
    ASSERT_NE(server, INVALID_SOCKET);
    char byte;
    EXPECT_EQ(recv(server, &byte, 1, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    closesocket(server);
}

TEST_F(TransferTest, BindToAPortInUseIsAddressInUse) {
    u_short port = 0;
    Listener(port);
    SOCKET second = Open();
    sockaddr_in address = Loopback(port);
    EXPECT_EQ(bind(second, reinterpret_cast<sockaddr*>(&address), sizeof address), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEADDRINUSE);
    // Binding twice is invalid; so is listening or naming an unbound socket.
    SOCKET fresh = Open();
    address = Loopback(0);
    ASSERT_EQ(bind(fresh, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(bind(fresh, reinterpret_cast<sockaddr*>(&address), sizeof address), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
    SOCKET unbound = Open();
    EXPECT_EQ(listen(unbound, 1), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
    sockaddr_in name{};
    int length = sizeof name;
    EXPECT_EQ(getsockname(unbound, reinterpret_cast<sockaddr*>(&name), &length), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
}

TEST_F(TransferTest, SendAfterThePeerClosedFailsWithoutASignal) {
    nettest::RestoreDefaultSigpipe();
    SOCKET client, server;
    Pair(client, server);
    Close(server);
    std::string block(65536, 'x');
    int result = 0;
    // The first send draws the peer's reset, which makes the socket readable; the next fails.
    for (int i = 0; i < 100 && result != SOCKET_ERROR; ++i) {
        result = SendAll(client, block);
        ReadableWithin(client, 1);
    }
    ASSERT_EQ(result, SOCKET_ERROR);
    const int error = WSAGetLastError();
    EXPECT_TRUE(error == WSAECONNRESET || error == WSAECONNABORTED) << error;
}

TEST_F(TransferTest, ShutdownOfSendingEndsThePeersReceiveAndRefusesFurtherSends) {
    SOCKET client, server;
    Pair(client, server);
    ASSERT_EQ(shutdown(client, SD_SEND), 0);
    char byte;
    EXPECT_EQ(recv(server, &byte, 1, 0), 0);
    nettest::RestoreDefaultSigpipe();
    EXPECT_EQ(SendAll(client, "late"), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAESHUTDOWN);
    // The other direction still works.
    ASSERT_EQ(SendAll(server, "ok"), 2);
    EXPECT_EQ(ReceiveExactly(client, 2), "ok");
    EXPECT_EQ(shutdown(client, 7), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
}

TEST_F(TransferTest, ReceiveTimeoutIsMillisecondsAndReportsTimedOut) {
    SOCKET client, server;
    Pair(client, server);
    DWORD timeout = 120;
    ASSERT_EQ(setsockopt(server, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<char*>(&timeout),
                         sizeof timeout),
              0);
    DWORD readBack = 0;
    int length = sizeof readBack;
    ASSERT_EQ(
        getsockopt(server, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<char*>(&readBack), &length),
        0);
    EXPECT_EQ(readBack, 120u);
    const auto start = std::chrono::steady_clock::now();
    char byte;
    EXPECT_EQ(recv(server, &byte, 1, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAETIMEDOUT);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
}

TEST_F(TransferTest, OptionsReadBackWithThePlatformsMeaning) {
    SOCKET s = Open();
    struct BoolOption {
        int level;
        int name;
    };
    const BoolOption flags[] = {{SOL_SOCKET, SO_REUSEADDR},
                                {SOL_SOCKET, SO_KEEPALIVE},
                                {IPPROTO_TCP, TCP_NODELAY},
                                {SOL_SOCKET, SO_DONTLINGER}};
    for (const auto& option : flags) {
        for (BOOL value : {TRUE, FALSE}) {
            ASSERT_EQ(setsockopt(s, option.level, option.name, reinterpret_cast<char*>(&value),
                                 sizeof value),
                      0)
                << option.name;
            BOOL got = 2;
            int length = sizeof got;
            ASSERT_EQ(
                getsockopt(s, option.level, option.name, reinterpret_cast<char*>(&got), &length),
                0);
            EXPECT_EQ(got != 0, value != 0) << option.name;
        }
    }
    linger hard{1, 0};
    ASSERT_EQ(setsockopt(s, SOL_SOCKET, SO_LINGER, reinterpret_cast<char*>(&hard), sizeof hard), 0);
    BOOL dontLinger = TRUE;
    int length = sizeof dontLinger;
    ASSERT_EQ(
        getsockopt(s, SOL_SOCKET, SO_DONTLINGER, reinterpret_cast<char*>(&dontLinger), &length), 0);
    EXPECT_EQ(dontLinger, FALSE);

    int size = 32768;
    ASSERT_EQ(setsockopt(s, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<char*>(&size), sizeof size), 0);
    int got = 0;
    length = sizeof got;
    ASSERT_EQ(getsockopt(s, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<char*>(&got), &length), 0);
    EXPECT_GE(got, size);

    // Unknown options, short buffers and unknown levels are refused.
    EXPECT_EQ(setsockopt(s, SOL_SOCKET, 0x7777, reinterpret_cast<char*>(&size), sizeof size),
              SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOPROTOOPT);
    EXPECT_EQ(setsockopt(s, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<char*>(&size), 2),
              SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEFAULT);
    EXPECT_EQ(setsockopt(s, 12345, SO_SNDBUF, reinterpret_cast<char*>(&size), sizeof size),
              SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
}

TEST_F(TransferTest, BadArgumentsGiveThePlatformsCodes) {
    EXPECT_EQ(socket(AF_UNSPEC, SOCK_STREAM, 0), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSAEAFNOSUPPORT);
    EXPECT_EQ(socket(AF_INET, 3, 0), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSAESOCKTNOSUPPORT);
    EXPECT_EQ(socket(AF_INET, SOCK_STREAM, IPPROTO_UDP), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSAEPROTONOSUPPORT);
    EXPECT_EQ(closesocket(0x7FFFFFFF), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
    char byte;
    EXPECT_EQ(recv(INVALID_SOCKET, &byte, 1, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);

    SOCKET s = Open();
    sockaddr_in address = Loopback(0);
    address.sin_family = 23;
    EXPECT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEAFNOSUPPORT);
    address = Loopback(0);
    EXPECT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), 8), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEFAULT);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_port = htons(21);
    EXPECT_EQ(connect(s, reinterpret_cast<sockaddr*>(&any), sizeof any), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEADDRNOTAVAIL);
    EXPECT_EQ(recv(s, &byte, 1, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTCONN);
    u_long arg = 0;
    EXPECT_EQ(ioctlsocket(s, 0x1234, &arg), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
    // A closed handle no longer names a socket.
    Close(s);
    EXPECT_EQ(send(s, "x", 1, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
}

TEST_F(TransferTest, BlockingConnectToAClosedPortIsRefused) {
    SOCKET s = Open();
    sockaddr_in address = Loopback(nettest::ClosedPort());
    EXPECT_EQ(connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED);
}

TEST_F(TransferTest, ClosingWakesABlockedReceiveOnAnotherThread) {
    SOCKET client, server;
    Pair(client, server);
    int result = 0;
    std::atomic<int> readerId{0};
    std::thread reader([&] {
        readerId = hosttest::HostThreadId();
        char byte;
        result = recv(server, &byte, 1, 0);
    });
    while (readerId.load() == 0)
        std::this_thread::yield();
    EXPECT_TRUE(hosttest::WaitUntilBlocked(readerId.load()));
    Close(server);
    reader.join();
    EXPECT_LE(result, 0);
}

TEST_F(TransferTest, DatagramsCarryTheirSender) {
    SOCKET a = Open(SOCK_DGRAM);
    SOCKET b = Open(SOCK_DGRAM);
    sockaddr_in address = Loopback(0);
    ASSERT_EQ(bind(a, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(bind(b, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    sockaddr_in target = Loopback(nettest::LocalPort(b));
    ASSERT_EQ(sendto(a, "hello", 5, 0, reinterpret_cast<sockaddr*>(&target), sizeof target), 5);
    char buffer[3];
    sockaddr_in from{};
    int fromLength = sizeof from;
    // A datagram larger than the buffer fills it and reports its size as the error.
    EXPECT_EQ(
        recvfrom(b, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength),
        SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEMSGSIZE);
    EXPECT_EQ(std::string(buffer, 3), "hel");
    ASSERT_EQ(sendto(a, "hi", 2, 0, reinterpret_cast<sockaddr*>(&target), sizeof target), 2);
    EXPECT_EQ(
        recvfrom(b, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength), 2);
    EXPECT_EQ(ntohs(from.sin_port), nettest::LocalPort(a));
}

} // namespace
