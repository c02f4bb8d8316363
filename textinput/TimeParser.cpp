/*
 * Reads typed clock times, durations and dates and turns them into seconds. The two time parsers
 * first split the text at colons; where that gives nothing usable, they fall back to whole hours
 * or to numbers with unit letters. Dates go another way: runs of digits are collected, the
 * separators decide what each run means, and mktime converts the result from local time. Text that
 * a step cannot read is handed on as an empty optional or vector, so the caller's output is
 * written at the very end or not at all.
 */
#include "textinput/TimeParser.h"

#include "base/Ascii.h"
#include "base/CLocale.h"
#include "textinput/Digits.h"
#include "textinput/WhiteSpace.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <vector>

namespace text {
namespace {

/// 24:00 is the midnight that ends a day.
constexpr int kLastHour = 24;

// Leaves `out` as the caller had it when there is no result.
template <class Value>
bool deliver(const std::optional<Value>& result, double& out) {
    if (result)
        out = static_cast<double>(*result);
    return result.has_value();
}

/// In lower case and without white space.
std::string squeezed(std::string_view text) {
    std::string result;
    for (const char c : text)
        if (!isWhiteSpace(c))
            result += base::toLower(c);
    return result;
}

bool isNumberByte(char c) {
    return base::isDigit(c) || c == '.' || c == ',';
}

/// Removes the digits, points and commas that `rest` starts with, and returns the number they spell.
std::optional<double> takeNumber(std::string_view& rest) {
    // The bytes are consumed even when they do not parse, so both callers give up on an empty
    // result instead of reading on. A comma counts as a decimal point: "1,5" is 1.5.
    std::string number(rest.begin(), std::find_if_not(rest.begin(), rest.end(), isNumberByte));
    rest.remove_prefix(number.size());
    std::replace(number.begin(), number.end(), ',', '.');
    return base::parseDouble(number);
}

/// The one to three numbers between colons; none when the text is anything else.
std::vector<double> splitColon(std::string_view text) {
    // The added colon lets one rule cover the last number too: "1:30" becomes "1:30:", each number
    // must be followed by a colon, and the loop step drops that colon. `rest` only views this
    // string, so the string must outlive the loop.
    const std::string terminated = squeezed(text) + ':';
    std::vector<double> numbers;
    for (std::string_view rest = terminated; !rest.empty(); rest.remove_prefix(1)) {
        const std::optional<double> number = takeNumber(rest);
        if (!number || !rest.starts_with(':') || numbers.size() == 3)
            return {};
        numbers.push_back(*number);
    }
    return numbers;
}

std::optional<double> clockTime(double hour, double minute, double second) {
    // A number is taken without a sign, so only the upper ends need a check. Fractions pass:
    // "19:30:15.5" gives 68400 + 1800 + 15.5 = 70215.5.
    if (hour > kLastHour || minute >= 60 || second >= 60)
        return std::nullopt;
    return hour * kSecondsPerHour + minute * kSecondsPerMinute + second;
}

std::optional<double> wholeHours(std::string_view text) {
    std::string digits = squeezed(text);
    if (digits.ends_with('h'))
        digits.pop_back();
    const std::optional<std::int64_t> hour = parseDigits(digits);
    return hour ? clockTime(static_cast<double>(*hour), 0, 0) : std::nullopt;
}

// Each further number makes the total before it sixty times larger, so "1:30" gives 1 * 60 + 30 =
// 90. The parts have no upper limit: "90:00" is 5400. Without numbers the total stays empty, which
// sends parseDuration on to the unit letters.
std::optional<double> colonDuration(std::string_view text) {
    std::optional<double> total;
    for (const double number : splitColon(text))
        total = total.value_or(0) * 60 + number;
    return total;
}

// A number waits in `pending` for its unit letter: "1h 30m" adds 3600 and then 1800. The letter
// uses the number up, so "5ms" fails at the "s", and so does a unit with no number before it.
std::optional<double> unitDuration(std::string_view rest) {
    // What is left of "min" and "sec" after their first letter.
    constexpr std::string_view kIgnoredLetters = "cein";
    std::optional<double> total;
    double pending = 0;
    bool hasPending = false;
    while (!rest.empty()) {
        if (isNumberByte(rest.front())) {
            const std::optional<double> number = takeNumber(rest);
            if (!number)
                return std::nullopt;
            pending = *number;
            hasPending = true;
            continue;
        }
        const char c = base::toLower(rest.front());
        rest.remove_prefix(1);
        if (isWhiteSpace(c) || kIgnoredLetters.find(c) != std::string_view::npos)
            continue;
        const int unit = c == 'h' ? kSecondsPerHour : c == 'm' ? kSecondsPerMinute : c == 's' ? 1 : 0;
        if (unit == 0 || !hasPending)
            return std::nullopt;
        total = total.value_or(0) + pending * unit;
        hasPending = false;
    }
    // A last number without a unit counts as seconds, so "1h 30" is 3630.
    return hasPending ? total.value_or(0) + pending : total;
}

/// A run of digits and the byte that ends it.
struct DateNumber {
    std::int64_t value;
    char separator;
};

std::vector<DateNumber> dateNumbers(std::string_view text) {
    constexpr std::size_t kFields = 6;
    std::vector<DateNumber> numbers;
    std::size_t start = text.find_first_of(kDigits);
    while (start != std::string_view::npos && numbers.size() < kFields) {
        // For digits that reach the end of the text the search gives npos, the largest value,
        // which the minimum turns into the text's size.
        const std::size_t end = std::min(text.find_first_not_of(kDigits, start), text.size());
        numbers.push_back(
            {parseDigits(text.substr(start, end - start)).value_or(0), end < text.size() ? text[end] : ' '});
        start = text.find_first_of(kDigits, end);
    }
    return numbers;
}

struct DateTime {
    std::optional<std::int64_t> year;
    std::int64_t month = 0;
    std::int64_t day = 0;
    std::int64_t hour = 0;
    std::int64_t minute = 0;
    std::int64_t second = 0;
};

// The first separator chooses the order: a point means day and month, a hyphen means year, month
// and day. Whatever numbers remain are the time of day.
std::optional<DateTime> readDateTime(const std::vector<DateNumber>& numbers) {
    constexpr std::int64_t kFirstFullYear = 1000;
    std::size_t used = 0;
    // Numbers are used up strictly in order, and a missing one reads as 0. A date without a time
    // therefore means midnight.
    const auto next = [&] { return used < numbers.size() ? numbers[used++].value : 0; };

    DateTime date;
    if (numbers.size() >= 2 && numbers[0].separator == '.') {
        date.day = next();
        date.month = next();
        // Tells a year from an hour: in "24.12.2025 18:30" the third number is 2025 and becomes
        // the year, while in "24.12. 18:30" it is 18 and is left for the hour.
        if (numbers.size() > 2 && numbers[1].separator == '.' && numbers[2].value >= kFirstFullYear)
            date.year = next();
    } else if (numbers.size() >= 3 && numbers[0].separator == '-') {
        date.year = next();
        date.month = next();
        date.day = next();
    } else {
        return std::nullopt;
    }
    date.hour = next();
    date.minute = next();
    date.second = next();

    const bool inRange = date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31 &&
                         date.hour <= kLastHour && date.minute < 60 && date.second < 60;
    return inRange ? std::optional(date) : std::nullopt;
}

/// The Unix time of `date` in `year`, with the system deciding on daylight saving time.
std::optional<std::time_t> instantOf(const DateTime& date, std::int64_t year) {
    // Keeps the subtraction and the narrowing to int below within range, also for a typed year of
    // many digits.
    if (year < 0 || year > std::numeric_limits<int>::max())
        return std::nullopt;
    std::tm calendar{};
    calendar.tm_year = static_cast<int>(year - 1900);
    calendar.tm_mon = static_cast<int>(date.month - 1);
    calendar.tm_mday = static_cast<int>(date.day);
    calendar.tm_hour = static_cast<int>(date.hour);
    calendar.tm_min = static_cast<int>(date.minute);
    calendar.tm_sec = static_cast<int>(date.second);
    calendar.tm_isdst = -1;
    // The error value is also the last second of 1969, but only a success fills in the weekday.
    calendar.tm_wday = -1;
    const std::time_t instant = std::mktime(&calendar);
    if (instant == -1 && calendar.tm_wday == -1)
        return std::nullopt;
    return instant;
}

} // namespace

bool parseTimeOfDay(std::string_view text, double& seconds) {
    const std::vector<double> parts = splitColon(text);
    if (parts.size() < 2)
        return deliver(wholeHours(text), seconds);
    return deliver(clockTime(parts[0], parts[1], parts.size() > 2 ? parts[2] : 0), seconds);
}

bool parseDuration(std::string_view text, double& seconds) {
    std::optional<double> total = colonDuration(text);
    if (!total)
        total = unitDuration(text);
    // Very long numbers can make the sum infinite, which must not reach the caller as a duration.
    return total && std::isfinite(*total) && deliver(total, seconds);
}

bool parseDateTime(std::string_view text, const LocalTime& now, double& epoch) {
    const std::optional<DateTime> date = readDateTime(dateNumbers(text));
    if (!date)
        return false;
    std::optional<std::time_t> instant = instantOf(*date, date->year.value_or(now.year));
    // A date without a year is tried in the current year first. At 20:00 on 24 December "24.12.
    // 18:30" is 1.5 hours old and stays, but "24.12." means a midnight 20 hours ago and moves to
    // next year. A typed year is kept, however old.
    if (instant && !date->year && static_cast<double>(*instant) < now.epoch - kSecondsPerHalfDay)
        instant = instantOf(*date, std::int64_t{now.year} + 1);
    return deliver(instant, epoch);
}

} // namespace text
