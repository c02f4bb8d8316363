/*
 * Drives a FrameClock with invented wall and host times and checks the step that each tick
 * reports. The Host helper keeps both times from one run to the next, so a test first lets the
 * clock settle and then disturbs it with a single odd frame. The cases cover the unit of the
 * host's time, stalls, rewinds, reconnects, useless values and the smoothed mode.
 */
#include "kit/FrameClock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ffglkit {
namespace {

using Mode = FrameClock::Mode;
constexpr double kFrame = 1.0 / 60;

/// A host at 60 Hz whose time advances by `rate` units a second, or that sends none.
struct Host {
    // Sends the host's time before each tick, as the tick takes its step from it, and returns the
    // last tick alone. The step applies to wall time, and to host time multiplied by the rate.
    FrameClock::Tick run(int frames, std::optional<double> rate, Mode mode = Mode::Host,
                         double step = kFrame) {
        FrameClock::Tick tick;
        for (int i = 0; i < frames; ++i) {
            if (rate)
                clock.hostTime(time += *rate * step);
            tick = clock.tick(wall += step, mode);
        }
        return tick;
    }

    FrameClock clock;
    double wall = 100;
    double time = 5;
};

TEST(FrameClock, StepsByTheHostsTimeInEitherUnit) {
    const struct {
        std::optional<double> rate;
        double dt, unit;
    } cases[] = {
        {std::nullopt, kFrame, 0},
        {1, kFrame, 1},
        {1000, kFrame, 0.001},
        {0, 0, 0},
        {2, 2 * kFrame, 0},
        {10, 0.1, 0},
        // Every step a leap, each a stall of its own.
        {50, kFrame, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate.value_or(-1));
        Host host;
        const FrameClock::Tick first = host.run(1, c.rate);
        EXPECT_TRUE(first.first);
        EXPECT_EQ(first.dt, 0);
        EXPECT_NEAR(host.run(1, c.rate).dt, c.dt, 1e-9) << "before the unit is known";
        const FrameClock::Tick later = host.run(60, c.rate);
        EXPECT_NEAR(later.dt, c.dt, 1e-9);
        EXPECT_NEAR(later.period, kFrame, 1e-9);
        EXPECT_EQ(later.hostUnit, c.unit);
        EXPECT_FALSE(later.first || later.discontinuity);
    }
}

TEST(FrameClock, AStallCostsOneFrameAndIsNoRestart) {
    for (const Mode mode : {Mode::Host, Mode::Wall, Mode::Smoothed}) {
        Host host;
        host.run(40, 1, mode);
        const FrameClock::Tick tick = host.run(1, 1, mode, 0.3);
        EXPECT_NEAR(tick.gap, 0.3, 1e-9);
        EXPECT_NEAR(tick.dt, kFrame, 1e-9);
        EXPECT_FALSE(tick.discontinuity);
    }
}

TEST(FrameClock, TheHostsTimeGivesTheStepHoweverLongTheWallClockPaused) {
    const struct {
        double unitsPerSecond, wallStep, hostStep, dt;
    } cases[] = {
        {1, 0.6, kFrame, kFrame},
        {1000, 0.6, kFrame, kFrame},
        {1, 0.6, 0.25, 0.1},
        {1, 1.5, 0, 0},
        // A leap of the host's time is a stall of its own, and costs a frame.
        {1, kFrame, 5, kFrame},
        {1, 0.6, 0.3, kFrame},
    };
    for (const auto& c : cases) {
        Host host;
        host.run(40, c.unitsPerSecond);
        host.clock.hostTime(host.time += c.unitsPerSecond * c.hostStep);
        const FrameClock::Tick tick = host.clock.tick(host.wall += c.wallStep, Mode::Host);
        EXPECT_NEAR(tick.dt, c.dt, 1e-9) << c.unitsPerSecond << " " << c.wallStep << " " << c.hostStep;
        EXPECT_FALSE(tick.discontinuity);
    }
}

TEST(FrameClock, ARewindOrALateReconnectRestartsTheClip) {
    Host host;
    host.clock.connect();
    host.run(60, 1000);
    // The next run adds 16.67 ms, so the clock sees 183 ms backwards here and 283 ms after the
    // second rewind.
    host.time -= 200;
    EXPECT_FALSE(host.run(1, 1000).backwards) << "a fifth of a second";
    host.time -= 300;
    EXPECT_TRUE(host.run(1, 1000).discontinuity);

    // Only 62 frames, about a second, have passed since the first connect; the later one comes
    // after two more seconds and does restart.
    host.clock.connect();
    EXPECT_FALSE(host.run(1, 1000).discontinuity) << "hosts connect twice as they start";
    EXPECT_FALSE(host.run(120, 1000).discontinuity);
    host.clock.connect();
    const FrameClock::Tick tick = host.run(1, 1000);
    EXPECT_TRUE(tick.stale && tick.discontinuity);
    EXPECT_FALSE(host.run(1, 1000).discontinuity);
}

TEST(FrameClock, ATimeThatIsNotFiniteIsIgnored) {
    Host host;
    host.run(60, 1);
    for (const double bad : {NAN, INFINITY, -INFINITY})
        host.clock.hostTime(bad);
    const FrameClock::Tick tick = host.run(1, 1);
    EXPECT_NEAR(tick.dt, kFrame, 1e-9);
    EXPECT_FALSE(tick.discontinuity);
}

TEST(FrameClock, SmoothedStepsHideJitterCountDroppedFramesAndFollowTheRate) {
    Host host;
    host.run(60, 1, Mode::Smoothed);
    // A frame 4 ms late moves the smoothed step by a fiftieth of that, 0.08 ms.
    EXPECT_NEAR(host.run(1, 1, Mode::Smoothed, kFrame + 0.004).dt, kFrame + 0.02 * 0.004, 1e-9);
    EXPECT_NEAR(host.run(1, 1, Mode::Smoothed, 2 * kFrame).dt, 2 * kFrame, 1e-3);
    EXPECT_NEAR(host.run(200, 0.5, Mode::Smoothed).dt, kFrame / 2, 1e-4);
    // A rate within a few percent of 1 is taken as exactly 1.
    EXPECT_EQ(host.run(200, 1.03, Mode::Smoothed).rate, 1);
    EXPECT_NEAR(host.run(17, 1, Mode::Smoothed, 2 * kFrame).period, 2 * kFrame, 1e-9) << "a new frame rate";
}

} // namespace
} // namespace ffglkit
