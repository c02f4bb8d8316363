/*
 * Writes durations, times of day and dates as text. Both time functions first turn floating-point
 * seconds into a whole count and then split it with integer division, so rounding happens before
 * any field is cut and carries over into the higher ones. Durations keep their sign, while times
 * of day wrap around at midnight.
 */
#include "textinput/TimeFormat.h"

#include "textinput/Digits.h"
#include "textinput/Rounding.h"

namespace text {
namespace {

/// The margin when counting minutes or days, in those units.
constexpr double kLongUnitMargin = 1e-9;

std::string two(std::int64_t value) {
    return zeroPadded(value, 2);
}

/// A count of seconds as "MM:SS", or one of minutes as "HH:MM".
std::string twoFields(std::int64_t count) {
    return two(count / 60) + ':' + two(count % 60);
}

// 3725 seconds are 1 hour and 125 seconds, which gives "01:02:05".
std::string threeFields(std::int64_t seconds) {
    return two(seconds / kSecondsPerHour) + ':' + twoFields(seconds % kSecondsPerHour);
}

// The leading field has no padding: 59 gives "0:59", 3725 gives "1:02:05" and 90061 gives "1d
// 01:01:01".
std::string shortestForm(std::int64_t seconds) {
    if (seconds < kSecondsPerHour)
        return std::to_string(seconds / kSecondsPerMinute) + ':' + two(seconds % kSecondsPerMinute);
    if (seconds < kSecondsPerDay)
        return std::to_string(seconds / kSecondsPerHour) + ':' + twoFields(seconds % kSecondsPerHour);
    return std::to_string(seconds / kSecondsPerDay) + "d " + threeFields(seconds % kSecondsPerDay);
}

} // namespace

std::string formatDuration(double seconds, TimeFormat format, bool roundUp) {
    const bool negative = seconds < 0;
    // Below zero the magnitude is rounded down, which is already upward for the value itself: -1.5
    // shows as -1, and 1.5 with `roundUp` as 2.
    const bool up = roundUp && !negative;
    const double length = std::abs(seconds);
    const std::int64_t whole = wholeUnits(length, kSecondMargin, up);
    // Takes the count on display, not the input, so -30 seconds shown in minutes gives "00:00"
    // without a minus.
    const auto signOf = [&](std::int64_t shown) { return negative && shown != 0 ? "-" : ""; };

    switch (format) {
    case TimeFormat::Auto: return signOf(whole) + shortestForm(whole);
    case TimeFormat::HoursMinutesSeconds: return signOf(whole) + threeFields(whole);
    case TimeFormat::MinutesSeconds: return signOf(whole) + twoFields(whole);
    case TimeFormat::HoursMinutes: {
        // With `roundUp`, 61 seconds show as "00:02".
        const std::int64_t minutes = wholeUnits(length / kSecondsPerMinute, kLongUnitMargin, up);
        return signOf(minutes) + twoFields(minutes);
    }
    case TimeFormat::MinutesSecondsTenths: {
        // This format alone shows its minus from the moment that zero has passed.
        const std::int64_t tenths = wholeUnits(10 * length, kSecondMargin, up);
        return (negative ? "-" : "") + twoFields(tenths / 10) + '.' + std::to_string(tenths % 10);
    }
    case TimeFormat::Days: {
        // A finer margin than for seconds, because a millionth of a day is already 86
        // milliseconds.
        const std::int64_t days = wholeUnits(length / kSecondsPerDay, kLongUnitMargin, up);
        return signOf(days) + std::to_string(days);
    }
    // Plain seconds, also for a format value that is not listed.
    default: return signOf(whole) + std::to_string(whole);
    }
}

std::string formatTimeOfDay(double secondsOfDay, TimeFormat format) {
    const std::int64_t unwrapped = wholeUnits(secondsOfDay, kSecondMargin, false);
    // `%` keeps the sign of its left side, hence the added day: -60 becomes 86340, or 23:59, and
    // 86400 becomes 0.
    const std::int64_t seconds = (unwrapped % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;

    switch (format) {
    case TimeFormat::HoursMinutesSeconds: return threeFields(seconds);
    case TimeFormat::MinutesSeconds: return twoFields(seconds % kSecondsPerHour);
    case TimeFormat::MinutesSecondsTenths: {
        const int tenths = base::toIntIn((secondsOfDay - std::floor(secondsOfDay)) * 10, 0, 9);
        return twoFields(seconds % kSecondsPerHour) + '.' + std::to_string(tenths);
    }
    case TimeFormat::Seconds: return std::to_string(seconds);
    // Hours and minutes, also for formats that only suit durations, such as `Auto` and `Days`.
    default: return twoFields(seconds / kSecondsPerMinute);
    }
}

std::string formatDate(const LocalTime& date) {
    return two(date.day) + '.' + two(date.month) + '.' + zeroPadded(date.year, 4);
}

} // namespace text
