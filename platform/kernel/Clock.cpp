#include "platform/kernel/Clock.h"
#include "platform/kernel/Kernel.h"

#include <atomic>
#include <chrono>
#include <mutex>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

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
    // Bumped by every reset, so that the threads' remembered ticks of the clock before it
    // are not used after it.
    std::atomic<std::uint64_t> generation{0};
    std::int64_t startUnixMs = 0;
    bool startFromHost = true;
    int biasMinutes = 0;
    std::function<void()> listener;
};

ClockState& State() {
    static ClockState state;
    return state;
}

// Every posted message is stamped with the tick count, and reading the host's clock costs as
// much as the rest of posting. A thread remembers the tick it last read and until when, on
// the processor's cycle counter, that tick still holds: up to the next millisecond, converted
// with a cycle rate a little below the measured one, so that the tick it gives is the one the
// host's clock would give. Without a counter that runs at one rate in every power state,
// every read goes to the host's clock.
#if defined(__x86_64__) || defined(__i386__)
bool HasSteadyCycleCounter() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(0x80000000u, &a, &b, &c, &d) || a < 0x80000007u)
        return false;
    __get_cpuid(0x80000007u, &a, &b, &c, &d);
    return (d & (1u << 8)) != 0; // the invariant counter
}

std::uint64_t Cycles() {
    return __rdtsc();
}
#else
bool HasSteadyCycleCounter() {
    return false;
}

std::uint64_t Cycles() {
    return 0;
}
#endif

std::int64_t SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The cycle counter's rate, measured against the host's clock from the program's start on.
// Each sample errs towards fewer cycles per nanosecond: the first reads the host's clock
// before the counter, the later ones after it.
class CycleRate {
public:
    // Cycles per nanosecond, less a margin; 0 until measured.
    double Lower() const { return m_lower.load(std::memory_order_relaxed); }
    void Sample(std::uint64_t cycles, std::int64_t steadyNs) {
        if (!m_usable || Lower() > 0 || steadyNs - m_firstNs < kMeasureNs ||
            cycles <= m_firstCycles)
            return;
        const double rate =
            static_cast<double>(cycles - m_firstCycles) / static_cast<double>(steadyNs - m_firstNs);
        m_lower.store(rate * 0.95, std::memory_order_relaxed);
    }

private:
    static constexpr std::int64_t kMeasureNs = 2'000'000;
    const bool m_usable = HasSteadyCycleCounter();
    const std::int64_t m_firstNs = SteadyNs();
    const std::uint64_t m_firstCycles = Cycles();
    std::atomic<double> m_lower{0};
};

CycleRate& TheCycleRate() {
    static CycleRate rate;
    return rate;
}

// Takes the first sample as the program starts, so that the rate is known by the time the
// first messages are posted.
[[maybe_unused]] const CycleRate& startRate = TheCycleRate();

struct RememberedTick {
    std::uint64_t generation = UINT64_MAX;
    std::uint64_t tick = 0;
    std::uint64_t since = 0; // the cycle count when it was read
    std::uint64_t span = 0;  // cycles before the next millisecond may have begun
};

std::uint64_t CachedRealTick(ClockState& s) {
    thread_local RememberedTick remembered;
    const std::uint64_t cycles = Cycles();
    const std::uint64_t generation = s.generation.load(std::memory_order_acquire);
    // A counter that went back (another processor's) reads as far past the span.
    if (remembered.generation == generation && cycles - remembered.since < remembered.span)
        return remembered.tick;
    // The cycle count was read before the host's clock: the window starts early, never late.
    const std::int64_t steadyNs = SteadyNs();
    const std::int64_t elapsedNs =
        steadyNs - std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::steady_clock::duration(s.boot.load(std::memory_order_acquire)))
                       .count();
    const auto tick = static_cast<std::uint64_t>(elapsedNs / 1'000'000);
    auto& rate = TheCycleRate();
    rate.Sample(cycles, steadyNs);
    const double lower = rate.Lower();
    const auto untilNextNs =
        static_cast<double>(static_cast<std::int64_t>(tick + 1) * 1'000'000 - elapsedNs);
    remembered = {generation, tick, cycles, static_cast<std::uint64_t>(untilNextNs * lower)};
    return tick;
}

std::uint64_t TickLocked(ClockState& s) {
    if (s.mode.load(std::memory_order_acquire) == ClockMode::Manual)
        return s.manualTick.load(std::memory_order_acquire);
    return CachedRealTick(s);
}

} // namespace

void DeviceClock::Reset(ClockMode mode, std::int64_t startUnixMs, int biasMinutes) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.manualTick = 0;
    s.boot = std::chrono::steady_clock::now().time_since_epoch().count();
    s.generation.fetch_add(1);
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
    s.generation.fetch_add(1);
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
