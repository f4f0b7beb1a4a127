#include "platform/kernel/Clock.h"
#include "platform/kernel/Kernel.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace hh {
namespace {

// The tick count is read on every posted message, so its fields are atomics that TickMs reads
// without the lock; writers still take the lock so that a reset is seen whole by the others.
struct ClockState {
    std::mutex mutex;
    std::atomic<ClockMode> mode{ClockMode::Real};
    std::atomic<std::chrono::steady_clock::rep> boot{
        std::chrono::steady_clock::now().time_since_epoch().count()};
    std::atomic<std::uint64_t> manualTick{0};
    std::int64_t startUnixMs = 0;
    bool startFromHost = true;
    int biasMinutes = 0;
    std::function<void()> listener;
};

ClockState& State() {
    static ClockState state;
    return state;
}

std::uint64_t TickLocked(ClockState& s) {
    if (s.mode.load(std::memory_order_acquire) == ClockMode::Manual)
        return s.manualTick.load(std::memory_order_acquire);
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    auto elapsed =
        std::chrono::steady_clock::duration(now.count() - s.boot.load(std::memory_order_acquire));
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

} // namespace

void DeviceClock::Reset(ClockMode mode, std::int64_t startUnixMs, int biasMinutes) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.manualTick = 0;
    s.boot = std::chrono::steady_clock::now().time_since_epoch().count();
    s.mode = mode;
    s.startUnixMs = startUnixMs;
    s.startFromHost = false;
    s.biasMinutes = biasMinutes;
}

void DeviceClock::ResetToHost() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.manualTick = 0;
    s.boot = std::chrono::steady_clock::now().time_since_epoch().count();
    s.mode = ClockMode::Real;
    s.startUnixMs = 0;
    s.startFromHost = true;
    s.biasMinutes = 0;
}

ClockMode DeviceClock::Mode() {
    return State().mode.load(std::memory_order_acquire);
}

std::uint64_t DeviceClock::TickMs() {
    return TickLocked(State());
}

std::int64_t DeviceClock::UnixMs() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.startFromHost)
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    return s.startUnixMs + static_cast<std::int64_t>(TickLocked(s));
}

int DeviceClock::BiasMinutes() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.biasMinutes;
}

void DeviceClock::SetBiasMinutes(int bias) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.biasMinutes = bias;
}

void DeviceClock::SetUnixMs(std::int64_t unixMs) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.startUnixMs = unixMs - static_cast<std::int64_t>(TickLocked(s));
    s.startFromHost = false;
}

void DeviceClock::Advance(std::uint64_t ms) {
    std::function<void()> listener;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (s.mode != ClockMode::Manual)
            return;
        s.manualTick += ms;
        listener = s.listener;
    }
    if (listener)
        listener();
}

void DeviceClock::SetAdvanceListener(std::function<void()> listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.listener = std::move(listener);
}

constexpr std::int64_t kFileTimeEpochOffsetMs = 11644473600000LL; // 1601 to 1970

std::int64_t UnixMsToFileTime(std::int64_t unixMs) {
    return (unixMs + kFileTimeEpochOffsetMs) * 10000;
}

std::int64_t FileTimeToUnixMs(std::int64_t fileTime) {
    return fileTime / 10000 - kFileTimeEpochOffsetMs;
}

} // namespace hh
