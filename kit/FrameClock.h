#pragma once

#include <array>
#include <deque>

namespace ffglkit {

/// Turns the wall clock, the host's time and its connect calls into one animation step a frame, and tells
/// when the clip has restarted. Times are seconds, except that the host may count in milliseconds.
class FrameClock {
public:
    enum class Mode {
        /// Whole frame periods at the host's rate, slowly pulled towards the wall clock.
        Smoothed = 0,
        /// What the host's time advanced by, whatever the wall clock did; the wall clock if it sends none.
        Host = 1,
        Wall = 2,
    };

    struct Tick {
        /// The step by which to advance animation.
        double dt = 0;
        bool first = false;
        /// The host's time stepped back by more than a quarter of a second.
        bool backwards = false;
        /// The instance was connected again, more than two seconds after its first tick.
        bool stale = false;
        bool discontinuity = false;
        /// The wall step when it was a stall, else 0.
        double gap = 0;
        double wallStep = 0;
        /// In host units.
        double hostAdvance = 0;
        double period = 0;
        double rate = 1;
        double hostUnit = 0;
    };

    /// Takes one time value of the host; one that is not finite is ignored.
    void hostTime(double x);
    void connect();
    /// One frame; `now` is the steady clock.
    Tick tick(double now, Mode mode);
    void reset() { *this = {}; }
    /// The median of the recent frame periods; 0 when there is none.
    double medianPeriod() const;

private:
    struct Sample {
        double wall, host;
    };

    void updatePeriod(double step);
    void updateRate(double now);
    /// The step in `Host` mode once the host has sent time, which advanced by `advance` of its units.
    double hostStep(double step, double advance, bool backwards) const;
    double smoothedStep(double step);

    double lastWall = -1;
    double firstTick = -1;
    int connects = 0;
    bool reconnected = false;

    std::array<double, 31> periods{};
    int periodCount = 0;
    int writeIndex = 0;
    double period = 0;
    /// How far the smoothed steps lag behind the wall clock.
    double phase = 0;

    bool hostCalled = false;
    bool hostMoved = false;
    double lastHost = -1;
    /// The sum of the forward steps, and the largest step back, since the last tick.
    double hostAdvance = 0;
    double hostMinStep = 0;

    /// Seconds per host unit: 1, 0.001, or 0 while unsettled.
    double hostUnit = 0;
    /// The host's time runs at a rate that suits neither unit.
    bool hostUnusable = false;
    std::deque<Sample> samples;
    /// Host seconds per wall second.
    double rate = 1;
};

} // namespace ffglkit
