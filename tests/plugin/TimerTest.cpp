/*
 * Checks a timer that is handed the time with each call, and the text made from its elapsed
 * seconds. No real clock is read, so the numbers passed in decide each result exactly.
 */
#include "plugin/sources/Timer.h"
#include "tests/plugin/Panel.h"

namespace text {
namespace {

using TimerTest = Panel;

TEST_F(TimerTest, StartsStopsResetsAndStartsWithTheClip) {
    Timer timer;
    timer.onClipStart(params, 5);
    EXPECT_EQ(timer.timerElapsed(10), 0) << "a clock has nothing to start";
    // The second start and the second stop change nothing: 10 to 13 counts as 3. Starting again at
    // 30 adds to that, giving 4 at 31, and a reset while running counts on from zero at 40.
    timer.timerStart(10);
    timer.timerStart(12);
    timer.timerStop(13);
    timer.timerStop(20);
    EXPECT_EQ(timer.timerElapsed(30), 3);
    timer.timerStart(30);
    EXPECT_EQ(timer.timerElapsed(31), 4);
    timer.timerReset(40);
    EXPECT_EQ(timer.timerElapsed(42), 2);

    params.set(Param::TimerMode, TimerMode::Countdown);
    // Stopped with 10 seconds held. The clip start at 60 begins from zero, so 61 gives 1 and not
    // 11. With the option off, the start at 70 is ignored and 71 still counts from 60.
    timer.timerStop(50);
    timer.onClipStart(params, 60);
    EXPECT_EQ(timer.timerElapsed(61), 1);
    params.set(Param::StartWithClip, 0);
    timer.onClipStart(params, 70);
    EXPECT_EQ(timer.timerElapsed(71), 11);
}

TEST_F(TimerTest, CountdownsRoundUpAndPassZeroAsAsked) {
    const struct {
        TimerMode mode;
        AtZero atZero;
        double elapsed;
        double secondsPastEight;
        const char* shown;
    } cases[] = {
        {TimerMode::Countdown, AtZero::Hide, 65.4, 0, "3:55"},
        {TimerMode::Countdown, AtZero::Hide, 299.99, 0, "0:01"},
        {TimerMode::Countdown, AtZero::Hide, 300, 0, "hidden"},
        {TimerMode::Countdown, AtZero::Hold, 310, 0, "0:00"},
        {TimerMode::Countdown, AtZero::CountUp, 365.9, 0, "-1:05"},
        {TimerMode::CountdownToTime, AtZero::CountUp, 0, -30, "0:30"},
        {TimerMode::CountdownToTime, AtZero::CountUp, 0, 30, "-0:30"},
        {TimerMode::Stopwatch, AtZero::Hide, 65.9, 0, "1:05"},
        {TimerMode::Clock, AtZero::Hide, 0, 61, "20:01"},
    };
    // The countdown runs from 300 seconds: 65.4 elapsed leaves 234.6, rounded up to 235, or 3:55.
    // Past zero, 65.9 over rounds up to -65, or -1:05, while the stopwatch rounds 65.9 down.
    for (const auto& c : cases) {
        params.set(Param::TimerMode, c.mode);
        params.set(Param::AtZero, c.atZero);
        const LocalTime now{.secondsOfDay = 20 * 3600 + c.secondsPastEight, .epoch = 1e9};
        const std::optional<TimerValue> value = timerValue(params, c.elapsed, now);
        EXPECT_EQ(value ? value->display : "hidden", c.shown);
    }

    params.set(Param::TimerMode, TimerMode::Countdown);
    // The target is an absolute time: now plus the 200 seconds that are left of 300.
    EXPECT_EQ(timerValue(params, 100, {.epoch = 1e9})->target, 1e9 + 200);
    params.set(Param::TimerMode, TimerMode::CountdownToTime);
    params.storeText(Param::TargetTime, "teatime");
    // A time that cannot be read still yields a value, with dashes to show, rather than none.
    EXPECT_EQ(timerValue(params, 0, {})->display, "--:--");
}

} // namespace
} // namespace text
