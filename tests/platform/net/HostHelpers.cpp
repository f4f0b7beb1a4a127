#include "tests/platform/net/HostHelpers.h"

#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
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

} // namespace nettest
