// Timing of the benchmarks that print rates beside a baseline of the same run.
#pragma once

#include <chrono>
#include <functional>

namespace bench {

// Seconds per call of f, over enough calls to last about a quarter of a second.
inline double SecondsPerCall(const std::function<void()>& f) {
    using Clock = std::chrono::steady_clock;
    f();
    int calls = 1;
    for (;;) {
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i)
            f();
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (elapsed > 0.25)
            return elapsed / calls;
        calls *= 2;
    }
}

// Seconds that one run of work takes.
inline double SecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace bench
