#include "tests/platform/net/HostHelpers.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace nettest {

bool RaiseDescriptorLimit(int wanted) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return false;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur >= static_cast<rlim_t>(wanted))
        return true;
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < static_cast<rlim_t>(wanted))
        return false;
    limit.rlim_cur = static_cast<rlim_t>(wanted);
    return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

std::vector<int> FillDescriptorsBelow(int above) {
    std::vector<int> fds;
    for (;;) {
        int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            break;
        fds.push_back(fd);
        if (fd >= above)
            break;
    }
    return fds;
}

void CloseDescriptors(const std::vector<int>& fds) {
    for (int fd : fds)
        close(fd);
}

void RestoreDefaultSigpipe() {
    std::signal(SIGPIPE, SIG_DFL);
}

int HostThreadId() {
    return static_cast<int>(syscall(SYS_gettid));
}

bool WaitUntilBlocked(int hostThreadId, int timeoutMs) {
    const std::string path = "/proc/self/task/" + std::to_string(hostThreadId) + "/stat";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream stat(path);
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The state follows the command name in parentheses.
        const size_t close = text.rfind(')');
        if (close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'S')
            return true;
        std::this_thread::yield();
    }
    return false;
}

} // namespace nettest
