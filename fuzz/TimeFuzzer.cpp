// Any text through the time parsers, and what they accept, or any double, through the formatters.
#include "fuzz/Require.h"
#include "textinput/NumberFormat.h"
#include "textinput/TimeFormat.h"
#include "textinput/TimeParser.h"
#include "textinput/TimePattern.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>

using namespace text;

namespace {

// Results that are dropped here are still worth computing: a crash or a sanitizer report inside
// the formatter is the finding.
void formatEveryWay(double seconds, int option, std::string_view pattern) {
    // A remainder keeps the sign of option, so this ranges from -7 to 7: an option of -9 gives -1.
    const auto format = static_cast<TimeFormat>(option % 8);
    const LocalTime date = localAt(seconds);
    fuzz::require(date.month >= 1 && date.month <= 12 && date.secondsOfDay >= 0 && date.secondsOfDay <= 86401,
                  "a local time is on the calendar");
    fuzz::require(formatTimeOfDay(seconds, format).size() <= 8, "a time of day fits a clock");
    // The search begins at the second character, so a leading minus for the whole duration is
    // allowed.
    fuzz::require(formatDuration(seconds, format, option > 0).find('-', 1) == std::string::npos,
                  "no field of a duration is negative");
    formatNumber(seconds, option, static_cast<NumberStyle>(option % 6));
    formatTimePattern(pattern, seconds);
    formatLocalizedDate(pattern, date);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // Taking the bits as they are reaches NaN, the infinities and the tiniest numbers, which a
    // range would miss.
    const auto anyNumber = std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>());
    const int option = input.ConsumeIntegral<std::int8_t>();
    const std::string typed = input.ConsumeRemainingBytesAsString();
    formatEveryWay(anyNumber, option, typed);

    double seconds = 0;
    // The bound leaves room for 24:59:59, which is 89999 seconds.
    if (parseTimeOfDay(typed, seconds))
        fuzz::require(seconds >= 0 && seconds <= 25 * 3600, "a time of day ends with hour 24");
    if (parseDateTime(typed, localAt(anyNumber), seconds))
        formatEveryWay(seconds, option, typed);
    if (parseDuration(typed, seconds)) {
        fuzz::require(std::isfinite(seconds) && seconds >= 0, "a duration is finite and not negative");
        formatEveryWay(seconds, option, typed);
        double readBack = 0;
        // The left side of && fills readBack before the right side reads it. A second may be lost
        // on the way; above 1e15 the text need only parse again.
        fuzz::require(
            parseDuration(formatDuration(seconds, TimeFormat::HoursMinutesSeconds, false), readBack) &&
                (seconds > 1e15 || std::abs(readBack - seconds) <= 1),
            "a formatted duration reads back");
    }
    return 0;
}
