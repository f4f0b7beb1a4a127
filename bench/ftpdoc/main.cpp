// Times the FTP document on loopback, each figure beside curl doing the same work in the same
// run: connect to the first listing line against pyftpdlib, commands per second against a
// server that answers at once, and a 256 MiB download and upload. The document runs as in the
// client: on a user-interface thread whose message window's 50 ms timer wakes the socket
// engine; a second figure wakes the engine continuously, which shows the cost of the poll
// interval itself. Also: the rate achieved under two bandwidth limits, divided by the limit,
// and a 50,000-entry listing read through the remote pane beside parsing its lines alone.
#include "HostTools.h"
#include "Responder.h"
#include "ServerFixtures.h"

#include "ftp/client/LocalListView.h"
#include "ftp/client/MsgWnd.h"
#include "ftp/client/PropertyMap.h"
#include "ftp/client/RemoteListView.h"
#include "ftp/engine/FTPDoc.h"
#include "ftp/engine/ListingParser.h"
#include "ftp/engine/SocketEngine.h"
#include "platform/kernel/DevicePaths.h"
#include "platform/kernel/Runtime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "tests/ftp/client/DocumentFrame.h"
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr UINT kRunStep = WM_USER + 10;
constexpr UINT kStopThread = WM_USER + 11;
constexpr int kConnectRuns = 15;
constexpr int kCommands = 2000;

CFtpSocketManager theEngine;

struct Task {
    std::function<void()> work;
    std::promise<void> done;
};

LRESULT CALLBACK StepWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunStep) {
        Task* task = reinterpret_cast<Task*>(lParam);
        task->work();
        task->done.set_value();
        return 0;
    }
    if (message == kStopThread) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The document and its message window on a device thread of their own.
class UiThread {
public:
    UiThread() {
        std::promise<void> created;
        std::future<void> ready = created.get_future();
        hh::StartDeviceThread(
            hh::SystemProcess(),
            [this, &created]() -> DWORD {
                WNDCLASSW windowClass{};
                windowClass.lpfnWndProc = StepWindowProc;
                windowClass.lpszClassName = u"BenchSteps";
                RegisterClassW(&windowClass);
                m_stepWindow = CreateWindowExW(0, u"BenchSteps", u"", 0, 0, 0, 0, 0, nullptr,
                                               nullptr, nullptr, nullptr);
                SetSetting(u"DefaultBinaryMode", CString(u"true"));
                SetSetting(u"DefaultPassiveMode", CString(u"true"));
                m_document = std::make_unique<CFTPDoc>();
                m_frame = std::make_unique<ftptest::DocumentFrame>();
                m_frame->Open(*m_document);
                m_document->ClearQueue();
                m_messageWindow = std::make_unique<CMsgWnd>();
                CFTPDoc* document = m_document.get();
                m_messageWindow->Create(m_frame->Frame(), &theEngine,
                                        [document] { return document; });
                created.set_value();
                MSG message;
                while (GetMessageW(&message, nullptr, 0, 0) > 0)
                    DispatchMessageW(&message);
                m_document.reset();
                m_messageWindow.reset();
                m_frame.reset();
                return 0;
            },
            &m_handle);
        ready.wait();
    }

    ~UiThread() {
        PostMessageW(m_stepWindow, kStopThread, 0, 0);
        WaitForSingleObject(m_handle, 10000);
        CloseHandle(m_handle);
    }

    void Run(const std::function<void(CFTPDoc&)>& step) {
        Task task;
        task.work = [&] { step(*m_document); };
        std::future<void> done = task.done.get_future();
        PostMessageW(m_stepWindow, kRunStep, 0, reinterpret_cast<LPARAM>(&task));
        done.wait();
    }

    // Checks the condition on the user-interface thread about every 200 microseconds.
    bool WaitFor(const std::function<bool(CFTPDoc&)>& condition, int timeoutMs = 20000) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            bool holds = false;
            Run([&](CFTPDoc& doc) { holds = condition(doc); });
            if (holds)
                return true;
            if (Clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

private:
    HWND m_stepWindow = nullptr;
    HANDLE m_handle = nullptr;
    std::unique_ptr<CFTPDoc> m_document;
    std::unique_ptr<ftptest::DocumentFrame> m_frame;
    std::unique_ptr<CMsgWnd> m_messageWindow;
};

// Wakes the socket engine continuously while it lives.
class Waker {
public:
    explicit Waker(bool on) : m_on(on) {
        if (on)
            m_thread = std::thread([this] {
                while (!m_stop.load()) {
                    theEngine.Wake();
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
                }
            });
    }
    ~Waker() {
        m_stop = true;
        if (m_on)
            m_thread.join();
    }

private:
    bool m_on;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

CString Wide(const std::string& text) {
    return CString(std::u16string(text.begin(), text.end()));
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void Connect(CFTPDoc& doc, std::uint16_t port, const char* user, const char* password,
             const char* folder) {
    SetSetting(u"DefaultBinaryMode", CString(u"true"));
    SetSetting(u"UseProxy", CString(u"false"));
    doc.SetPassive(TRUE);
    doc.SetInteractive(FALSE);
    doc.Connect(u"127.0.0.1", Wide(std::to_string(port)), Wide(user), Wide(password), CString(),
                Wide(folder), 0, CString(), 0);
}

bool Listed(CFTPDoc& doc) {
    return !doc.GetRemoteView()->GetListingLines().empty();
}

bool Idle(CFTPDoc& doc) {
    return !doc.IsConnected() || (doc.GetCommandCount() == 0 && !doc.IsBusy());
}

void Disconnect(UiThread& ui) {
    ui.Run([](CFTPDoc& doc) { doc.Disconnect(FALSE); });
    ui.WaitFor([](CFTPDoc& doc) { return !doc.IsConnected(); });
}

// Seconds from Connect to the first listing line.
double TimeToFirstLine(UiThread& ui, std::uint16_t port) {
    Clock::time_point start;
    ui.Run([&](CFTPDoc& doc) {
        start = Clock::now();
        Connect(doc, port, "anonymous", servers::kAnonymousPassword, "/start/");
    });
    if (!ui.WaitFor(Listed))
        return -1;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ui.WaitFor(Idle);
    Disconnect(ui);
    return seconds;
}

// Commands per second: kCommands SYST records run through the queue after the login.
double CommandsPerSecond(UiThread& ui, std::uint16_t port) {
    ui.Run([&](CFTPDoc& doc) { Connect(doc, port, "user", "pass", "/"); });
    if (!ui.WaitFor([](CFTPDoc& doc) { return Listed(doc) && Idle(doc); }))
        return -1;
    Clock::time_point start;
    ui.Run([&](CFTPDoc& doc) {
        start = Clock::now();
        for (int i = 0; i < kCommands; ++i)
            doc.QueueCommand(CMD_SYST);
        doc.ProcessQueue();
    });
    if (!ui.WaitFor(Idle, 120000))
        return -1;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    Disconnect(ui);
    return kCommands / seconds;
}

double CurlCommandsPerSecond(std::uint16_t port) {
    const std::string url = "ftp://user:pass@127.0.0.1:" + std::to_string(port) + "/";
    std::vector<std::string> none{url};
    std::vector<std::string> many{url};
    for (int i = 0; i < kCommands; ++i) {
        many.push_back("-Q");
        many.push_back("SYST");
    }
    std::vector<double> base, loaded;
    for (int i = 0; i < 5; ++i) {
        base.push_back(RunCurl(none).total);
        loaded.push_back(RunCurl(many).total);
    }
    const double extra = Median(loaded) - Median(base);
    return extra > 0 ? kCommands / extra : -1;
}

constexpr size_t kBigFile = 256u << 20;
constexpr int kListingEntries = 50000;

// Seconds for one transfer record of the file in the start folder, run to its end.
double TimeTransfer(UiThread& ui, std::uint16_t port, int code, const char* name, ULONGLONG size) {
    ui.Run([&](CFTPDoc& doc) {
        Connect(doc, port, "anonymous", servers::kAnonymousPassword, "/start/");
    });
    if (!ui.WaitFor([](CFTPDoc& doc) { return Listed(doc) && Idle(doc); }))
        return -1;
    Clock::time_point start;
    ui.Run([&](CFTPDoc& doc) {
        doc.GetLocalView()->SetLocalPath(CString(u"\\"));
        doc.SetWriteMode(1);
        doc.SetSkipAllo(TRUE);
        CFtpCommand record(code, Wide(name));
        record.m_size = size;
        start = Clock::now();
        doc.QueueCommand(CMD_DATAPORT);
        doc.QueueCommand(record);
        doc.ProcessQueue();
    });
    if (!ui.WaitFor(Idle, 600000))
        return -1;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    Disconnect(ui);
    return seconds;
}

// A data socket that hands out a listing in pieces of at most 8,192 bytes, one per receive.
class ListingSocket : public CFtpSocket {
public:
    explicit ListingSocket(const std::string& bytes) : CFtpSocket(nullptr), m_bytes(bytes) {}
    int Receive(void* buffer, int length, int) override {
        const int taken = static_cast<int>(std::min<size_t>(
            static_cast<size_t>(length), std::min<size_t>(8192, m_bytes.size() - m_at)));
        std::memcpy(buffer, m_bytes.data() + m_at, static_cast<size_t>(taken));
        m_at += static_cast<size_t>(taken);
        return taken;
    }
    bool Drained() const { return m_at == m_bytes.size(); }

private:
    const std::string& m_bytes;
    size_t m_at = 0;
};

void BenchListing() {
    std::string listing;
    std::vector<CString> lines;
    for (int i = 0; i < kListingEntries; ++i) {
        const std::string line = "-rw-r--r--   1 owner group " + std::to_string(1000 + i * 37) +
                                 " Jan 12  2021 file-" + std::to_string((i * 7919) % 100000) +
                                 ".dat";
        listing += line + "\r\n";
        lines.push_back(Wide(line));
    }
    const auto parseStart = Clock::now();
    int parsed = 0;
    for (int run = 0; run < 3; ++run) {
        int columns = -1;
        for (const CString& line : lines) {
            FileItem entry;
            parsed += ParseListLine(columns, line, entry);
        }
    }
    const double parseSeconds =
        std::chrono::duration<double>(Clock::now() - parseStart).count() / 3;
    CFTPDoc doc;
    ftptest::DocumentFrame frame;
    frame.Open(doc);
    doc.ClearQueue();
    CRemoteListView& pane = *doc.GetRemoteView();
    for (bool perChunk : {false, true}) {
        const auto paneStart = Clock::now();
        size_t entries = 0;
        for (int run = 0; run < 3; ++run) {
            pane.Refresh();
            ListingSocket socket(listing);
            // The list shows the entries after every chunk, as a pane that paints each time would.
            while (!socket.Drained()) {
                pane.OnDataReadable(&socket);
                if (perChunk)
                    entries = pane.GetEntries().size();
            }
            pane.OnDataClosed(&socket);
            entries = pane.GetEntries().size();
        }
        const double paneSeconds =
            std::chrono::duration<double>(Clock::now() - paneStart).count() / 3;
        std::printf("listing of %d entries: remote pane %.1f ms (%zu entries, %s), "
                    "parsing the lines alone %.1f ms (%d), pane/parse time %.2f\n",
                    kListingEntries, paneSeconds * 1000, entries,
                    perChunk ? "read sorted after every chunk" : "read sorted at the end",
                    parseSeconds * 1000, parsed / 3, paneSeconds / parseSeconds);
    }
}

void BenchTransfers(UiThread& ui, servers::PyFtpd& server, const std::filesystem::path& root) {
    const std::string bytes(kBigFile, 'q');
    server.WriteFile("start/big.bin", bytes);
    {
        std::ofstream out(root / "upload.bin", std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const std::string base = "ftp://anonymous:x@127.0.0.1:" + std::to_string(server.Port());
    const double curlDown =
        RunCurl({base + "/start/big.bin", "-o", (root / "curl-down.bin").string()}).total;
    const double curlUp =
        RunCurl({base + "/start/curl-up.bin", "-T", (root / "upload.bin").string()}).total;
    const double down = TimeTransfer(ui, server.Port(), CMD_RETR, "big.bin", kBigFile);
    const double up = TimeTransfer(ui, server.Port(), CMD_STOR, "upload.bin", kBigFile);
    std::printf("256 MiB download: client %.2f s, curl %.2f s, client/curl time %.2f\n", down,
                curlDown, down / curlDown);
    std::printf("256 MiB upload: client %.2f s, curl %.2f s, client/curl time %.2f\n", up, curlUp,
                up / curlUp);
    std::filesystem::remove(root / "big.bin");
    std::filesystem::remove(root / "curl-down.bin");
    std::filesystem::remove(root / "upload.bin");

    for (DWORD limit : {DWORD{64} << 10, DWORD{1} << 20}) {
        const size_t size = static_cast<size_t>(limit) * 4;
        server.WriteFile("start/limited.bin", std::string(size, 'l'));
        EnableThrottle(TRUE);
        SetThrottleLimit(limit);
        const double seconds = TimeTransfer(ui, server.Port(), CMD_RETR, "limited.bin", size);
        EnableThrottle(FALSE);
        const double rate = static_cast<double>(size) / seconds;
        std::printf("download under a limit of %u bytes/s: %.0f bytes/s, rate/limit %.2f\n",
                    static_cast<unsigned>(limit), rate, rate / limit);
    }
}

} // namespace

int main() {
    if (!theEngine.Init())
        return 1;
    SetPortRange(2500, 3000);
    EnablePortRange(TRUE);
    std::printf("nproc %u\n", std::thread::hardware_concurrency());

    servers::PyFtpd server;
    if (!server.Started()) {
        std::printf("pyftpdlib did not start\n");
        return 1;
    }
    server.WriteFile("start/readme.txt", "hello\n");
    Responder responder;

    UiThread ui;
    const std::string listUrl = "ftp://127.0.0.1:" + std::to_string(server.Port()) + "/start/";
    std::vector<double> curlFirst;
    for (int i = 0; i < kConnectRuns; ++i)
        curlFirst.push_back(RunCurl({listUrl}).firstLine);
    const double curlMedian = Median(curlFirst);

    for (bool woken : {false, true}) {
        Waker waker(woken);
        std::vector<double> ours;
        for (int i = 0; i < kConnectRuns; ++i)
            ours.push_back(TimeToFirstLine(ui, server.Port()));
        const double median = Median(ours);
        std::printf("connect to first listing line (%s): client %.1f ms, curl %.1f ms, "
                    "client/curl time %.2f\n",
                    woken ? "engine woken continuously" : "50 ms socket poll", median * 1000,
                    curlMedian * 1000, median / curlMedian);
    }

    const double curlRate = CurlCommandsPerSecond(responder.Port());
    for (bool woken : {false, true}) {
        Waker waker(woken);
        const double rate = CommandsPerSecond(ui, responder.Port());
        std::printf("queued commands per second (%s): client %.0f, curl %.0f, client/curl "
                    "rate %.2f\n",
                    woken ? "engine woken continuously" : "50 ms socket poll", rate, curlRate,
                    rate / curlRate);
    }
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("bench-ftpdoc-" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    hh::SetDeviceRoot(root);
    BenchTransfers(ui, server, hh::DeviceRoot());
    BenchListing();
    hh::SetDeviceRoot({});
    std::filesystem::remove_all(root);
    theEngine.Term();
    return 0;
}
