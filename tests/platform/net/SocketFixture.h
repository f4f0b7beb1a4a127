// Shared set-up of the socket tests: started sockets and loopback peers on free ports.
#pragma once

#include <gtest/gtest.h>

#include "platform/net/SocketRuntime.h"

#include <vector>

namespace nettest {

class SocketTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A socket of the given type, closed at the end of the test unless closed before.
    SOCKET Open(int type = SOCK_STREAM);
    void Close(SOCKET s);
    // A listening TCP socket on 127.0.0.1 and a free port chosen by the system.
    SOCKET Listener(u_short& port, int backlog = 16);
    // A blocking TCP connection to 127.0.0.1:port.
    SOCKET ConnectedTo(u_short port);
    // A connected pair through a listener of its own: client and server end.
    void Pair(SOCKET& client, SOCKET& server);
    void SetNonBlocking(SOCKET s, bool on = true);
    // Waits with select until the socket is readable (data, a connection to accept, a close
    // or a reset); false when the seconds pass first.
    static bool ReadableWithin(SOCKET s, long seconds);

private:
    std::vector<SOCKET> open_;
};

sockaddr_in Loopback(u_short port);
// A loopback port on which nothing listens (bound once, then released).
u_short ClosedPort();
u_short LocalPort(SOCKET s);

} // namespace nettest
