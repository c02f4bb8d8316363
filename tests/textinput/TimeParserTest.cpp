/*
 * Checks three parsers of typed text: times of day, durations, and dates with an optional time.
 * All go through expectResults, which runs a table of texts under a locale with a decimal comma
 * and compares both the returned flag and the number written. Dates also depend on a given now and
 * on the Berlin time zone, so those tests set the zone and wrap parseDateTime with dateTimeAt.
 */
#include "textinput/TimeParser.h"

#include "tests/support/CommaLocale.h"
#include "tests/textinput/Berlin.h"

#include <gtest/gtest.h>

#include <climits>

namespace text {
namespace {

using support::utc;

// Serves both as the expected value of a refused text and as the starting content of the result,
// so a parser that refuses must also leave its output untouched. No accepted case may expect this
// number.
constexpr double kRefused = -12345;
// 400 nines lie beyond the largest double, which is near 1.8e308.
const std::string kEndless(400, '9');

// Works with any callable that takes a text and a double reference and returns whether it accepted
// the text.
template <class Parser>
void expectResults(Parser parse, std::initializer_list<std::pair<std::string, double>> cases) {
    const support::CommaLocale locale;
    for (const auto& [text, expected] : cases) {
        double result = kRefused;
        EXPECT_EQ(parse(text, result), expected != kRefused) << text;
        EXPECT_EQ(result, expected) << text;
    }
}

auto dateTimeAt(const LocalTime& now) {
    // Brings parseDateTime into the two-argument shape that expectResults calls, with its own copy
    // of now.
    return [now](std::string_view text, double& epoch) { return parseDateTime(text, now, epoch); };
}

TEST(TimeParser, TimesOfDay) {
    // A lone number is an hour, and a fraction is allowed in the seconds alone, with point or
    // comma. Hour 24 is accepted even with minutes, so 24:30 gives 88200, past the end of the day.
    // Size is judged by value, not length: 400 zeros before 24 do no harm, while 4294967303, which
    // is 2^32 + 7, must not pass as 7.
    expectResults(parseTimeOfDay, {
                                      {"7:30", 27000},
                                      {" 19 : 05 : 07,5", 68707.5},
                                      {"24:30", 88200},
                                      {"7", 25200},
                                      {" 12 H ", 43200},
                                      {std::string(400, '0') + "24h", 86400},
                                      {"7:60", kRefused},
                                      {"7:00:60", kRefused},
                                      {"25", kRefused},
                                      {"25:00", kRefused},
                                      {"7.5", kRefused},
                                      {"7:", kRefused},
                                      {"1:2:3:4", kRefused},
                                      {"-7", kRefused},
                                      {"7hh", kRefused},
                                      {"h", kRefused},
                                      {"", kRefused},
                                      {".:.", kRefused},
                                      {"4294967303", kRefused},
                                      {kEndless, kRefused},
                                      {"1.12.25 18:30", kRefused},
                                  });
}

TEST(TimeParser, Durations) {
    // Fields may exceed 59 and may carry a fraction: 1:90 is 60 + 90, and 1,5:00 is one and a half
    // minutes. A number after the last unit counts in the next smaller one, so 2m30 is 150. 307
    // nines still fit a double, but not once multiplied by 3600, so the product must be checked as
    // well as the number.
    expectResults(parseDuration, {
                                     {"90", 90},
                                     {"1:90", 150},
                                     {"1,5:00", 90},
                                     {"1:00:00.25", 3600.25},
                                     {".5", 0.5},
                                     {"1 200", 1200},
                                     {"1H 30m", 5400},
                                     {"2m30", 150},
                                     {"1.5 min", 90},
                                     {"10 sec", 10},
                                     {"1 2s", 2},
                                     {"0s", 0},
                                     {"5 mins", kRefused},
                                     {"-5", kRefused},
                                     {"", kRefused},
                                     {"in", kRefused},
                                     {"5d", kRefused},
                                     {"1:2:3:4", kRefused},
                                     {".", kRefused},
                                     {".m", kRefused},
                                     {"1.2.3", kRefused},
                                     {kEndless, kRefused},
                                     {kEndless.substr(0, 307) + "h", kRefused},
                                     {kEndless.substr(0, 307) + ":0:0", kRefused},
                                 });
}

TEST(TimeParser, DatesAreLocalAndKnowDaylightSaving) {
    support::moveToBerlin();
    // Now is 14:00 on 1 June in Berlin, which supplies the year where none is typed. 31 February
    // 2026 runs three days over into 3 March, and hour 24 is the next midnight. Other text around
    // the date is ignored, even endless digits. The last case is a valid instant of -1, the value
    // mktime also returns for failure, so it must not be taken for one.
    expectResults(dateTimeAt(localAt(utc(2025, 6, 1, 12))),
                  {
                      {"24.12.2025 18:30", utc(2025, 12, 24, 17, 30)},
                      {"on 2025-12-24T18:30:15, room " + kEndless, utc(2025, 12, 24, 17, 30, 15)},
                      {"24.12. 18:30", utc(2025, 12, 24, 17, 30)},
                      {"24.12 18", utc(2025, 12, 24, 17)},
                      {"31.02.2026", utc(2026, 3, 2, 23)},
                      {"2025-07-01 24", utc(2025, 7, 1, 22)},
                      {"2025-03-30 1:59", utc(2025, 3, 30, 0, 59)},
                      {"2025-03-30 3:00", utc(2025, 3, 30, 1)},
                      {"2025-10-26 1:00", utc(2025, 10, 25, 23)},
                      {"2025-10-26 3:00", utc(2025, 10, 26, 2)},
                      {"1970-01-01 00:59:59", -1},
                  });
}

TEST(TimeParser, ADateWithoutAYearMovesOnTwelveHoursAfterIt) {
    support::moveToBerlin();
    // It is exactly 12:00 in Berlin, twelve hours after the date began, and the date still means
    // this year. One second later it means the next.
    expectResults(dateTimeAt(localAt(utc(2025, 12, 24, 11))), {{"24.12.", utc(2025, 12, 23, 23)}});
    expectResults(dateTimeAt(localAt(utc(2025, 12, 24, 11, 0, 1))),
                  {{"24.12.", utc(2026, 12, 23, 23)}, {"1.1.2025", utc(2024, 12, 31, 23)}});
}

TEST(TimeParser, RefusesDatesThatAreNoneOrCannotBeRepresented) {
    // 4294967297 is 2^32 + 1 and 4294969321 is 2^32 + 2025; cut to 32 bits, both would look like
    // valid dates. Years of two digits are refused, and a number after a space is read as an hour,
    // which 2025 cannot be.
    expectResults(dateTimeAt({}), {
                                      {"", kRefused},
                                      {"24.", kRefused},
                                      {"18:30", kRefused},
                                      {"2025-12", kRefused},
                                      {"24/12/2025", kRefused},
                                      {"24.12.25 18:30", kRefused},
                                      {"24.12 2025", kRefused},
                                      {"0.1.", kRefused},
                                      {"32.1.", kRefused},
                                      {"1.0.", kRefused},
                                      {"1.13.", kRefused},
                                      {"1.1. 0:60", kRefused},
                                      {"1.1. 0:0:60", kRefused},
                                      {"4294967297.1.", kRefused},
                                      {"1.1.4294969321", kRefused},
                                      {kEndless + "-1-1", kRefused},
                                  });
    // Now lies far past 1 January, so the date would have to move on to the year after INT_MAX,
    // which an int cannot hold.
    expectResults(dateTimeAt({.year = INT_MAX, .epoch = 1e30}), {{"1.1.", kRefused}});
}

} // namespace
} // namespace text
