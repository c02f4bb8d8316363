/*
 * Checks how seconds become text in seven formats, once as durations and once as times of day.
 * Durations round up or down in the unit that the format shows and may be negative or very large,
 * whereas times of day wrap at 24 hours. The tables index their texts by the numeric value of
 * TimeFormat, so the order of that enumeration matters here.
 */
#include "textinput/TimeFormat.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iomanip>

namespace text {
namespace {

/// One text for each format, in the order of their values.
using InEveryFormat = std::array<const char*, 7>;

TEST(TimeFormat, Durations) {
    // Rounding up happens in the smallest unit shown: 59.11 becomes 60 seconds, 59.2 in tenths,
    // one whole minute or one whole day. For negative values, up means towards zero, so -59.11
    // gives -59. -363661 seconds is 4 days, 5 hours, 1 minute and 1 second below zero.
    const struct {
        double seconds;
        bool roundUp;
        InEveryFormat texts;
    } cases[] = {
        {0, true, {"0:00", "00:00:00", "00:00", "00:00", "00:00.0", "0", "0"}},
        {59.11, false, {"0:59", "00:00:59", "00:00", "00:59", "00:59.1", "59", "0"}},
        {59.11, true, {"1:00", "00:01:00", "00:01", "01:00", "00:59.2", "60", "1"}},
        {59.00000001, true, {"0:59", "00:00:59", "00:01", "00:59", "00:59.0", "59", "1"}},
        {3599, false, {"59:59", "00:59:59", "00:59", "59:59", "59:59.0", "3599", "0"}},
        {3599.99999999, false, {"1:00:00", "01:00:00", "01:00", "60:00", "60:00.0", "3600", "0"}},
        {86400, true, {"1d 00:00:00", "24:00:00", "24:00", "1440:00", "1440:00.0", "86400", "1"}},
        {-363661, true, {"-4d 05:01:01", "-101:01:01", "-101:01", "-6061:01", "-6061:01.0", "-363661", "-4"}},
        {-59.11, true, {"-0:59", "-00:00:59", "00:00", "-00:59", "-00:59.1", "-59", "0"}},
        {-0.04, false, {"0:00", "00:00:00", "00:00", "00:00", "-00:00.0", "0", "0"}},
        {NAN, true, {"0:00", "00:00:00", "00:00", "00:00", "00:00.0", "0", "0"}},
    };
    for (const auto& c : cases)
        for (std::size_t format = 0; format < c.texts.size(); ++format)
            EXPECT_STREQ(formatDuration(c.seconds, static_cast<TimeFormat>(format), c.roundUp).c_str(),
                         c.texts[format])
                << c.seconds;
    // A value outside the enumeration is shown as plain seconds.
    EXPECT_EQ(formatDuration(75, static_cast<TimeFormat>(7), false), "75");
}

TEST(TimeFormat, RoundingForgivesAMillionthOfEachFormatsUnit) {
    // A millionth of a second or of a tenth, a thousand-millionth of a minute or of a day.
    const struct {
        // The slack is measured in the format's unit, not in seconds. 60.00003 seconds is
        // 1.0000005 minutes, over by more than 1e-9, and becomes 2, while 60.00000003 is over by
        // 5e-10 and stays at 1. Likewise 59.1000002 is 591.000002 tenths, over by more than 1e-6,
        // and becomes 592.
        double seconds;
        TimeFormat format;
        bool roundUp;
        const char* text;
    } cases[] = {
        {59.000005, TimeFormat::MinutesSeconds, true, "01:00"},
        {59.0000005, TimeFormat::MinutesSeconds, true, "00:59"},
        {59.9999995, TimeFormat::MinutesSeconds, false, "01:00"},
        {59.999998, TimeFormat::MinutesSeconds, false, "00:59"},
        {-59.000005, TimeFormat::MinutesSeconds, true, "-00:59"},
        {60.00003, TimeFormat::HoursMinutes, true, "00:02"},
        {60.00000003, TimeFormat::HoursMinutes, true, "00:01"},
        {119.99999995, TimeFormat::HoursMinutes, false, "00:02"},
        {119.9999999, TimeFormat::HoursMinutes, false, "00:01"},
        {59.1000002, TimeFormat::MinutesSecondsTenths, true, "00:59.2"},
        {59.10000005, TimeFormat::MinutesSecondsTenths, true, "00:59.1"},
        {59.09999995, TimeFormat::MinutesSecondsTenths, false, "00:59.1"},
        {86400.0001, TimeFormat::Days, true, "2"},
        {86400.00005, TimeFormat::Days, true, "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDuration(c.seconds, c.format, c.roundUp), c.text)
            << std::setprecision(12) << c.seconds;
}

TEST(TimeFormat, HugeDurationsSaturate) {
    EXPECT_EQ(formatDuration(1e30, TimeFormat::Seconds, true), "9223372036854775807");
    // The limit is the same size in both directions: 106751991167300 days and 55807 seconds make
    // 9223372036854775807. The lowest 64-bit integer would end in 08 instead.
    EXPECT_EQ(formatDuration(-INFINITY, TimeFormat::Auto, false), "-106751991167300d 15:30:07");
}

TEST(TimeFormat, TimesOfDayWrap) {
    // Times are cut off, not rounded: 56.75 seconds shows as 56.7. The formats that start with
    // minutes show the minute within the hour, and the first and last formats fall back to hours
    // and minutes. -0.75 wraps to 86399.25, just before midnight.
    const std::pair<double, InEveryFormat> cases[] = {
        {45296.75, {"12:34", "12:34:56", "12:34", "34:56", "34:56.7", "45296", "12:34"}},
        {-0.75, {"23:59", "23:59:59", "23:59", "59:59", "59:59.2", "86399", "23:59"}},
        {86400, {"00:00", "00:00:00", "00:00", "00:00", "00:00.0", "0", "00:00"}},
        {NAN, {"00:00", "00:00:00", "00:00", "00:00", "00:00.0", "0", "00:00"}},
    };
    for (const auto& [seconds, texts] : cases)
        for (std::size_t format = 0; format < texts.size(); ++format)
            EXPECT_STREQ(formatTimeOfDay(seconds, static_cast<TimeFormat>(format)).c_str(), texts[format])
                << seconds;
    // An unknown format shows hours and minutes here. The missing ten-millionth of a second is
    // forgiven, although a duration in hours and minutes that falls short by as much is still
    // rounded down.
    EXPECT_EQ(formatTimeOfDay(59.9999999, static_cast<TimeFormat>(7)), "00:01");
}

} // namespace
} // namespace text
