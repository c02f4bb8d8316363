/*
 * Turns Unix seconds into local calendar fields and measures the distance between times of day on
 * a 24-hour circle.
 */
#include "textinput/LocalTime.h"

#include "base/Numeric.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace text {

LocalTime localAt(double epoch) {
    // About 1.9 billion years, so that the year still fits its 32 bits.
    constexpr double kFarthestSeconds = 6e16;
    // NaN is replaced first, because `std::clamp` would let it through to the conversion.
    const double instant = std::isnan(epoch) ? 0 : std::clamp(epoch, -kFarthestSeconds, kFarthestSeconds);
    const auto whole = base::toInt<std::time_t>(std::floor(instant));

    std::tm calendar{};
    if (!localtime_r(&whole, &calendar))
        return {.epoch = epoch};
    // Rounding down keeps the fraction from going negative before 1970: -0.25 gives the second -1
    // and 0.75.
    return {
        .secondsOfDay = instant - std::floor(instant) + calendar.tm_sec +
                        kSecondsPerMinute * calendar.tm_min + kSecondsPerHour * calendar.tm_hour,
        .year = calendar.tm_year + 1900,
        .month = calendar.tm_mon + 1,
        .day = calendar.tm_mday,
        .weekday = calendar.tm_wday,
        .epoch = epoch,
    };
}

LocalTime localNow() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch());
    return localAt(duration<double>(sinceEpoch).count());
}

double secondsUntil(double targetSecondsOfDay, const LocalTime& now) {
    // At 86,300 a target of 100 is -86,200 ahead, so a day is added and 200 remain.
    const double ahead = targetSecondsOfDay - now.secondsOfDay;
    if (ahead < -kSecondsPerHalfDay)
        return ahead + kSecondsPerDay;
    return ahead > kSecondsPerHalfDay ? ahead - kSecondsPerDay : ahead;
}

} // namespace text
