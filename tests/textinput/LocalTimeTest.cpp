/*
 * Checks how an epoch instant becomes a Berlin calendar date with a second of the day, and how far
 * a time of day lies from a given now. The tests that read local values call moveToBerlin first,
 * because they expect the offsets of that zone.
 */
#include "textinput/LocalTime.h"

#include "tests/textinput/Berlin.h"

#include <gtest/gtest.h>

#include <cmath>

namespace text {
namespace {

using support::utc;

TEST(LocalTime, GivesTheLocalCalendarWithTheFraction) {
    support::moveToBerlin();
    const double epoch = utc(2025, 12, 23, 23, 30, 5) + 0.25;
    const LocalTime time = localAt(epoch);
    // At UTC+1 the instant is 00:30:05 on the 24th, so the date rolls over, and 30 * 60 + 5.25
    // gives 1805.25. Weekday 3 is Wednesday, counted from Sunday as 0.
    EXPECT_EQ(std::tuple(time.year, time.month, time.day, time.weekday), std::tuple(2025, 12, 24, 3));
    EXPECT_EQ(time.secondsOfDay, 1805.25);
    EXPECT_EQ(time.epoch, epoch);
    // A quarter second before the epoch is 00:59:59.75 local time, so a negative instant must be
    // split by rounding down, not towards zero.
    EXPECT_EQ(localAt(-0.25).secondsOfDay, 3599.75);
    EXPECT_NEAR(localNow().epoch, static_cast<double>(std::time(nullptr)), 60);
}

TEST(LocalTime, FollowsDaylightSavingChanges) {
    support::moveToBerlin();
    EXPECT_EQ(localAt(utc(2025, 3, 30, 0, 59, 59)).secondsOfDay, 2 * 3600 - 1);
    EXPECT_EQ(localAt(utc(2025, 3, 30, 1)).secondsOfDay, 3 * 3600);
    EXPECT_EQ(localAt(utc(2025, 10, 26, 0, 59, 59)).secondsOfDay, 3 * 3600 - 1);
    EXPECT_EQ(localAt(utc(2025, 10, 26, 1)).secondsOfDay, 2 * 3600);
}

TEST(LocalTime, InstantsBeyondTheCalendarSaturate) {
    support::moveToBerlin();
    EXPECT_GT(localAt(1e30).year, 1'000'000'000);
    EXPECT_LT(localAt(-INFINITY).year, -1'000'000'000);
    EXPECT_EQ(localAt(NAN).year, 1970);
}

TEST(LocalTime, ATimeOfDayMeansItsNearestOccurrence) {
    EXPECT_EQ(secondsUntil(3600, {.secondsOfDay = 23 * 3600}), 7200);
    EXPECT_EQ(secondsUntil(23 * 3600, {.secondsOfDay = 3600}), -7200);
    // Exactly half a day is equally near both ways; the plain difference then keeps its sign.
    EXPECT_EQ(secondsUntil(43200, {.secondsOfDay = 0}), 43200);
    EXPECT_EQ(secondsUntil(0, {.secondsOfDay = 43200}), -43200);
}

} // namespace
} // namespace text
