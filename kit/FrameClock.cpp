/*
 * Gathers what the host sends between frames and turns it into one step per frame. `hostTime` and
 * `connect` only accumulate; `tick` takes what they left and clears it, so each report counts in
 * one tick. `tick` then judges stalls and jumps, updates the frame period and the host's rate, and
 * last picks the step for the mode, which relies on both.
 */
#include "kit/FrameClock.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ffglkit {
namespace {

constexpr double kStallSeconds = 0.25;
constexpr double kRewindSeconds = 0.25;
constexpr double kStaleSeconds = 2;
constexpr double kLongestStepSeconds = 0.1;
constexpr double kShortestPeriodSeconds = 1.0 / 240;
constexpr double kRateWindowSeconds = 0.5;
constexpr double kMillisecond = 0.001;

} // namespace

void FrameClock::hostTime(double x) {
    if (!std::isfinite(x))
        return;
    // The first value only sets the baseline. Steps forward and back are kept apart: 1.0, 1.5, 1.2
    // gives an advance of 0.5 and a smallest step of -0.3, so a rewind within a frame is not
    // hidden by later progress.
    if (hostCalled) {
        const double step = x - lastHost;
        hostMinStep = std::min(step, hostMinStep);
        if (step > 0) {
            hostAdvance += step;
            hostMoved = true;
        }
    }
    lastHost = x;
    hostCalled = true;
}

void FrameClock::connect() {
    if (connects++ > 0)
        reconnected = true;
}

FrameClock::Tick FrameClock::tick(double now, Mode mode) {
    const double advance = std::exchange(hostAdvance, 0);
    const double minStep = std::exchange(hostMinStep, 0);
    const bool wasReconnected = std::exchange(reconnected, false);
    // The first tick has no earlier wall time to measure from, so its `dt` is 0 and any host
    // advance before it is dropped.
    if (lastWall < 0) {
        lastWall = firstTick = now;
        return {.first = true, .hostUnit = hostUnit};
    }

    const double step = now - std::exchange(lastWall, now);
    const bool stalled = step > kStallSeconds;
    Tick result{.gap = stalled ? step : 0, .wallStep = step, .hostAdvance = advance};
    result.backwards = (hostUnit > 0 ? hostUnit : 1) * minStep < -kRewindSeconds;
    result.stale = wasReconnected && now - firstTick > kStaleSeconds;
    result.discontinuity = result.backwards || result.stale;
    // Samples from both sides of a jump would give a false rate. With `phase` at 0, a stalled
    // smoothed step comes to exactly one period at the current rate.
    if (stalled || result.backwards) {
        samples.clear();
        phase = 0;
    }

    // Must come before the step is chosen: it leaves `period` above 0, and `smoothedStep` divides
    // by it.
    updatePeriod(step);
    if (hostCalled && !hostUnusable)
        updateRate(now);
    result.period = period;
    result.rate = rate;
    result.hostUnit = hostUnit;

    // A mode value outside the enum is treated as `Smoothed`.
    if (mode != Mode::Host && mode != Mode::Wall)
        result.dt = smoothedStep(step);
    else if (mode == Mode::Host && hostCalled)
        result.dt = hostStep(step, advance, result.backwards);
    else if (stalled)
        result.dt = period;
    else
        result.dt = std::clamp(step, 0.0, kLongestStepSeconds);
    return result;
}

double FrameClock::medianPeriod() const {
    auto sorted = periods;
    // Only the first `periodCount` entries are filled. An even count takes the upper middle: of
    // four, the third smallest.
    std::nth_element(sorted.begin(), sorted.begin() + periodCount / 2, sorted.begin() + periodCount);
    return periodCount > 0 ? sorted[periodCount / 2] : 0;
}

void FrameClock::updatePeriod(double step) {
    const int capacity = static_cast<int>(periods.size());
    if (step > 0 && step <= kStallSeconds) {
        periods[writeIndex] = step;
        writeIndex = (writeIndex + 1) % capacity;
        periodCount = std::min(periodCount + 1, capacity);
    }
    const double measured =
        periodCount >= 3 ? medianPeriod() : std::clamp(step, kShortestPeriodSeconds, kLongestStepSeconds);
    // Jitter is smoothed away, but a new frame rate is taken at once.
    const bool sameRate = period > 0 && std::abs(measured - period) <= 0.15 * period;
    // At a period of 16.7 ms, a measured 17.5 ms moves it by 3% of the difference, while 33.3 ms
    // replaces it.
    period = sameRate ? period + 0.03 * (measured - period) : measured;
}

void FrameClock::updateRate(double now) {
    samples.push_back({now, lastHost});
    // Drops the oldest sample only while the next one still reaches back the whole window, so the
    // span does not shrink below it.
    while (samples.size() >= 3 && now - samples[1].wall >= kRateWindowSeconds)
        samples.pop_front();
    const double span = samples.back().wall - samples.front().wall;
    if (span < kRateWindowSeconds / 2 || !hostMoved)
        return;

    const double unitsPerSecond = (samples.back().host - samples.front().host) / span;
    // The unit is settled once and then kept until a reset: 500 units in 0.5 s is 1000 a second,
    // so milliseconds. Two a second fits neither unit, and `tick` stops measuring, which leaves
    // `rate` at 1. At 0.01 or less, as when paused, the question stays open.
    if (hostUnit <= 0) {
        if (unitsPerSecond > 0.8 && unitsPerSecond < 1.25)
            hostUnit = 1;
        else if (unitsPerSecond > 800 && unitsPerSecond < 1250)
            hostUnit = kMillisecond;
        else if (unitsPerSecond > 0.01)
            hostUnusable = true;
    }
    if (hostUnit <= 0)
        return;

    double measured = unitsPerSecond * hostUnit;
    if (measured > 20 || measured < -0.01 || std::abs(measured - 1) < 0.04)
        measured = 1;
    rate += 0.15 * (measured - rate);
    if (std::abs(rate - 1) < 0.002)
        rate = 1;
}

double FrameClock::hostStep(double step, double advance, bool backwards) const {
    // A guess for the frames before the unit is settled: an advance of 16 in 0.016 s is 1000 a
    // second, so it is read as milliseconds.
    const bool looksLikeMilliseconds = step > 0 && advance / step > 100;
    const double unit = hostUnit > 0 ? hostUnit : looksLikeMilliseconds ? kMillisecond : 1;
    const double seconds = advance * unit;
    // However long the wall clock stalled, a step that a frame could take is the host's own; only a leap of
    // its own time is a stall, which makes no jump.
    if (seconds > kStallSeconds || backwards)
        return period;
    return std::clamp(seconds, 0.0, kLongestStepSeconds);
}

double FrameClock::smoothedStep(double step) {
    const bool stalled = step > kStallSeconds;
    // With a period of 16.67 ms, a step of 35 ms counts as 2 frames, leaving an error of 1.67 ms.
    // Only 2% of that is added now; the rest stays in `phase` for later frames. The limit of a
    // quarter period keeps the correction from turning a step backwards.
    const double frames = stalled ? 1 : std::max(1.0, std::round(step / period));
    const double error = std::clamp(stalled ? phase : step - frames * period + phase, -0.5, 0.5);
    const double correction = std::clamp(0.02 * error, -0.25 * period, 0.25 * period);
    phase = error - correction;
    return rate * (frames * period + correction);
}

} // namespace ffglkit
