#include "platform/kernel/Clock.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

TEST(Time, ManualClockMovesOnlyWhenAdvanced) {
    // 2003-06-24 10:00:00 UTC, device two hours east of UTC (bias -120).
    hh::DeviceClock::Reset(hh::ClockMode::Manual, 1056448800000, -120);
    EXPECT_EQ(GetTickCount(), 0u);
    hh::DeviceClock::Advance(1500);
    EXPECT_EQ(GetTickCount(), 1500u);

    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    GetSystemTime(&utc);
    GetLocalTime(&local);
    EXPECT_EQ(utc.wYear, 2003);
    EXPECT_EQ(utc.wMonth, 6);
    EXPECT_EQ(utc.wDay, 24);
    EXPECT_EQ(utc.wDayOfWeek, 2); // a Tuesday
    EXPECT_EQ(utc.wHour, 10);
    EXPECT_EQ(utc.wSecond, 1);
    EXPECT_EQ(utc.wMilliseconds, 500);
    EXPECT_EQ(local.wHour, 12);

    TIME_ZONE_INFORMATION tz{};
    GetTimeZoneInformation(&tz);
    EXPECT_EQ(tz.Bias, -120);
    hh::DeviceClock::ResetToHost();
}

TEST(Time, FileTimesConvertBothWays) {
    struct Case {
        SYSTEMTIME st;
        ULONGLONG fileTime;
    } cases[] = {
        {{1601, 1, 1, 1, 0, 0, 0, 0}, 0ULL},
        {{1970, 1, 0, 4, 0, 0, 0, 0}, 116447328000000000ULL},
        {{2000, 2, 2, 29, 23, 59, 59, 999}, 125963423999990000ULL},
    };
    for (const auto& c : cases) {
        FILETIME ft{};
        ASSERT_TRUE(SystemTimeToFileTime(&c.st, &ft));
        EXPECT_EQ((static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime, c.fileTime);
        SYSTEMTIME back{};
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
        EXPECT_EQ(back.wYear, c.st.wYear);
        EXPECT_EQ(back.wMonth, c.st.wMonth);
        EXPECT_EQ(back.wDay, c.st.wDay);
        EXPECT_EQ(back.wDayOfWeek, c.st.wDayOfWeek);
        EXPECT_EQ(back.wHour, c.st.wHour);
        EXPECT_EQ(back.wMilliseconds, c.st.wMilliseconds);
    }
    SYSTEMTIME bad{2000, 13, 0, 1, 0, 0, 0, 0};
    FILETIME ft{};
    EXPECT_FALSE(SystemTimeToFileTime(&bad, &ft));
}

// The tick count of the real clock is milliseconds since the clock was reset, read again only
// when a millisecond may have passed: every value lies between the host's clock before and
// after the read, over long enough for the fast path to be in use.
TEST(Time, RealTickCountKeepsToTheHostClockToTheMillisecond) {
    using std::chrono::steady_clock;
    const auto resetFrom = steady_clock::now();
    hh::DeviceClock::Reset(hh::ClockMode::Real, 0, 0);
    const auto resetTo = steady_clock::now();
    auto ms = [](steady_clock::duration d) {
        return static_cast<std::int64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
    };
    std::int64_t reads = 0, last = 0;
    while (last < 60) {
        const auto before = steady_clock::now();
        const auto tick = static_cast<std::int64_t>(GetTickCount());
        const auto after = steady_clock::now();
        ASSERT_GE(tick, ms(before - resetTo)) << "read " << reads;
        ASSERT_LE(tick, ms(after - resetFrom)) << "read " << reads;
        ASSERT_GE(tick, last);
        last = tick;
        ++reads;
    }
    hh::DeviceClock::ResetToHost();
}
