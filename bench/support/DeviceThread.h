// Running a benchmark's work on a thread of the device, as the programs it measures run.
#pragma once

#include "platform/kernel/Runtime.h"
#include "platform/platform.h"

namespace bench {

// Runs work on a new device thread, waits for it to end and returns what it returned.
template <typename Work> auto OnDeviceThread(Work work) {
    decltype(work()) result{};
    HANDLE thread = nullptr;
    hh::StartDeviceThread(
        nullptr,
        [&] {
            result = work();
            return DWORD{0};
        },
        &thread);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return result;
}

} // namespace bench
