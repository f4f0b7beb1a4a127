// Message passing between two device threads against the plain host equivalent measured in
// the same run: a cross-thread SendMessageW round trip against a condition-variable
// ping-pong, and PostMessageW throughput against a locked queue. The locked queue runs
// between the same two threads as the posts, so that both see the same placement of the
// threads on the processors, and the two take turns over several rounds.
#include "platform/kernel/Runtime.h"
#include "platform/platform.h"
#include "platform/user/WindowManager.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr UINT kEcho = WM_APP + 1;
constexpr UINT kCount = WM_APP + 2;
constexpr UINT kLast = WM_APP + 3;
constexpr UINT kTakeLocked = WM_APP + 4; // take kPosts items off the locked queue
constexpr int kRoundTrips = 20000;
constexpr int kPosts = 1000000;
constexpr int kRounds = 9;

HANDLE postsDone = nullptr;
long received = 0;

// The plain equivalent of a thread's message queue: a deque under a mutex, with a condition
// variable the consumer waits on.
struct LockedQueue {
    std::mutex mutex;
    std::condition_variable cond;
    std::deque<long> items;
    long taken = 0;

    void Push(long v) {
        std::lock_guard lock(mutex);
        items.push_back(v);
        cond.notify_one();
    }
    // Takes items until it finds a negative one.
    void TakeAll() {
        for (;;) {
            std::unique_lock lock(mutex);
            cond.wait(lock, [&] { return !items.empty(); });
            long v = items.front();
            items.pop_front();
            if (v < 0)
                return;
            ++taken;
        }
    }
};
LockedQueue lockedQueue;

LRESULT CALLBACK ServerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kEcho:
        return static_cast<LRESULT>(wParam + 1);
    case kCount:
        ++received;
        return 0;
    case kLast:
        SetEvent(postsDone);
        return 0;
    case kTakeLocked:
        lockedQueue.TakeAll();
        SetEvent(postsDone);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double PingPongSeconds() {
    std::mutex mutex;
    std::condition_variable cond;
    long request = -1, reply = -1;
    bool stop = false;
    std::thread server([&] {
        std::unique_lock lock(mutex);
        for (;;) {
            cond.wait(lock, [&] { return request >= 0 || stop; });
            if (stop)
                return;
            reply = request + 1;
            request = -1;
            cond.notify_all();
        }
    });
    auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < kRoundTrips; ++i) {
        std::unique_lock lock(mutex);
        request = i;
        cond.notify_all();
        cond.wait(lock, [&] { return reply == i + 1; });
    }
    double elapsed = Seconds(start);
    {
        std::lock_guard lock(mutex);
        stop = true;
        cond.notify_all();
    }
    server.join();
    return elapsed;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// kPosts posts from this thread to the server's, until the server has taken the last.
double PostSeconds(HWND server) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kPosts; ++i)
        PostMessageW(server, kCount, 0, 0);
    PostMessageW(server, kLast, 0, 0);
    WaitForSingleObject(postsDone, INFINITE);
    return Seconds(start);
}

// As many items through the locked queue from this thread to a new one.
double LockedQueueToNewThreadSeconds() {
    LockedQueue queue;
    auto start = std::chrono::steady_clock::now();
    std::thread consumer([&] { queue.TakeAll(); });
    for (long i = 0; i < kPosts; ++i)
        queue.Push(i);
    queue.Push(-1);
    consumer.join();
    return Seconds(start);
}

// The same to the server's thread, which takes them in a window procedure.
double LockedQueueSeconds(HWND server) {
    PostMessageW(server, kTakeLocked, 0, 0);
    auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < kPosts; ++i)
        lockedQueue.Push(i);
    lockedQueue.Push(-1);
    WaitForSingleObject(postsDone, INFINITE);
    return Seconds(start);
}

} // namespace

int main() {
    WNDCLASSW c{};
    c.lpfnWndProc = ServerProc;
    c.lpszClassName = u"BenchServer";
    RegisterClassW(&c);
    postsDone = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HWND server = nullptr;
    HANDLE thread = nullptr;
    hh::StartDeviceThread(
        nullptr,
        [&] {
            server = CreateWindowExW(0, u"BenchServer", u"", 0, 0, 0, 1, 1, nullptr, nullptr,
                                     nullptr, nullptr);
            SetEvent(ready);
            MSG msg;
            while (GetMessageW(&msg, nullptr, 0, 0))
                DispatchMessageW(&msg);
            return DWORD{0};
        },
        &thread);
    WaitForSingleObject(ready, INFINITE);

    for (int i = 0; i < 1000; ++i) // warm up
        SendMessageW(server, kEcho, static_cast<WPARAM>(i), 0);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRoundTrips; ++i)
        if (SendMessageW(server, kEcho, static_cast<WPARAM>(i), 0) != i + 1)
            return 1;
    double send = Seconds(start);
    double pingPong = PingPongSeconds();

    std::vector<double> posts, queues, newThreadQueues, ratios, newThreadRatios;
    for (int round = 0; round < kRounds; ++round) {
        posts.push_back(PostSeconds(server));
        queues.push_back(LockedQueueSeconds(server));
        newThreadQueues.push_back(LockedQueueToNewThreadSeconds());
        ratios.push_back(posts.back() / queues.back());
        newThreadRatios.push_back(posts.back() / newThreadQueues.back());
    }
    double post = Median(posts);
    double queue = Median(queues);
    double newThreadQueue = Median(newThreadQueues);

    std::printf("SendMessageW round trip: %.2f us; condition-variable ping-pong: %.2f us; "
                "ratio %.2f\n",
                send * 1e6 / kRoundTrips, pingPong * 1e6 / kRoundTrips, send / pingPong);
    std::printf("PostMessageW: %.0f messages/s; locked queue: %.0f items/s (medians of %d "
                "rounds); time ratio %.2f (rounds %.2f to %.2f)\n",
                kPosts / post, kPosts / queue, kRounds, Median(ratios),
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
    std::printf("locked queue to a new thread: %.0f items/s; time ratio %.2f (rounds %.2f to "
                "%.2f)\n",
                kPosts / newThreadQueue, Median(newThreadRatios),
                *std::min_element(newThreadRatios.begin(), newThreadRatios.end()),
                *std::max_element(newThreadRatios.begin(), newThreadRatios.end()));
    std::printf("received %ld of %d posts, %ld of %d locked queue items\n", received,
                kPosts * kRounds, lockedQueue.taken, kPosts * kRounds);

    PostThreadMessageW(GetWindowThreadProcessId(server, nullptr), WM_QUIT, 0, 0);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    hh::JoinAllThreads(5000);
    return 0;
}
