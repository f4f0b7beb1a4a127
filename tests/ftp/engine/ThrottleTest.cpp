#include "LoopbackPeer.h"
#include "SocketTestSupport.h"

#include "platform/kernel/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Kind = Notification::Kind;

// A throttled socket connected to a peer that has already sent plenty of bytes.
class ThrottleTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestEngine();
        ASSERT_TRUE(ConnectProbe(socket, socket.log, listener.Port()));
        peer = listener.Accept(2000);
        ASSERT_TRUE(peer.IsOpen());
        ASSERT_TRUE(peer.SendAll(std::string(60000, 'b')));
        ASSERT_TRUE(WakeUntil([&] { return BytesWaiting(socket) == 60000; }));
    }
    void TearDown() override {
        EnableThrottle(FALSE);
        SetThrottleLimit(0);
    }

    // Receives exactly the count with throttling as it is, without waking the engine.
    void ReceiveExactly(int count) {
        std::vector<char> buffer(static_cast<size_t>(count));
        int got = 0;
        // Every byte is waiting already (see SetUp): each receive takes some.
        while (got < count) {
            const int n = socket.Receive(buffer.data(), count - got);
            ASSERT_GT(n, 0);
            got += n;
        }
        ASSERT_EQ(got, count);
    }

    loopback::Listener listener;
    ProbeSslSocket socket;
    loopback::Connection peer;
};

TEST_F(ThrottleTest, ReceivesAreCutToAThirdOfTheLimitUntilTheSecondIsUsedUp) {
    EnableThrottle(TRUE);
    SetThrottleLimit(4096);
    std::vector<char> buffer(8192);
    const int expected[] = {1365, 1365, 1365, 1};
    for (int want : expected)
        EXPECT_EQ(socket.Receive(buffer.data(), 8192), want);
    EXPECT_EQ(socket.GetThrottleUsed(), 4096u);
    EXPECT_FALSE(socket.CanTransfer());
    // Nothing is allowed: the platform is not asked, and the notification is armed again (the
    // engine may already have taken it, since bytes are waiting).
    socket.EnableReceiveNotify(FALSE);
    const int notified = socket.log.Count(Notification::Receive);
    EXPECT_EQ(socket.Receive(buffer.data(), 8192), 0);
    EXPECT_TRUE(WakeUntil([&] {
        return ReceiveArmed(socket) || socket.log.Count(Notification::Receive) > notified;
    }));
    EXPECT_EQ(socket.GetBytesReceived(), 4096u);
    EXPECT_TRUE(socket.IsConnected());
}

TEST_F(ThrottleTest, SendsAreCutTheSameWay) {
    EnableThrottle(TRUE);
    SetThrottleLimit(4096);
    std::vector<char> block(8192, 's');
    EXPECT_EQ(socket.Send(block.data(), 8192), 1365);
    EXPECT_EQ(socket.Send(block.data(), 100), 100);
    EXPECT_EQ(socket.Send(block.data(), 8192), 1365);
    EXPECT_EQ(socket.Send(block.data(), 8192), 1266);
    socket.EnableSendNotify(FALSE);
    EXPECT_EQ(socket.Send(block.data(), 8192), 0);
    EXPECT_TRUE(SendArmed(socket));
    EXPECT_EQ(socket.GetBytesSent(), 4096u);
}

TEST_F(ThrottleTest, RefillCarriesTheExcessIntoTheNextSecond) {
    // Bytes still count while throttling is off.
    ReceiveExactly(5000);
    EXPECT_EQ(socket.GetThrottleUsed(), 5000u);
    SetThrottleLimit(4096);
    {
        CSocketLockGuard lock;
        socket.ThrottleRefill();
    }
    EXPECT_EQ(socket.GetThrottleUsed(), 904u);
    {
        CSocketLockGuard lock;
        socket.ThrottleRefill();
    }
    EXPECT_EQ(socket.GetThrottleUsed(), 0u);
}

TEST_F(ThrottleTest, TheTickRefillsOnEveryThirdWakeOnceASecondHasPassed) {
    // The second passes on the device's manual clock.
    const int bias = hh::DeviceClock::BiasMinutes();
    hh::DeviceClock::Reset(hh::ClockMode::Manual, hh::DeviceClock::UnixMs(), bias);
    struct RealClockAgain {
        int bias;
        ~RealClockAgain() {
            hh::DeviceClock::Reset(hh::ClockMode::Real, hh::DeviceClock::UnixMs(), bias);
        }
    } realClockAgain{bias};
    EnableThrottle(TRUE);
    SetThrottleLimit(4096);
    // Three ticks bring the wake counter back to zero and start a new second.
    for (int i = 0; i < 3; ++i)
        ThrottleTick();
    EnableThrottle(FALSE);
    ReceiveExactly(5000);
    EnableThrottle(TRUE);
    ThrottleTick();
    ThrottleTick();
    EXPECT_EQ(socket.GetThrottleUsed(), 5000u);
    hh::DeviceClock::Advance(1000);
    ThrottleTick();
    EXPECT_EQ(socket.GetThrottleUsed(), 904u);
    // A clock set back refills at once instead of waiting for the old second to come again.
    hh::DeviceClock::Reset(hh::ClockMode::Manual, hh::DeviceClock::UnixMs() - 3600000, bias);
    for (int i = 0; i < 3; ++i)
        ThrottleTick();
    EXPECT_EQ(socket.GetThrottleUsed(), 0u);
}

TEST_F(ThrottleTest, WithThrottlingOffRequestsPassWhole) {
    ReceiveExactly(5000);
    SetThrottleLimit(100); // the counters say the second is used up many times over
    std::vector<char> buffer(8192);
    EXPECT_EQ(socket.Receive(buffer.data(), 8192), 8192);
    EXPECT_EQ(socket.GetThrottleUsed(), 13192u);
    std::vector<char> block(8192, 'o');
    EXPECT_EQ(socket.Send(block.data(), 8192), 8192);
}

TEST_F(ThrottleTest, AnExemptSocketIsNotThrottledButStillCounts) {
    EnableThrottle(TRUE);
    SetThrottleLimit(4096);
    socket.SetThrottleExempt(TRUE);
    std::vector<char> buffer(8192);
    EXPECT_EQ(socket.Receive(buffer.data(), 8192), 8192);
    EXPECT_EQ(socket.GetThrottleUsed(), 8192u);
    EXPECT_TRUE(socket.CanTransfer());
}

TEST_F(ThrottleTest, ALimitOfZeroStopsEveryTransfer) {
    EnableThrottle(TRUE);
    SetThrottleLimit(0);
    std::vector<char> buffer(8192);
    EXPECT_EQ(socket.Receive(buffer.data(), 8192), 0);
    EXPECT_EQ(socket.Send(buffer.data(), 8192), 0);
    EXPECT_EQ(socket.GetBytesReceived(), 0u);
    EXPECT_EQ(socket.GetBytesSent(), 0u);
}

TEST_F(ThrottleTest, ARecreatedSocketStartsWithAFreshAllowance) {
    EnableThrottle(TRUE);
    SetThrottleLimit(4096);
    std::vector<char> buffer(8192);
    EXPECT_EQ(socket.Receive(buffer.data(), 8192), 1365);
    socket.SetThrottleExempt(TRUE);
    socket.Close();
    ASSERT_TRUE(socket.Create(0, SOCK_STREAM, nullptr));
    EXPECT_EQ(socket.GetThrottleUsed(), 0u);
    EXPECT_TRUE(socket.CanTransfer());
    SetThrottleLimit(1);
    EXPECT_TRUE(socket.CanTransfer()); // not exempt any more, and nothing used
}

TEST(SecureSocket, NothingIsEverSecure) {
    TestEngine();
    ProbeSslSocket socket;
    EXPECT_TRUE(socket.StartSecurity());
    EXPECT_FALSE(socket.IsSecure());
    EXPECT_FALSE(socket.HasSecureFlag());
    EXPECT_EQ(socket.GetSecurityInfo1(), 0u);
    EXPECT_EQ(socket.GetSecurityInfo2(), 0u);
    EXPECT_EQ(socket.GetSecurityInfo3(), 65535u);
    EXPECT_STREQ(socket.GetRuntimeClassName(), "CSslSocket");
}

} // namespace

namespace {

// Reads on every receive notification, as the client's panes do: with the allowance spent
// each read takes nothing and arms the notification again.
class GreedySocket : public CSslSocket {
public:
    ~GreedySocket() override { Close(); }
    std::atomic<int> receives{0};

protected:
    void OnAccept(int) override {}
    void OnConnect(int) override {}
    void OnSend(int) override {}
    void OnReceive(int) override {
        ++receives;
        char buffer[4096];
        DoReceive(buffer, sizeof buffer, 0);
    }
    void OnClose(int) override {}
};

// Waits without ticking the throttle, so that the test leaves its wake counter as it was.
bool WaitUntilWithoutTicks(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        WakeSocketWorker();
        std::this_thread::yield();
    }
    return true;
}

TEST(ThrottledWorkerTest, ASocketWithItsAllowanceSpentIsNotWatchedUntilTheRefill) {
    // The refill waits for a second of the device's manual clock, which the test never moves.
    const int bias = hh::DeviceClock::BiasMinutes();
    hh::DeviceClock::Reset(hh::ClockMode::Manual, hh::DeviceClock::UnixMs(), bias);
    struct Restore {
        int bias;
        ~Restore() {
            EnableThrottle(FALSE);
            SetThrottleLimit(0);
            hh::DeviceClock::Reset(hh::ClockMode::Real, hh::DeviceClock::UnixMs(), bias);
        }
    } restore{bias};
    TestEngine();
    loopback::Listener listener;
    GreedySocket socket;
    ASSERT_TRUE(socket.Create(0, SOCK_STREAM, nullptr));
    ASSERT_TRUE(socket.Connect(u"127.0.0.1", listener.Port()));
    loopback::Connection peer = listener.Accept(2000);
    ASSERT_TRUE(peer.IsOpen());
    ASSERT_TRUE(WaitUntilWithoutTicks([&] { return socket.IsConnected(); }));
    SetThrottleLimit(3000);
    EnableThrottle(TRUE);
    ASSERT_TRUE(peer.SendAll(std::string(100000, 'b')));
    ASSERT_TRUE(WaitUntilWithoutTicks([&] { return socket.GetThrottleUsed() >= 3000; }));
    // Ten wakes, each answered by a pass: a watched socket that may not read would turn every
    // pass into another at once, thousands meanwhile.
    const int receives = socket.receives.load();
    const ULONGLONG passes = GetWorkerPassCount();
    for (int i = 0; i < 10; ++i) {
        const ULONGLONG before = GetWorkerPassCount();
        ASSERT_TRUE(WaitUntilWithoutTicks([&] { return GetWorkerPassCount() > before; }));
        { CSocketLockGuard passEnded; }
    }
    EXPECT_LT(GetWorkerPassCount() - passes, 200u);
    EXPECT_LE(socket.receives.load() - receives, 1);
    EnableThrottle(FALSE);
}

} // namespace
