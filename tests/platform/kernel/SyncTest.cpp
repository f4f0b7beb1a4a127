#include "platform/platform.h"

#include "tests/support/HostThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(Sync, AutoResetEventWakesOneWaitAndResets) {
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    SetEvent(event);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 10), WAIT_TIMEOUT);
    CloseHandle(event);
}

TEST(Sync, WaitsTimeOutAndWakeOnTheRightObject) {
    HANDLE manual = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE automatic = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE both[] = {manual, automatic};
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 20), WAIT_TIMEOUT);

    // The event is set while this thread waits for it.
    struct Setter {
        HANDLE event;
        int waiter;
    } setting{automatic, hosttest::HostThreadId()};
    HANDLE setter = CreateThread(
        nullptr, 0,
        [](LPVOID parameter) -> DWORD {
            const Setter* s = static_cast<const Setter*>(parameter);
            hosttest::WaitUntilBlocked(s->waiter);
            SetEvent(s->event);
            return 7;
        },
        &setting, 0, nullptr);
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 5000), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForSingleObject(setter, 5000), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(setter, &code));
    EXPECT_EQ(code, 7u);

    // A manual-reset event stays signalled for every waiter; wait-all needs both.
    SetEvent(manual);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_TIMEOUT);
    SetEvent(automatic);
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);

    EXPECT_EQ(WaitForSingleObject(reinterpret_cast<HANDLE>(0x12345), 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    for (HANDLE h : {manual, automatic, setter})
        EXPECT_TRUE(CloseHandle(h));
    EXPECT_FALSE(CloseHandle(manual));
}

TEST(Sync, CriticalSectionIsRecursiveAndExcludesOtherThreads) {
    static CRITICAL_SECTION section;
    static int counter = 0;
    counter = 0;
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    EnterCriticalSection(&section);
    LeaveCriticalSection(&section);
    HANDLE threads[4];
    std::atomic<int> hostIds[4] = {};
    for (auto& id : hostIds)
        threads[&id - hostIds] = CreateThread(
            nullptr, 0,
            [](LPVOID parameter) -> DWORD {
                static_cast<std::atomic<int>*>(parameter)->store(hosttest::HostThreadId());
                for (int i = 0; i < 1000; ++i) {
                    EnterCriticalSection(&section);
                    ++counter;
                    LeaveCriticalSection(&section);
                }
                return 0;
            },
            &id, 0, nullptr);
    // Every thread waits for the section that this thread holds.
    for (auto& id : hostIds) {
        while (id.load() == 0)
            std::this_thread::yield();
        EXPECT_TRUE(hosttest::WaitUntilBlocked(id.load()));
    }
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(WaitForSingleObject(threads[0], 0), WAIT_TIMEOUT);
    LeaveCriticalSection(&section);
    EXPECT_EQ(WaitForMultipleObjects(4, threads, TRUE, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(counter, 4000);
    for (auto t : threads)
        CloseHandle(t);
    DeleteCriticalSection(&section);
}
