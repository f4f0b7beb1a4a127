// The simulated device's run-time records: threads, processes and kernel objects.
// This is the platform's inside; programs use the platform calls in Kernel.h instead.
#pragma once

#include "platform/kernel/Types.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace hh {

class Process;
class ThreadQueue; // the user layer's per-thread message queue
class Module;

// Thrown inside a thread whose process has ended, from the first blocking platform call it
// makes, so that the thread unwinds and ends as it would when the handheld killed its process.
struct ProcessEnded {};

// One kernel object behind a HANDLE.
class KernelObject {
public:
    virtual ~KernelObject() = default;
    // Waitable objects answer whether a wait on them is satisfied now; the caller holds the
    // kernel's wait lock. Auto-reset objects reset in Consume.
    virtual bool Waitable() const { return false; }
    virtual bool IsSignalled() const { return false; }
    virtual void Consume() {}
};

// The one lock and condition under which every waitable object changes state.
std::mutex& WaitLock();
void NotifyWaiters(); // caller holds WaitLock

HANDLE InsertHandle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> LookupHandle(HANDLE handle);
template <typename T> std::shared_ptr<T> LookupHandleAs(HANDLE handle) {
    return std::dynamic_pointer_cast<T>(LookupHandle(handle));
}
bool CloseKernelHandle(HANDLE handle);
size_t LiveHandleCount();

class ThreadRecord {
public:
    DWORD id = 0;
    std::shared_ptr<Process> process;
    DWORD lastError = 0;
    int priority = 3; // THREAD_PRIORITY_NORMAL on the handheld
    int lastSocketError = 0;
    std::shared_ptr<ThreadQueue> queue; // created by the user layer on first use
    std::shared_ptr<void> frameworkThreadState;
};

// The calling thread's record; a host thread that never went through CreateThread (a test's
// main thread) gets one on first use, belonging to the device's system process.
ThreadRecord& CurrentThread();
std::shared_ptr<Process> CurrentProcess();

// Runs when a thread of the device ends (after its function returned or unwound), on that
// thread. The user layer destroys the thread's windows and queue here.
void AddThreadExitHook(std::function<void(ThreadRecord&)> hook);
void RunThreadExitHooks(ThreadRecord& thread);

// Throws ProcessEnded when the calling thread's process has ended.
void CheckProcessAlive();

// Ends a process: its threads unwind at their next blocking call. Every waiter is woken,
// through the kernel's wait condition and the hooks (the user layer wakes its queues).
void MarkProcessEnded(Process& process, DWORD exitCode);
void AddProcessEndHook(std::function<void(Process&)> hook);

class Process : public std::enable_shared_from_this<Process> {
public:
    DWORD id = 0;
    std::u16string imagePath;   // device path of the program file
    std::u16string commandLine; // the arguments, without the program's path
    std::shared_ptr<Module> module;
    std::atomic<bool> ended{false};
    DWORD exitCode = 259; // STILL_ACTIVE
    DWORD primaryThreadId = 0;
    // The framework's per-process state (application object, main window, resources).
    std::shared_ptr<void> frameworkState;
    std::mutex frameworkMutex;
    // A program of the desktop side: its image and current folder are paths of the desktop's
    // drive ("C:\\..."), its registry is the desktop's. Both are set before it starts.
    bool desktop = false;
    std::u16string currentFolder;
};

std::shared_ptr<Process> SystemProcess();
std::shared_ptr<Process> FindProcess(DWORD id);
std::vector<std::shared_ptr<Process>> AllProcesses();

// Starts fn on a new device thread belonging to process; the thread's kernel object is returned
// through handle when asked. The primary thread of a process ends the process when it returns.
// Returns the new thread's id, 0 on failure.
DWORD StartDeviceThread(std::shared_ptr<Process> process, std::function<DWORD()> fn, HANDLE* handle,
                        bool primary = false);

// Waits for every device thread to end (up to timeoutMs) and joins them. Returns false when
// some thread is still running at the end.
bool JoinAllThreads(DWORD timeoutMs);
// The same for the threads of every process but `keep`.
bool JoinAllThreadsExcept(const std::shared_ptr<Process>& keep, DWORD timeoutMs);
size_t RunningThreadCount();

} // namespace hh
