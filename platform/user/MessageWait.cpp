// Waiting for kernel objects, messages and top-level windows at once, with a time limit on the
// device clock. A program that waits for another program's window to appear or go uses it
// instead of polling, so that the device can tell it has nothing to do.
#include "platform/kernel/Clock.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/Runtime.h"
#include "platform/user/ThreadQueue.h"
#include "platform/user/WindowRecord.h"

namespace hh {
namespace {

// How many threads wait in MsgWaitForMultipleObjects; windows coming and going wake the queues
// only while there is one.
std::atomic<int> theTopLevelWaiters{0};

// Marks the calling thread's queue as waiting until a tick and for objects, for idle detection;
// undone also when the wait unwinds.
class WaitRecord {
public:
    WaitRecord(ThreadQueue& queue, std::uint64_t deadline,
               const std::vector<std::shared_ptr<KernelObject>>& objects)
        : m_queue(queue) {
        ++theTopLevelWaiters;
        std::lock_guard lock(m_queue.mutex);
        m_queue.waitDeadline = deadline;
        m_queue.waitObjects = objects.empty() ? nullptr : &objects;
    }
    ~WaitRecord() {
        {
            std::lock_guard lock(m_queue.mutex);
            m_queue.waitDeadline = UINT64_MAX;
            m_queue.waitObjects = nullptr;
        }
        --theTopLevelWaiters;
    }
    WaitRecord(const WaitRecord&) = delete;
    WaitRecord& operator=(const WaitRecord&) = delete;

private:
    ThreadQueue& m_queue;
};

} // namespace

void TellTopLevelChanged() {
    if (theTopLevelWaiters.load() > 0)
        WakeAllQueues();
}

} // namespace hh

using namespace hh;

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                                DWORD milliseconds, DWORD wakeMask) {
    if (count > MAXIMUM_WAIT_OBJECTS || (count > 0 && !handles)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::vector<std::shared_ptr<KernelObject>> objects;
    for (DWORD i = 0; i < count; ++i) {
        auto object = LookupHandle(handles[i]);
        if (!object || !object->Waitable()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        objects.push_back(std::move(object));
    }
    auto& queue = CurrentQueue();
    auto& table = TheWindowTable();
    std::uint64_t deadline =
        milliseconds == INFINITE ? UINT64_MAX : DeviceClock::TickMs() + milliseconds;
    // Counted before the first look, so that a window that comes meanwhile is not missed; for
    // a thread that waited before, counted from that wait's return, so that a window that came
    // while it looked between two waits is not missed either.
    WaitRecord record(queue, deadline, objects);
    std::uint64_t topLevels = queue.topLevelsSeen != UINT64_MAX
                                  ? queue.topLevelsSeen
                                  : table.topLevelChanges.load(std::memory_order_acquire);
    struct SeenOnReturn {
        ThreadQueue& queue;
        WindowTable& table;
        ~SeenOnReturn() {
            queue.topLevelsSeen = table.topLevelChanges.load(std::memory_order_acquire);
        }
    } seen{queue, table};
    for (;;) {
        if (count > 0) {
            DWORD signalled = WaitForMultipleObjects(count, handles, waitAll, 0);
            if (signalled != WAIT_TIMEOUT)
                return signalled;
        }
        // The look also answers messages sent to this thread, and tells the queue what has
        // been seen, whether or not messages end the wait.
        MSG msg;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) && wakeMask != 0)
            return WAIT_OBJECT_0 + count;
        if (table.topLevelChanges.load(std::memory_order_acquire) != topLevels)
            return WAIT_OBJECT_0 + count;
        if (DeviceClock::TickMs() >= deadline)
            return WAIT_TIMEOUT;
        WaitForMore(queue, deadline, count > 0);
    }
}
