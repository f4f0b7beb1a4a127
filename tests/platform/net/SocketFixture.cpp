#include "tests/platform/net/SocketFixture.h"

#include <algorithm>

namespace nettest {

void SocketTest::SetUp() {
    WSADATA data;
    ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0);
}

void SocketTest::TearDown() {
    for (SOCKET s : open_)
        closesocket(s);
    open_.clear();
    EXPECT_EQ(WSACleanup(), 0);
}

SOCKET SocketTest::Open(int type) {
    SOCKET s = socket(AF_INET, type, 0);
    EXPECT_NE(s, INVALID_SOCKET) << WSAGetLastError();
    if (s != INVALID_SOCKET)
        open_.push_back(s);
    return s;
}

void SocketTest::Close(SOCKET s) {
    auto found = std::find(open_.begin(), open_.end(), s);
    if (found != open_.end())
        open_.erase(found);
    EXPECT_EQ(closesocket(s), 0);
}

SOCKET SocketTest::Listener(u_short& port, int backlog) {
    SOCKET s = Open();
    sockaddr_in address = Loopback(0);
    EXPECT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0)
        << WSAGetLastError();
    EXPECT_EQ(listen(s, backlog), 0) << WSAGetLastError();
    port = LocalPort(s);
    return s;
}

SOCKET SocketTest::ConnectedTo(u_short port) {
    SOCKET s = Open();
    sockaddr_in address = Loopback(port);
    EXPECT_EQ(connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0)
        << WSAGetLastError();
    return s;
}

bool SocketTest::ReadableWithin(SOCKET s, long seconds) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(s, &readable);
    timeval limit{seconds, 0};
    return select(0, &readable, nullptr, nullptr, &limit) == 1;
}

void SocketTest::Pair(SOCKET& client, SOCKET& server) {
    u_short port = 0;
    SOCKET listener = Listener(port);
    client = ConnectedTo(port);
    server = accept(listener, nullptr, nullptr);
    ASSERT_NE(server, INVALID_SOCKET) << WSAGetLastError();
    open_.push_back(server);
    Close(listener);
}

void SocketTest::SetNonBlocking(SOCKET s, bool on) {
    u_long arg = on ? 1 : 0;
    ASSERT_EQ(ioctlsocket(s, FIONBIO, &arg), 0) << WSAGetLastError();
}

sockaddr_in Loopback(u_short port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

u_short ClosedPort() {
    SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    u_short port = LocalPort(s);
    closesocket(s);
    return port;
}

u_short LocalPort(SOCKET s) {
    sockaddr_in address{};
    int length = sizeof address;
    EXPECT_EQ(getsockname(s, reinterpret_cast<sockaddr*>(&address), &length), 0)
        << WSAGetLastError();
    return ntohs(address.sin_port);
}

} // namespace nettest
