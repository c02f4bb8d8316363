#pragma once

#include <cstdint>

namespace text {

inline constexpr int kSecondsPerMinute = 60;
inline constexpr int kSecondsPerHour = 3600;
inline constexpr int kSecondsPerHalfDay = 43200;
inline constexpr int kSecondsPerDay = 86400;

/// An instant in the local calendar.
struct LocalTime {
    /// Since local midnight, with the fraction.
    double secondsOfDay = 0;
    std::int32_t year = 2000;
    /// 1 to 12.
    std::int32_t month = 1;
    /// 1 to 31.
    std::int32_t day = 1;
    /// 0 is Sunday.
    std::int32_t weekday = 6;
    /// Unix seconds, with the fraction.
    double epoch = 0;
};

/// The local calendar at `epoch` Unix seconds.
LocalTime localAt(double epoch);

/// The local calendar by the system clock.
LocalTime localNow();

/// Seconds from `now` to the nearest occurrence of a time of day, negative when that is past.
double secondsUntil(double targetSecondsOfDay, const LocalTime& now);

} // namespace text
