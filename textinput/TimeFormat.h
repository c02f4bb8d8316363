#pragma once

#include "textinput/LocalTime.h"

#include <cstdint>
#include <string>

// The fixed formats of clocks and timers. Huge values saturate and NaN reads as zero.
namespace text {

/// The option "Time Format".
enum class TimeFormat : std::int32_t {
    Auto = 0,
    HoursMinutesSeconds = 1,
    HoursMinutes = 2,
    MinutesSeconds = 3,
    MinutesSecondsTenths = 4,
    Seconds = 5,
    Days = 6,
};

/// A signed duration. With `roundUp` a positive one shows its last unit until that has fully passed.
std::string formatDuration(double seconds, TimeFormat format, bool roundUp);

/// A time of day, wrapped into one day.
std::string formatTimeOfDay(double secondsOfDay, TimeFormat format);

/// The date as in "24.12.2025".
std::string formatDate(const LocalTime& date);

} // namespace text
