/*
 * Expands timer templates at chosen second counts and compares the whole text. Each table goes
 * through expectTexts, which fills in the timer's own text and its seconds and expands against one
 * fixed local time, so a row depends on its pattern, its seconds and the flags set on the timer.
 * The flags select the behaviour under test: rounding up, wrapping at midnight, having a value and
 * having a target.
 */
#include "textinput/TimeTemplate.h"

#include "tests/textinput/Berlin.h"

#include <gtest/gtest.h>

#include <cmath>

namespace text {
namespace {

// 34259.9 s is 09:30:59.9, so a {time} that rounded instead of cutting would show 09:31.
const LocalTime kNow{.secondsOfDay = 34259.9, .year = 2025, .month = 3, .day = 9};

struct Case {
    std::string pattern;
    double seconds;
    std::string text;
};

// The timer is taken by value, so a test can change a flag and pass the same timer again without
// the display text or seconds of an earlier table in it.
void expectTexts(TimerValue timer, std::initializer_list<Case> cases) {
    timer.display = "shown";
    for (const Case& c : cases) {
        timer.seconds = c.seconds;
        EXPECT_EQ(expandTimeTemplate(c.pattern, timer, kNow), c.text) << c.pattern << " at " << c.seconds;
    }
}

TimerValue running() {
    TimerValue timer;
    timer.hasValue = true;
    return timer;
}

TEST(TimeTemplate, TheLargestUnitShownAnywhereAbsorbsTheRest) {
    // 3725.25 s is 1 h 2 min 5.25 s. Without an hour field the minutes take it in and show 62, and
    // {HH} counts even when it stands after {MM}. Fractions are cut, yet 0.29999999 still shows as
    // 0.3, so a value a hair below a step counts as that step.
    expectTexts(running(), {
                               {"{HH:MM:SS}", 3725.25, "01:02:05"},
                               {"{MM:SS}", 3725.25, "62:05"},
                               {"{SS.ff}", 3725.25, "3725.25"},
                               {"{MM} after {HH}", 3725.25, "02 after 01"},
                               {"{D}d {MM}m", 90125, "1d 62m"},
                               {"{S,f} {ffff}", 1.256, "1,2 256"},
                               {"{ff}", 1.256, "125"},
                               {"{S.f}", 0.29999999, "0.3"},
                           });
}

TEST(TimeTemplate, ACountdownRoundsUpToItsSmallestUnit) {
    TimerValue timer = running();
    expectTexts(timer, {{"{MM}", 59.9, "00"}});
    timer.roundUp = true;
    // The same tolerance works upwards: 59.0000005 stays 59, while 59.01 becomes 60 and carries
    // into the minutes. Rounding goes towards positive infinity, so -1.5 shows -1.
    expectTexts(timer, {
                           {"{MM}", 0.1, "01"},
                           {"{MM:SS}", 59.0000005, "00:59"},
                           {"{MM:SS}", 59.01, "01:00"},
                           {"{S.f}", 0.01, "0.1"},
                           {"{S}", 0, "0"},
                           {"{S}", -1.5, "-1"},
                       });
}

TEST(TimeTemplate, AClockWrapsAtMidnight) {
    TimerValue timer = running();
    timer.wrapDay = true;
    expectTexts(timer, {{"{HH:MM:SS} {D}", 90000, "01:00:00 0"}, {"{MM}", 3720, "02"}});
}

TEST(TimeTemplate, TheMinusGoesBeforeTheFirstFieldShown) {
    // In the second row the hidden {H} must not use up the minus, and the colon inside {:MM} comes
    // before it. -0.4 is cut to zero and so shows no minus.
    expectTexts(running(), {
                               {"{MM} min {SS} s", -75, "-01 min 15 s"},
                               {"{H?}{H}:{/?}{:MM}", -75, ":-01"},
                               {"{SS}", -0.4, "00"},
                           });
}

TEST(TimeTemplate, WordsFollowTheirField) {
    // The word follows the number that the field would show: 3660 s is 61 minutes alone, but 1
    // minute once {H} takes the hour. The first slash parts singular from plural, hence "s/x", and
    // tokens that don't parse are copied as they stand.
    expectTexts(running(), {
                               {"{M:minute/minutes}", 119, "minute"},
                               {"{M:minute/minutes}", 0, "minutes"},
                               {"{M:minute/minutes}", 3660, "minutes"},
                               {"{M:minute/minutes} {H}", 3660, "minute 1"},
                               {"{SS:/s/x}", 2, "s/x"},
                               {"{f:a/b}{M:word}{MS:a/b}{:}{}{S}", 2, "{f:a/b}{M:word}{MS:a/b}{:}{}2"},
                           });
}

TEST(TimeTemplate, BlocksAppearFromTheirUnitOnAndNest) {
    // At 60 s the hidden hour block has to skip the inner {M?} together with its own {/?}, or
    // "{{shown" would leak out. The last {/?} closes nothing and vanishes.
    const std::string nested = "a{H?}b{M?}c{/?}{{{timer}{/?}e{/?}f";
    expectTexts(running(), {
                               {"{H?}{H}h {/?}{MM}m", 3599, "59m"},
                               {"{H?}{H}h {/?}{MM}m", 3600, "1h 00m"},
                               {nested, 60, "aef"},
                               {nested, 3600, "abc{{shownef"},
                               {"{M?}a{H?}b{/?}c{/?}d", 60, "acd"},
                               {"a{D?}b", 60, "a"},
                               {"{f?}running{/?}", 0.1, "running"},
                           });
}

TEST(TimeTemplate, TheTargetIsLocalAndRoundedToASecond) {
    support::moveToBerlin();
    TimerValue timer = running();
    // 16:30 UTC is 18:30 in Berlin's summer time, and the 0.6 s rounds up to 18:30:01.
    timer.target = support::utc(2025, 7, 2, 16, 30) + 0.6;
    expectTexts(timer, {{"[{target}{targetdate}]", 0, "[]"}});
    timer.hasTarget = true;
    // The HH inside {target:...} belongs to the target, so it takes no hour away from {M}, which
    // still shows 62.
    expectTexts(timer, {
                           {"{target} {target:} {target:HH:MM:SS} {M}", 3720, "18:30 18:30 18:30:01 62"},
                           {"{targetdate} {targetdate:de} {targetdate:DDD D. MMM:fr}", 0,
                            "02.07.2025 02.07.2025 mer. 2. juil."},
                           {"{targets}{S}", 0, "{targets}0"},
                       });
}

TEST(TimeTemplate, WithoutATokenTheTimerShowsItsOwnText) {
    const std::string longest(199, 'S');
    // A field of 199 letters is still a token and is padded to 199 digits; one letter more and it
    // is plain text, which leaves the timer's own text to show.
    expectTexts(running(), {
                               {"plain", 1, "shown"},
                               {"{{S}", 1, "shown"},
                               {"slide {slide}", 1, "slide {slide}"},
                               {"{" + longest + "}", 1, std::string(198, '0') + "1"},
                               {"{" + longest + "S}", 1, "shown"},
                           });
    // The default timer has no value, so {MM} isn't replaced; the other three tokens need none.
    expectTexts({}, {{"{MM}", 1, "shown"}, {"{MM} {timer} {time} {date}", 1, "{MM} shown 09:30 09.03.2025"}});
}

TEST(TimeTemplate, HugeValuesSaturate) {
    // Both limits are 9223372036854775807, counted in milliseconds when fff is shown and in
    // seconds for {D}, where dividing by 86400 gives 106751991167300.
    expectTexts(running(), {
                               {"{S.fff}", 1e30, "9223372036854775.807"},
                               {"{D}", -INFINITY, "-106751991167300"},
                               {"{MM:SS}", NAN, "00:00"},
                           });
}

} // namespace
} // namespace text
