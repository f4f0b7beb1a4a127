// Per-thread message queues: posting, taking messages in the platform's order (sent, then
// posted in order, then WM_QUIT, then WM_PAINT, then WM_TIMER), waiting, dispatching, and
// telling the device when every thread has nothing left to do.
#include "platform/kernel/Clock.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Runtime.h"
#include "platform/user/PaintingInternal.h"
#include "platform/user/ThreadQueue.h"
#include "platform/user/WindowRecord.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <sched.h>

namespace hh {

std::vector<HWND> DescendantsOf(HWND parent); // WindowTable.cpp

namespace {

constexpr auto kAliveCheck = std::chrono::milliseconds(250);
constexpr auto kSpinBeforeSleep = std::chrono::microseconds(20);
constexpr auto kPollSlice = std::chrono::milliseconds(1);

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

struct QueueRegistry {
    std::mutex mutex;
    std::vector<std::weak_ptr<ThreadQueue>> queues;
};

QueueRegistry& TheQueueRegistry() {
    static QueueRegistry* registry = new QueueRegistry; // outlives threads ending at exit
    return *registry;
}

void OnThreadExit(ThreadRecord& thread) {
    if (!thread.queue)
        return;
    DestroyThreadWindows();
    CloseCurrentQueue();
    // The other threads of an ended process wake up and unwind.
    if (thread.process && thread.process->ended.load())
        WakeAllQueues();
}

const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));

MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = static_cast<DWORD>(DeviceClock::TickMs());
    msg.pt = LoadCursor(TheWindowTable());
    return msg;
}

// Puts a message at the end of the posted ones, written in place by fill under the posting
// lock, and wakes the owner if it waits. False when the queue's thread has ended.
template <typename Fill> bool PostWith(ThreadQueue& queue, const Fill& fill) {
    {
        std::lock_guard postLock(queue.postLock);
        if (queue.closed)
            return false;
        fill(queue.posted.emplace_back());
        ++queue.postCount;
        // An owner that is running finds the message at its next look, and neither it nor
        // idle detection needs a change of the sequence: only a waiting owner is woken, and
        // only once for a burst, until it has looked at the change. (The owner sets `waiting`
        // before it looks for new posts under this lock, and sleeps only when there were
        // none.)
        if (!queue.waiting.load(std::memory_order_relaxed) ||
            queue.sequence.load(std::memory_order_relaxed) !=
                queue.scannedSequence.load(std::memory_order_relaxed))
            return true;
    }
    std::lock_guard lock(queue.mutex);
    queue.Bump();
    return true;
}

// Posts a message stamped with the tick count and the stylus position of this moment, read
// before the lock is taken.
bool PostNow(ThreadQueue& queue, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto time = static_cast<DWORD>(DeviceClock::TickMs());
    const POINT pt = LoadCursor(TheWindowTable());
    return PostWith(queue, [&](PostedMessage& slot) {
        slot.msg.hwnd = window;
        slot.msg.message = message;
        slot.msg.wParam = wParam;
        slot.msg.lParam = lParam;
        slot.msg.time = time;
        slot.msg.pt = pt;
    });
}

// The hit-test code of a window's client area, as WM_MOUSEACTIVATE tells where the tap landed.
constexpr WORD kHitClient = 1;

// Hands a posted message to the caller; when it is taken, remembers it for GetMessagePos and
// TranslateMessage and lets a stylus down activate its window.
void DeliverPosted(ThreadQueue& queue, const PostedMessage& taken, bool remove, MSG* out) {
    if (remove) {
        queue.lastMessage = taken.msg;
        queue.lastKeyChar = taken.keyChar;
        // A stylus down activates the top-level window it landed in, on that window's
        // own thread, before the window sees the tap.
        if (taken.activate) {
            HWND top = nullptr;
            {
                auto& table = TheWindowTable();
                std::lock_guard lock(table.mutex);
                top = TopLevelOfLocked(table, taken.msg.hwnd);
                auto w = FindLocked(table, top);
                if (!w || (w->exStyle & WS_EX_NOACTIVATE) || table.active == top)
                    top = nullptr;
            }
            // A window that answers WM_MOUSEACTIVATE with MA_NOACTIVATE (or
            // MA_NOACTIVATEANDEAT) takes the tap without activating its top-level window.
            if (top) {
                LRESULT answer =
                    SendMessageW(taken.msg.hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                 MAKELPARAM(kHitClient, taken.msg.message));
                if (answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT)
                    ActivateTopLevel(top);
            }
        }
    }
    *out = taken.msg;
}

// What a caller asks for: messages of one window and its descendants (or thread messages
// only), within a range of message numbers.
class Filter {
public:
    Filter(HWND window, UINT min, UINT max) : m_window(window), m_min(min), m_max(max) {
        if (window && window != kThreadMessagesOnly) {
            m_windows = DescendantsOf(window);
            m_windows.push_back(window);
        }
    }
    bool None() const { return !m_window && m_min == 0 && m_max == 0; }
    bool ThreadMessagesToo() const { return !m_window || m_window == kThreadMessagesOnly; }
    bool Window(HWND h) const {
        if (!m_window)
            return true;
        if (m_window == kThreadMessagesOnly)
            return h == nullptr;
        return std::find(m_windows.begin(), m_windows.end(), h) != m_windows.end();
    }
    bool Range(UINT m) const { return (m_min == 0 && m_max == 0) || (m >= m_min && m <= m_max); }
    bool Matches(const MSG& msg) const { return Window(msg.hwnd) && Range(msg.message); }

private:
    HWND m_window;
    UINT m_min, m_max;
    std::vector<HWND> m_windows;
};

// The busy case: posted messages were taken in one go earlier, and no message was sent since,
// so the next one is the batch's first and needs no lock.
bool TakeNextOfBatch(ThreadQueue& queue, bool remove, MSG* out) {
    if (queue.BatchEmpty() ||
        queue.sentArrivals.load(std::memory_order_acquire) != queue.batchSentArrivals)
        return false;
    const PostedMessage& next = queue.batch[queue.batchNext];
    if (!remove) {
        DeliverPosted(queue, next, false, out);
        return true;
    }
    const PostedMessage taken = next;
    ++queue.batchNext;
    DeliverPosted(queue, taken, true, out);
    return true;
}

// The first matching message of list from index from; with remove, takes it off.
bool TakeFromList(std::vector<PostedMessage>& list, std::size_t& from, bool isBatch,
                  const Filter& filter, bool remove, PostedMessage& taken) {
    for (std::size_t i = from; i < list.size(); ++i) {
        if (!filter.Matches(list[i].msg))
            continue;
        taken = list[i];
        if (remove) {
            if (isBatch && i == from)
                ++from;
            else
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return true;
    }
    return false;
}

// What the last look under the queue's lock saw besides posted messages.
struct LookResult {
    bool found = false;
    bool anyPaint = false;
    bool hasTimers = false;
};

// Handles the messages sent to the thread, then looks for a posted message (the batch first,
// then what was posted since) or WM_QUIT, under the queue's lock.
LookResult TakePosted(ThreadQueue& queue, const Filter& filter, bool remove, PostedMessage& taken) {
    LookResult look;
    for (;;) {
        std::unique_lock lock(queue.mutex);
        if (!queue.sent.empty()) {
            lock.unlock();
            HandleOneSent(queue);
            continue;
        }
        queue.batchSentArrivals = queue.sentArrivals.load(std::memory_order_relaxed);
        queue.scannedSequence.store(queue.sequence.load(std::memory_order_relaxed),
                                    std::memory_order_relaxed);
        look.anyPaint = !queue.paintPending.empty();
        look.hasTimers = !queue.timers.empty();
        {
            std::lock_guard postLock(queue.postLock);
            // Taking everything posted so far at once spares the lock for the messages
            // after; the emptied batch goes back to the posters.
            if (remove && filter.None() && queue.BatchEmpty()) {
                queue.batch.clear();
                queue.batchNext = 0;
                queue.batch.swap(queue.posted);
            }
            queue.postsTaken = queue.postCount;
            std::size_t postedFrom = 0;
            look.found = TakeFromList(queue.batch, queue.batchNext, true, filter, remove, taken) ||
                         TakeFromList(queue.posted, postedFrom, false, filter, remove, taken);
        }
        if (!look.found && queue.quitPosted && filter.ThreadMessagesToo() &&
            filter.Range(WM_QUIT)) {
            taken.msg = MSG{};
            taken.msg.message = WM_QUIT;
            taken.msg.wParam = static_cast<WPARAM>(queue.quitCode);
            taken.keyChar = -1;
            taken.activate = false;
            if (remove)
                queue.quitPosted = false;
            look.found = true;
        }
        return look;
    }
}

// A WM_PAINT for the first visible window of the thread that needs painting; windows that
// no longer need it leave the list.
bool TakePaint(ThreadQueue& queue, const Filter& filter, bool remove, MSG* out) {
    std::vector<HWND> candidates;
    {
        std::lock_guard lock(queue.mutex);
        candidates = queue.paintPending;
    }
    std::vector<HWND> stale;
    HWND paint = nullptr;
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        for (HWND h : candidates) {
            auto w = FindLocked(table, h);
            if (!w || !w->needsPaint) {
                stale.push_back(h);
                continue;
            }
            if (!paint && filter.Window(h) && IsVisibleLocked(table, *w))
                paint = h;
        }
    }
    if (!stale.empty()) {
        std::lock_guard lock(queue.mutex);
        std::erase_if(queue.paintPending, [&](HWND h) {
            return std::find(stale.begin(), stale.end(), h) != stale.end();
        });
    }
    if (!paint)
        return false;
    *out = MakeMessage(paint, WM_PAINT, 0, 0);
    if (remove)
        queue.lastMessage = *out;
    return true;
}

// A WM_TIMER of a timer that is due. The clock is read only by threads that have timers.
bool TakeTimer(ThreadQueue& queue, const Filter& filter, bool remove, MSG* out) {
    std::uint64_t now = DeviceClock::TickMs();
    MSG timer{};
    bool due = false;
    {
        std::lock_guard lock(queue.mutex);
        due = TakeDueTimer(
            queue, now, [&](HWND h) { return filter.Window(h); }, remove, &timer);
    }
    if (!due)
        return false;
    timer.pt = LoadCursor(TheWindowTable());
    *out = timer;
    if (remove)
        queue.lastMessage = timer;
    return true;
}

// Looks for the next message in the platform's order: sent messages (handled on the way),
// posted ones, WM_QUIT, WM_PAINT, WM_TIMER. With remove, takes it off the queue (a WM_PAINT
// stays until the window is validated).
bool TakeMessage(ThreadQueue& queue, MSG* out, HWND filterWindow, UINT filterMin, UINT filterMax,
                 bool remove) {
    const bool unfiltered = !filterWindow && filterMin == 0 && filterMax == 0;
    if (unfiltered && TakeNextOfBatch(queue, remove, out))
        return true;
    const Filter filter(filterWindow, filterMin, filterMax);
    PostedMessage taken;
    const LookResult look = TakePosted(queue, filter, remove, taken);
    if (look.found) {
        DeliverPosted(queue, taken, remove, out);
        return true;
    }
    if (look.anyPaint && filter.Range(WM_PAINT) && TakePaint(queue, filter, remove, out))
        return true;
    return look.hasTimers && filter.Range(WM_TIMER) && TakeTimer(queue, filter, remove, out);
}

void CheckAlive() {
    if (!InTeardown())
        CheckProcessAlive();
}

bool AnySignalled(const std::vector<std::shared_ptr<KernelObject>>& objects) {
    std::lock_guard lock(WaitLock());
    return std::any_of(objects.begin(), objects.end(),
                       [](const auto& object) { return object->IsSignalled(); });
}

} // namespace

// Sleeps until something the last scan did not see arrives: a message, a due timer, the end
// of the process, the device tick `deadline`; with `poll`, for a moment at most, since kernel
// objects that a caller also waits for do not wake a queue.
void WaitForMore(ThreadQueue& queue, std::uint64_t deadline, bool poll) {
    if (queue.SpinForChange(queue.scannedSequence) || queue.NewPosts())
        return;
    std::unique_lock lock(queue.mutex);
    bool teardown = InTeardown();
    // A sent message may have arrived between handling the sent ones and the scan that
    // recorded the sequence; it must not wait for the next change.
    while (queue.sequence == queue.scannedSequence && queue.sent.empty() && !queue.closed) {
        if (!teardown && queue.process && queue.process->ended.load()) {
            lock.unlock();
            throw ProcessEnded{};
        }
        auto now = std::chrono::steady_clock::now();
        auto until = now + (poll ? kPollSlice : kAliveCheck);
        bool realClock = DeviceClock::Mode() == ClockMode::Real;
        if (deadline != UINT64_MAX) {
            std::uint64_t tick = DeviceClock::TickMs();
            if (tick >= deadline)
                return;
            if (realClock)
                until = std::min(until, now + std::chrono::milliseconds(deadline - tick));
        }
        if (!queue.timers.empty()) {
            std::uint64_t tick = DeviceClock::TickMs();
            if (HasDueTimer(queue, tick))
                return;
            std::uint64_t due = NextTimerDue(queue);
            if (realClock)
                until = std::min(until, now + std::chrono::milliseconds(due - tick));
        }
        queue.SetWaitState(WaitState::Messages);
        queue.wakeSent = false;
        // Posters wake a waiting owner only: one that posted before the state was set left
        // its message for this look.
        if (queue.NewPosts()) {
            queue.SetWaitState(WaitState::Running);
            return;
        }
        queue.wake.wait_until(lock, until);
        queue.SetWaitState(WaitState::Running);
        if (poll)
            return;
    }
}

bool ThreadQueue::NewPosts() {
    std::lock_guard lock(postLock);
    return postCount != postsTaken;
}

// Whether the process may run on more than one processor. On a single one, spinning would only
// keep the thread being waited for from running, so a waiting thread goes to sleep at once.
bool OtherProcessorsCanRun() {
    static const bool several = [] {
        cpu_set_t set;
        CPU_ZERO(&set);
        return sched_getaffinity(0, sizeof set, &set) != 0 || CPU_COUNT(&set) > 1;
    }();
    return several;
}

bool ThreadQueue::SpinForChange(std::uint64_t seen) const {
    if (!OtherProcessorsCanRun())
        return sequence.load(std::memory_order_acquire) != seen;
    auto until = std::chrono::steady_clock::now() + kSpinBeforeSleep;
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            if (sequence.load(std::memory_order_acquire) != seen)
                return true;
            CpuRelax();
        }
        if (std::chrono::steady_clock::now() >= until)
            return false;
    }
}

void ThreadQueue::PushSent(std::shared_ptr<SentMessage> message) {
    sent.push_back(std::move(message));
    sentArrivals.fetch_add(1, std::memory_order_release);
    Bump();
}

void ThreadQueue::Bump() {
    sequence.fetch_add(1, std::memory_order_release);
    QueueActivity().fetch_add(1);
    // Only the owning thread waits on it, and one wake-up is enough until it waits again:
    // a burst of posts costs one wake-up, not one each.
    if (waitState != WaitState::Running && !wakeSent) {
        wakeSent = true;
        wake.notify_one();
    }
}

std::atomic<std::uint64_t>& QueueActivity() {
    // On a line of its own: every post changes it.
    alignas(kCacheLine) static std::atomic<std::uint64_t> activity{0};
    return activity;
}

void EnsureUserInitialized() {
    static std::once_flag once;
    std::call_once(once, [] {
        AddThreadExitHook(OnThreadExit);
        // Threads of an ended process wake at once and unwind, rather than at their next look.
        AddProcessEndHook([](Process&) { WakeAllQueues(); });
        DeviceClock::SetAdvanceListener(WakeAllQueues);
        user::InstallPainting();
    });
}

std::shared_ptr<ThreadQueue> CurrentQueuePtr() {
    auto& thread = CurrentThread();
    if (thread.queue)
        return thread.queue;
    EnsureUserInitialized();
    auto queue = std::make_shared<ThreadQueue>();
    queue->threadId = thread.id;
    queue->process = thread.process;
    thread.queue = queue;
    auto& registry = TheQueueRegistry();
    std::lock_guard lock(registry.mutex);
    std::erase_if(registry.queues, [](const auto& q) { return q.expired(); });
    registry.queues.push_back(queue);
    return queue;
}

ThreadQueue& CurrentQueue() {
    // Every message taken asks for the queue: the thread's own reference serves without
    // touching the shared count.
    auto& thread = CurrentThread();
    if (thread.queue)
        return *thread.queue;
    return *CurrentQueuePtr();
}

std::vector<std::shared_ptr<ThreadQueue>> AllQueues() {
    std::vector<std::shared_ptr<ThreadQueue>> result;
    auto& registry = TheQueueRegistry();
    std::lock_guard lock(registry.mutex);
    for (auto& q : registry.queues)
        if (auto live = q.lock())
            result.push_back(std::move(live));
    return result;
}

std::shared_ptr<ThreadQueue> QueueOfThread(DWORD threadId) {
    for (auto& q : AllQueues())
        if (q->threadId == threadId)
            return q;
    return nullptr;
}

bool Post(ThreadQueue& queue, const PostedMessage& message) {
    return PostWith(queue, [&](PostedMessage& slot) { slot = message; });
}

void WakeAllQueues() {
    for (auto& q : AllQueues()) {
        std::lock_guard lock(q->mutex);
        q->Bump();
    }
}

void CloseCurrentQueue() {
    auto& thread = CurrentThread();
    auto queue = thread.queue;
    if (!queue)
        return;
    std::deque<std::shared_ptr<SentMessage>> pending;
    {
        std::lock_guard lock(queue->mutex);
        pending.swap(queue->sent);
        {
            std::lock_guard postLock(queue->postLock);
            queue->closed = true;
            queue->posted.clear();
        }
        queue->batch.clear();
        queue->batchNext = 0;
        queue->timers.clear();
        queue->paintPending.clear();
        queue->Bump();
    }
    // Senders still waiting on this thread get 0.
    for (auto& message : pending)
        CompleteSent(*message, 0);
    {
        auto& registry = TheQueueRegistry();
        std::lock_guard lock(registry.mutex);
        std::erase_if(registry.queues, [&](const auto& q) {
            auto live = q.lock();
            return !live || live == queue;
        });
    }
    thread.queue.reset();
}

bool IsDeviceIdle() {
    std::uint64_t before = QueueActivity().load();
    DWORD me = CurrentThread().id;
    std::uint64_t now = DeviceClock::TickMs();
    for (auto& q : AllQueues()) {
        std::vector<HWND> paints;
        {
            std::lock_guard lock(q->mutex);
            if (q->closed)
                continue;
            if (q->threadId == me) {
                // The caller is not waiting, but a thread waiting on it is not idle either.
                if (!q->sent.empty())
                    return false;
                continue;
            }
            if (q->waitState == WaitState::Running || q->sequence != q->scannedSequence ||
                q->NewPosts())
                return false;
            // The batch is the owner's, but it does not change while the owner waits.
            if (!q->sent.empty() || !q->BatchEmpty() || q->quitPosted)
                return false;
            {
                std::lock_guard postLock(q->postLock);
                if (!q->posted.empty())
                    return false;
            }
            if (q->awaitedReply && q->awaitedReply->done)
                return false;
            if (HasDueTimer(*q, now) || q->waitDeadline <= now)
                return false;
            if (q->waitObjects && AnySignalled(*q->waitObjects))
                return false;
            paints = q->paintPending;
        }
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        for (HWND h : paints) {
            auto w = FindLocked(table, h);
            if (w && w->needsPaint && IsVisibleLocked(table, *w))
                return false;
        }
    }
    return QueueActivity().load() == before;
}

bool WaitUntilDeviceIdle(DWORD timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Messages sent to the caller are answered, so that nobody waits on it forever.
        if (CurrentThread().queue) {
            while (HandleOneSent(*CurrentThread().queue)) {
            }
        }
        if (IsDeviceIdle())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

bool StepClock(std::uint64_t totalMs, std::uint64_t stepMs, DWORD idleTimeoutMs) {
    if (stepMs == 0)
        stepMs = 1;
    for (std::uint64_t done = 0; done < totalMs; done += stepMs) {
        DeviceClock::Advance(std::min(stepMs, totalMs - done));
        if (!WaitUntilDeviceIdle(idleTimeoutMs))
            return false;
    }
    return true;
}

} // namespace hh

using namespace hh;

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    auto queue = threadId == CurrentThread().id ? CurrentQueuePtr() : QueueOfThread(threadId);
    if (!queue) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    if (!PostNow(*queue, nullptr, message, wParam, lParam)) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    return TRUE;
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!window)
        return PostThreadMessageW(CurrentThread().id, message, wParam, lParam);
    if (window == HWND_BROADCAST) {
        std::vector<HWND> windows;
        EnumWindows(
            [](HWND h, LPARAM list) {
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(h);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&windows));
        for (HWND h : windows)
            PostMessageW(h, message, wParam, lParam);
        return TRUE;
    }
    // Posting is the busiest path between threads: a thread remembers the queue it last
    // posted to until some window is removed, and reaches it without the table lock.
    struct LastTarget {
        HWND window = nullptr;
        std::shared_ptr<ThreadQueue> queue;
        std::uint64_t removals = 0;
    };
    thread_local LastTarget last;
    auto& table = TheWindowTable();
    std::uint64_t removals = table.removals.load(std::memory_order_acquire);
    if (last.window != window || last.removals != removals || !last.queue) {
        std::shared_lock lock(table.mutex);
        auto* w = FindRawLocked(table, window);
        if (!w || !w->queue) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        last = {window, w->queue, removals};
    }
    if (!PostNow(*last.queue, window, message, wParam, lParam)) {
        last = {};
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return TRUE;
}

BOOL GetMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    auto& queue = CurrentQueue();
    for (;;) {
        CheckAlive();
        if (TakeMessage(queue, msg, window, filterMin, filterMax, true))
            return msg->message == WM_QUIT ? FALSE : TRUE;
        WaitForMore(queue);
    }
}

BOOL PeekMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A polling loop in a thread whose process ended unwinds here, as a blocked one would.
    CheckAlive();
    return TakeMessage(CurrentQueue(), msg, window, filterMin, filterMax,
                       (removeFlags & PM_REMOVE) != 0)
               ? TRUE
               : FALSE;
}

BOOL WaitMessage() {
    auto& queue = CurrentQueue();
    CheckAlive();
    MSG msg{};
    if (TakeMessage(queue, &msg, nullptr, 0, 0, false))
        return TRUE;
    WaitForMore(queue);
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || msg->message != WM_KEYDOWN)
        return FALSE;
    auto& queue = CurrentQueue();
    WCHAR character = 0;
    bool injected = queue.lastKeyChar >= 0 && queue.lastMessage.hwnd == msg->hwnd &&
                    queue.lastMessage.message == WM_KEYDOWN &&
                    queue.lastMessage.wParam == msg->wParam && queue.lastMessage.time == msg->time;
    if (injected) {
        character = static_cast<WCHAR>(queue.lastKeyChar);
    } else {
        UINT vk = static_cast<UINT>(msg->wParam);
        if (vk >= 'A' && vk <= 'Z')
            character = static_cast<WCHAR>(vk - 'A' + 'a');
        else if ((vk >= '0' && vk <= '9') || vk == VK_SPACE || vk == VK_RETURN || vk == VK_BACK ||
                 vk == VK_TAB || vk == VK_ESCAPE)
            character = static_cast<WCHAR>(vk);
    }
    if (!character)
        return FALSE;
    // The character comes next, before anything queued after the key went down: at the front
    // of the batch, which is in front of everything posted.
    PostedMessage posted;
    posted.msg = *msg;
    posted.msg.message = WM_CHAR;
    posted.msg.wParam = character;
    std::lock_guard lock(queue.mutex);
    if (queue.batchNext > 0)
        queue.batch[--queue.batchNext] = posted;
    else
        queue.batch.insert(queue.batch.begin(), posted);
    queue.Bump();
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(DeviceClock::TickMs()));
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    return CallCurrentProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
    auto& queue = CurrentQueue();
    std::lock_guard lock(queue.mutex);
    queue.quitPosted = true;
    queue.quitCode = exitCode;
    queue.Bump();
}

DWORD GetMessagePos() {
    const MSG& last = CurrentQueue().lastMessage;
    return static_cast<DWORD>(
        MAKELONG(static_cast<DWORD>(last.pt.x), static_cast<DWORD>(last.pt.y)));
}

LONG GetMessageTime() {
    return static_cast<LONG>(CurrentQueue().lastMessage.time);
}
