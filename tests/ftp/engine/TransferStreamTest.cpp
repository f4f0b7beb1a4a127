// The transfer streams over the device's files: create and continue, counts, failures that the
// file layer reports (a file-size limit, a faulty read) and offsets beyond 4 GiB.
#include "ftp/engine/TransferStream.h"
#include "tests/platform/kernel/DeviceRootFixture.h"

#include "tests/ftp/engine/FaultyFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include <string>

namespace {

class TransferStreamTest : public DeviceRootTest {
protected:
    std::string ReadBack(const char* name) {
        std::ifstream in(root_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(TransferStreamTest, CreateEmptiesContinueKeepsAndTheCountIsTheBytesWritten) {
    WriteHost(root_ / "a.bin", "old contents");
    CLocalFileStream stream;
    ASSERT_TRUE(stream.Open(u"\\a.bin", STREAM_CREATE));
    EXPECT_EQ(ReadBack("a.bin"), "");
    EXPECT_EQ(stream.Write("12345", 5), 5);
    EXPECT_EQ(stream.GetPosition(), 5);
    EXPECT_TRUE(stream.Close());
    // Without create the file is continued where the stream is positioned.
    ASSERT_TRUE(stream.Open(u"\\a.bin", 0));
    EXPECT_EQ(stream.Seek(3), 3);
    stream.SetPosition(3);
    EXPECT_EQ(stream.Write("xy", 2), 2);
    EXPECT_EQ(stream.GetPosition(), 5);
    EXPECT_TRUE(stream.Close());
    EXPECT_EQ(ReadBack("a.bin"), "123xy");
    EXPECT_FALSE(stream.HasFailed());
    CLocalFileStream never;
    EXPECT_TRUE(never.Close());
}

TEST_F(TransferStreamTest, ADeferredCreateTouchesNothingUntilCommitted) {
    WriteHost(root_ / "good.bin", "good copy");
    CLocalFileStream stream;
    ASSERT_TRUE(stream.OpenDeferred(u"\\good.bin", STREAM_CREATE));
    ASSERT_TRUE(stream.OpenDeferred(u"\\new.bin", STREAM_CREATE));
    EXPECT_TRUE(stream.Close());
    EXPECT_FALSE(std::filesystem::exists(root_ / "new.bin"));
    ASSERT_TRUE(stream.OpenDeferred(u"\\good.bin", STREAM_CREATE));
    EXPECT_TRUE(stream.Close());
    EXPECT_EQ(ReadBack("good.bin"), "good copy");
    // The first write commits: the file is emptied and written from its start.
    ASSERT_TRUE(stream.OpenDeferred(u"\\good.bin", STREAM_CREATE));
    EXPECT_EQ(stream.Write("new", 3), 3);
    EXPECT_TRUE(stream.Close());
    EXPECT_EQ(ReadBack("good.bin"), "new");
}

TEST_F(TransferStreamTest, AWriteBeyondTheFileSizeLimitFailsTheStream) {
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 10000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    CLocalFileStream stream;
    ASSERT_TRUE(stream.Open(u"\\limited.bin", STREAM_CREATE));
    const std::string block(8192, 'b');
    EXPECT_EQ(stream.Write(block.data(), 8192), 8192);
    EXPECT_EQ(stream.Write(block.data(), 8192), 0);
    EXPECT_TRUE(stream.HasFailed());
    EXPECT_EQ(stream.GetPosition(), 8192);
    stream.Close();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
}

TEST_F(TransferStreamTest, AFailedReadIsNotTheEndOfTheFile) {
    WriteHost(root_ / "source.bin", std::string(20000, 's'));
    CLocalFileStream stream;
    stream.SetFileMaker([] { return std::make_unique<FaultyFile>(); });
    ASSERT_TRUE(stream.Open(u"\\source.bin", STREAM_READ));
    char buffer[8192];
    EXPECT_EQ(stream.Read(buffer, 8192), 8192);
    EXPECT_FALSE(stream.HasFailed());
    EXPECT_EQ(stream.Read(buffer, 8192), 0);
    EXPECT_TRUE(stream.HasFailed());
}

TEST_F(TransferStreamTest, OffsetsBeyondFourGibibytesAreReachedWhole) {
    const LONGLONG fiveGiB = 5LL << 30;
    {
        CFile file(u"\\sparse.bin", CFile::modeCreate | CFile::modeWrite);
        file.SetLength(static_cast<ULONGLONG>(fiveGiB));
    }
    CLocalFileStream stream;
    ASSERT_TRUE(stream.Open(u"\\sparse.bin", 0));
    EXPECT_EQ(stream.GetLength(), static_cast<ULONGLONG>(fiveGiB));
    const LONGLONG offset = fiveGiB - 3;
    EXPECT_EQ(stream.Seek(offset), offset);
    EXPECT_EQ(stream.Write("end", 3), 3);
    EXPECT_TRUE(stream.Close());
    std::ifstream in(root_ / "sparse.bin", std::ios::binary);
    in.seekg(offset);
    char tail[3] = {};
    in.read(tail, 3);
    EXPECT_EQ(std::string(tail, 3), "end");
}

} // namespace

#include "LoopbackPeer.h"

#include "SocketTestSupport.h"
#include <atomic>

namespace {

// A socket that counts its writable notifications instead of posting them.
class SendCountingSocket : public CFtpSocket {
public:
    SendCountingSocket() : CFtpSocket(nullptr) {}
    ~SendCountingSocket() override { Close(); }
    std::atomic<int> sends{0};

protected:
    void OnSend(int) override { ++sends; }
};

// A data stream over a connection whose peer reads nothing: once the buffers are full a write
// takes nothing, and that asks for the next writable notification, so the pump is called again
// as soon as the peer reads.
TEST(DataChannelStreamTest, AWriteThatTakesNothingArmsTheSendNotification) {
    TestEngine();
    loopback::Listener listener;
    SendCountingSocket socket;
    ASSERT_TRUE(socket.Create(0, SOCK_STREAM, nullptr));
    ASSERT_TRUE(socket.Connect(u"127.0.0.1", listener.Port()));
    loopback::Connection peer = listener.Accept(2000);
    ASSERT_TRUE(peer.IsOpen());
    ASSERT_TRUE(WakeUntil([&] { return socket.IsConnected(); }));
    CDataChannelStream stream(&socket);
    ASSERT_TRUE(stream.Open(u"file.bin", 0));
    EXPECT_EQ(stream.Seek(12345), 12345);
    std::vector<char> block(65536, 'd');
    LONGLONG written = 0;
    int n = 0;
    for (int i = 0; i < 10000; ++i) {
        socket.EnableSendNotify(FALSE);
        socket.sends = 0;
        n = stream.Write(block.data(), static_cast<int>(block.size()));
        if (n == 0)
            break;
        written += n;
    }
    ASSERT_EQ(n, 0);
    EXPECT_GT(written, 0);
    EXPECT_EQ(stream.GetPosition(), written);
    // The peer drains what it was sent; the socket can take more and says so.
    LONGLONG drained = 0;
    while (drained < written) {
        const long got = peer.Receive(block.data(), block.size(), 2000);
        ASSERT_GT(got, 0);
        drained += got;
    }
    EXPECT_TRUE(WakeUntil([&] { return socket.sends > 0; }));
}

} // namespace
