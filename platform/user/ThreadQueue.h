// A device thread's message queue: messages sent to it by other threads, posted messages,
// its timers and the windows waiting for paint. Internal to platform/user.
#pragma once

#include "platform/kernel/Runtime.h"
#include "platform/user/User.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace hh {

struct SentMessage {
    HWND window = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // When set, runs on the target thread instead of a window procedure (destroying or
    // moving another thread's window is done on that thread).
    std::function<LRESULT()> call;
    std::shared_ptr<ThreadQueue> sender; // null for a notify message nobody waits for
    LRESULT result = 0;                  // guarded by sender->mutex
    bool done = false;                   // guarded by sender->mutex
};

struct PostedMessage {
    MSG msg{};
    int keyChar = -1;      // an injected key's character for TranslateMessage (-1: none given)
    bool activate = false; // a stylus down activates its top-level window when taken
};

struct Timer {
    HWND window = nullptr;
    UINT_PTR id = 0;
    UINT interval = 1;
    std::uint64_t nextDue = 0; // device tick of the next period's end
    TIMERPROC proc = nullptr;
};

enum class WaitState { Running, Messages, Reply };

// A lock held for a few instructions at a time (a message put in or a list swapped): a thread
// that finds it taken waits on the processor instead of going to sleep and being woken.
class SpinLock {
public:
    void lock() {
        for (;;) {
            if (!m_taken.exchange(true, std::memory_order_acquire))
                return;
            for (int spins = 0; m_taken.load(std::memory_order_relaxed); ++spins)
                if (spins > 1000)
                    std::this_thread::yield();
        }
    }
    void unlock() { m_taken.store(false, std::memory_order_release); }

private:
    std::atomic<bool> m_taken{false};
};

// The owner and the threads posting to it work on the queue at the same time: what each side
// touches on every message lives on cache lines of its own, so that neither pays for the
// other's writes.
inline constexpr std::size_t kCacheLine = 64;

class ThreadQueue {
public:
    DWORD threadId = 0;
    std::shared_ptr<Process> process;

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<SentMessage>> sent;
    // Messages posted and not yet taken into the batch. Guarded by postLock alone, so that a
    // poster never waits for the owner's longer work under mutex; a thread holding both takes
    // mutex first. The owner swaps the list with its emptied batch, so that both keep their
    // memory and posting allocates nothing once the lists have grown.
    SpinLock postLock;
    std::vector<PostedMessage> posted;
    std::uint64_t postCount = 0;  // messages ever posted; guarded by postLock
    std::uint64_t postsTaken = 0; // postCount when the owner last looked; guarded by postLock
    // Mirrors waitState != Running (set under mutex): a poster that finds the owner waiting, or
    // about to, wakes it; one that finds it running leaves the message for its next look.
    std::atomic<bool> waiting{false};
    std::vector<Timer> timers;
    std::vector<HWND> paintPending; // windows whose needsPaint was set; checked when taken
    bool quitPosted = false;
    int quitCode = 0;
    bool closed = false; // set under mutex and postLock
    // Bumped on every change a waiting thread must look at; the waiter remembers the value it
    // last scanned, so that idle detection knows whether it has seen everything.
    alignas(kCacheLine) std::atomic<std::uint64_t> sequence{0}; // changed under mutex, also
                                                                // read without it
    // Counts sent messages queued, so that the owner can tell without the lock that none
    // arrived while it works through a batch of posted messages.
    alignas(kCacheLine) std::atomic<std::uint64_t> sentArrivals{0}; // changed under mutex, also
                                                                    // read without it
    // The sequence the owner last looked at; set under mutex, also read without it.
    alignas(kCacheLine) std::atomic<std::uint64_t> scannedSequence{0};
    WaitState waitState = WaitState::Running;
    bool wakeSent = false; // the waiter was woken and has not waited again yet
    std::shared_ptr<SentMessage> awaitedReply;
    // While the owner waits in MsgWaitForMultipleObjects: the device tick its wait ends at and
    // the kernel objects it waits for, so that idle detection sees a wait that is over.
    std::uint64_t waitDeadline = UINT64_MAX;
    const std::vector<std::shared_ptr<KernelObject>>* waitObjects = nullptr;
    // The window table's count of top-level changes when the owner's last
    // MsgWaitForMultipleObjects returned (none yet: the maximum). A window that came between
    // that return and the next wait, while the owner looked for it, ends the next wait at
    // once. Owner only.
    std::uint64_t topLevelsSeen = UINT64_MAX;

    // Posted messages the owner took off `posted` in one go, from batchNext on; they stay
    // logically in front of `posted`. Touched only by the owning thread, and read by others
    // under mutex only while the owner waits.
    alignas(kCacheLine) std::vector<PostedMessage> batch;
    std::size_t batchNext = 0;
    std::uint64_t batchSentArrivals = 0; // sentArrivals when the owner last saw `sent` empty
    bool BatchEmpty() const { return batchNext == batch.size(); }

    // Touched only by the owning thread.
    std::vector<std::shared_ptr<SentMessage>> handling;
    MSG lastMessage{};
    int lastKeyChar = -1; // keyChar of the last message taken

    // Caller holds mutex.
    void Bump();
    // Queues a message sent by another thread. Caller holds mutex.
    void PushSent(std::shared_ptr<SentMessage> message);
    // Before sleeping, a thread that talks to another usually hears back within microseconds:
    // it watches the sequence for a short while without the lock, which saves both the sleep
    // and the other thread's wake-up call. Returns true when something changed.
    bool SpinForChange(std::uint64_t seen) const;
    // Whether messages were posted since the owner last looked. Takes postLock.
    bool NewPosts();
    // Sets waitState, and waiting beside it. Caller holds mutex.
    void SetWaitState(WaitState state) {
        waitState = state;
        waiting.store(state != WaitState::Running, std::memory_order_relaxed);
    }
};

// The calling thread's queue, created on first use.
ThreadQueue& CurrentQueue();
std::shared_ptr<ThreadQueue> CurrentQueuePtr();
std::shared_ptr<ThreadQueue> QueueOfThread(DWORD threadId);
std::vector<std::shared_ptr<ThreadQueue>> AllQueues();

// Puts a message in a queue; false when the queue's thread has ended.
bool Post(ThreadQueue& queue, const PostedMessage& message);
// Queues a sent message and waits for its result, handling messages sent to the calling
// thread meanwhile. False on timeout or when the target thread has ended (result 0).
bool SendAndWait(const std::shared_ptr<ThreadQueue>& target, std::shared_ptr<SentMessage> message,
                 LRESULT* result, DWORD timeoutMs);
inline constexpr DWORD INFINITE_WAIT = 0xFFFFFFFF;
// Runs fn on the queue's thread (directly when that is the caller) and returns its result.
bool RunOnThread(const std::shared_ptr<ThreadQueue>& target, std::function<LRESULT()> fn,
                 LRESULT* result, DWORD timeoutMs = INFINITE_WAIT);
// Sleeps until the queue changes after its last scan, a timer is due, the device tick
// `deadline` is reached or the process ends (ProcessEnded); with `poll`, for a moment at most.
void WaitForMore(ThreadQueue& queue, std::uint64_t deadline = UINT64_MAX, bool poll = false);
// Handles one message sent to the calling thread by another; false when none is waiting.
bool HandleOneSent(ThreadQueue& queue);
// Gives a sent message its result and wakes its sender (once; later results are ignored).
void CompleteSent(SentMessage& message, LRESULT result);

// True while the calling thread tears its windows down at its end: waits then neither throw
// ProcessEnded nor wait for a thread that is gone.
bool InTeardown();

// The queue's timers (Timers.cpp). Caller holds queue.mutex.
bool TakeDueTimer(ThreadQueue& queue, std::uint64_t now, const std::function<bool(HWND)>& matches,
                  bool remove, MSG* out);
bool HasDueTimer(const ThreadQueue& queue, std::uint64_t now);
std::uint64_t NextTimerDue(const ThreadQueue& queue); // UINT64_MAX when none
void RemoveWindowTimers(ThreadQueue& queue, HWND window);

// Counts every queue change, so that idle detection can tell a quiet moment from a scan that
// raced with a message.
std::atomic<std::uint64_t>& QueueActivity();

// Wakes every queue (the clock moved, a process ended).
void WakeAllQueues();
// A top-level window came or went: wakes the threads that wait for one (MessageWait.cpp).
void TellTopLevelChanged();
// Closes the calling thread's queue at its end: pending senders get 0.
void CloseCurrentQueue();

} // namespace hh
