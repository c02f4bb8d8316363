#pragma once

#include "plugin/params/Parameters.h"
#include "textinput/TimeTemplate.h"

#include <optional>

namespace text {

/// The running time of the countdown and the stopwatch. `now` is the steady clock in seconds.
class Timer {
public:
    void timerStart(double now);
    void timerStop(double now);
    /// Back to zero, running or not as before.
    void timerReset(double now);
    /// Runs from zero if "Start with Clip" asks for it.
    void onClipStart(const Parameters& params, double now);

    double timerElapsed(double now) const {
        return timerAccumulated + (timerRunning ? now - timerStartTime : 0);
    }

private:
    bool timerRunning = false;
    double timerAccumulated = 0;
    double timerStartTime = 0;
};

/// What "Timer Mode" shows when the timer has run for `elapsed` seconds; nothing when the text is to vanish.
std::optional<TimerValue> timerValue(const Parameters& params, double elapsed, const LocalTime& now);

/// The host log's line on why "Timer Mode" shows --:--, a text that is no time, or on a "Duration" that is
/// not read as it was likely meant; empty when it shows the time typed. `shown` is what it shows.
std::string timerMistake(const Parameters& params, const TimerValue& shown, const LocalTime& now);

} // namespace text
