// Host-side helpers for the socket tests, kept apart from the platform's socket names.
#pragma once

#include <vector>

namespace nettest {

// Raises the soft limit of open descriptors to at least `wanted`; false when the hard limit
// does not allow it.
bool RaiseDescriptorLimit(int wanted);
// Opens descriptors on /dev/null until the next free descriptor is above `above`; returns them.
std::vector<int> FillDescriptorsBelow(int above);
void CloseDescriptors(const std::vector<int>& fds);
// Restores the default action of SIGPIPE, which ends the process.
void RestoreDefaultSigpipe();

} // namespace nettest
