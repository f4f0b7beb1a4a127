// The host's view of a test's threads, so that a test can wait until another thread blocks in a
// waiting call instead of guessing with a sleep.
#pragma once

#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace hosttest {

// The calling thread's id on the host, for WaitUntilBlocked.
inline int HostThreadId() {
    return static_cast<int>(syscall(SYS_gettid));
}

// Waits until the host thread sleeps in the kernel (a blocking call that waits); false after
// timeoutMs.
inline bool WaitUntilBlocked(int hostThreadId, int timeoutMs = 5000) {
    const std::string path = "/proc/self/task/" + std::to_string(hostThreadId) + "/stat";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream stat(path);
        const std::string text((std::istreambuf_iterator<char>(stat)),
                               std::istreambuf_iterator<char>());
        // The state follows the command name in parentheses.
        const size_t close = text.rfind(')');
        if (close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'S')
            return true;
        std::this_thread::yield();
    }
    return false;
}

} // namespace hosttest
