// The device clock: real time, or in tests a clock that moves only when advanced, so that
// timers fire deterministically.
#pragma once

#include "platform/kernel/Types.h"

#include <cstdint>
#include <functional>

namespace hh {

enum class ClockMode { Real, Manual };

class DeviceClock {
public:
    // Restarts the clock: tick count 0, wall time startUnixMs (milliseconds since 1970 UTC),
    // local time = UTC - biasMinutes.
    static void Reset(ClockMode mode, std::int64_t startUnixMs, int biasMinutes);
    // The clock as a process starts with it: real, the host's wall time, local time = UTC.
    static void ResetToHost();
    static ClockMode Mode();
    static std::uint64_t TickMs(); // milliseconds since boot
    static std::int64_t UnixMs();  // wall time, UTC
    static int BiasMinutes();
    static void SetBiasMinutes(int bias);
    // Moves a manual clock forward and tells the listeners (the timers) about it.
    static void Advance(std::uint64_t ms);
    static void SetUnixMs(std::int64_t unixMs);
    // One listener: the window manager's timers. Called after every Advance.
    static void SetAdvanceListener(std::function<void()> listener);
};

// 100-nanosecond intervals since 1601, the file-time scale.
std::int64_t UnixMsToFileTime(std::int64_t unixMs);
std::int64_t FileTimeToUnixMs(std::int64_t fileTime);

} // namespace hh
