/*
 * Measures running time and turns it, the wall clock or the counter's parameters into what a timer
 * shows. `Timer` only adds up seconds; `timerValue` takes them as `elapsed` and picks the reading
 * by "Timer Mode". An empty optional hides the text, while a time that cannot be read shows
 * "--:--". `timerMistake` parses the same parameters again to explain that display in the log, or
 * to warn of a duration whose digits were joined.
 */
#include "plugin/sources/Timer.h"

#include "base/Ascii.h"
#include "base/CLocale.h"
#include "textinput/NumberFormat.h"
#include "textinput/TimeFormat.h"
#include "textinput/TimeParser.h"
#include "textinput/Utf8.h"
#include "textinput/WhiteSpace.h"

#include <utility>

namespace text {
namespace {

TimeFormat timeFormat(const Parameters& params) {
    return params.choiceUpTo(Param::TimeFormat, TimeFormat::Days);
}

TimerValue textOnly(std::string display) {
    return {.display = std::move(display)};
}

TimerValue unreadable() {
    return textOnly("--:--");
}

// A date with a time gives an epoch directly; a bare time of day is only a place in the day, so
// its distance from now is added to the current epoch.
std::optional<double> targetEpoch(const std::string& typed, const LocalTime& now) {
    double value = 0;
    if (parseDateTime(typed, now, value))
        return value;
    if (parseTimeOfDay(typed, value))
        return now.epoch + secondsUntil(value, now);
    return std::nullopt;
}

std::optional<TimerValue> countdown(const Parameters& params, double remaining, double target) {
    const bool over = remaining <= 0;
    if (over && params.is(Param::AtZero, AtZero::Hide))
        return std::nullopt;
    const bool countsUp = over && params.is(Param::AtZero, AtZero::CountUp);
    // Past zero, only CountUp keeps the negative number: a `remaining` of -5 stays -5 there and
    // otherwise becomes 0.
    const double seconds = over && !countsUp ? 0 : remaining;
    return TimerValue{.display = formatDuration(seconds, timeFormat(params), !countsUp),
                      .hasValue = true,
                      .seconds = seconds,
                      .roundUp = !countsUp,
                      .hasTarget = true,
                      .target = target};
}

TimerValue counter(const Parameters& params) {
    const double from = params[Param::CountFrom];
    // "Count" is held between 0 and 1 and blends the two ends: from 10 to 20 at 0.25 gives 12.5.
    // An end below the start counts down.
    const double value =
        from + (params[Param::CountTo] - from) * base::clampSafe(params[Param::Count], 0.0f, 1.0f);
    return textOnly(formatNumber(value, params.whole(Param::Decimals),
                                 params.choiceUpTo(Param::NumberFormat, NumberStyle::Apostrophe)));
}

/// The numbers of a duration whose digits white space alone parts, as "1 30", which the reading between
/// colons joins into one (130), one text each; none when it joins nothing, and when the text is read in
/// units, where white space parts numbers.
std::vector<std::string> spacedNumbers(std::string_view typed) {
    // Begins with one empty text, so that `back()` is valid from the first character on.
    std::vector<std::string> numbers(1);
    bool parted = false;
    bool joins = false;
    for (const char c : typed) {
        if (isWhiteSpace(c)) {
            // White space parts only once the current number has begun, so spaces at the start or
            // after a colon do not count. Trailing ones have no effect either, since no digit
            // follows to use up the flag.
            parted = !numbers.back().empty();
        } else if (c == ':') {
            numbers.emplace_back();
            parted = false;
        } else if (base::isDigit(c) || c == '.' || c == ',') {
            if (std::exchange(parted, false)) {
                numbers.emplace_back();
                joins = true;
            }
            numbers.back() += c;
        } else {
            return {};
        }
    }
    // "1:2 30" gives 1, 2 and 30, while "1:30" joins nothing and gives none.
    return joins ? numbers : std::vector<std::string>{};
}

/// The host log's line on a "Duration" whose digits white space alone parts, which are read as one number,
/// and on what was likely meant; empty for any other.
std::string joinedDigits(std::string_view typed, double seconds) {
    const std::vector<std::string> numbers = spacedNumbers(typed);
    if (numbers.empty())
        return "";
    const std::string read = "Text: Duration '" + excerpt(typed) + "' is read as " +
                             base::format("%.10g", seconds) + " seconds (" +
                             formatDuration(seconds, TimeFormat::Auto, false) +
                             "), since digits that white space alone parts are one number";
    if (numbers.size() > 3)
        return read + "; write minutes and seconds as 1:30 or 1m 30s";
    const char* const units[] = {"h", "m", "s"};
    // There are at least two numbers here, since a join adds one. Two start at "m" and three at
    // "h", so "1 30" becomes 1:30 or 1m 30s.
    const std::size_t first = 3 - numbers.size();
    std::string colons;
    std::string spelled;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        colons += (k > 0 ? ":" : "") + numbers[k];
        spelled += (k > 0 ? " " : "") + numbers[k] + units[first + k];
    }
    const bool hasColon = typed.find(':') != std::string_view::npos;
    return read + "; for " + (first == 0 ? "hours, minutes and seconds" : "minutes and seconds") + " write " +
           colons + (hasColon ? "" : " or " + spelled);
}

} // namespace

void Timer::timerStart(double now) {
    // A second start must keep the first start time, or the seconds run so far would be lost.
    if (!timerRunning)
        timerStartTime = now;
    timerRunning = true;
}

void Timer::timerStop(double now) {
    // Must come before the flag is cleared, since `timerElapsed` adds the current run only while
    // it is set. A run from 10 to 14 leaves 4; started again at 20, the timer reads 7 at 23.
    timerAccumulated = timerElapsed(now);
    timerRunning = false;
}

void Timer::timerReset(double now) {
    timerAccumulated = 0;
    timerStartTime = now;
}

void Timer::onClipStart(const Parameters& params, double now) {
    const auto mode = params.choice<TimerMode>(Param::TimerMode);
    if (params.on(Param::StartWithClip) && (mode == TimerMode::Countdown || mode == TimerMode::Stopwatch)) {
        // The reset is needed even on a running timer, whose start time `timerStart` leaves alone.
        timerReset(now);
        timerStart(now);
    }
}

std::optional<TimerValue> timerValue(const Parameters& params, double elapsed, const LocalTime& now) {
    switch (params.choice<TimerMode>(Param::TimerMode)) {
    case TimerMode::Clock:
        return TimerValue{.display = formatTimeOfDay(now.secondsOfDay, timeFormat(params)),
                          .hasValue = true,
                          .seconds = now.secondsOfDay,
                          .wrapDay = true};
    case TimerMode::CountdownToTime: {
        const std::optional<double> target = targetEpoch(params.text(Param::TargetTime), now);
        return target ? countdown(params, *target - now.epoch, *target) : unreadable();
    }
    case TimerMode::Countdown: {
        double duration = 0;
        if (!parseDuration(params.text(Param::Duration), duration))
            return unreadable();
        // The target is the epoch at which the time is up if the timer runs on; while the timer
        // stands still, it moves along with the clock.
        return countdown(params, duration - elapsed, now.epoch + (duration - elapsed));
    }
    case TimerMode::Stopwatch:
        return TimerValue{.display = formatDuration(elapsed, timeFormat(params), false),
                          .hasValue = true,
                          .seconds = elapsed};
    case TimerMode::Counter: return counter(params);
    }
    return TimerValue{};
}

std::string timerMistake(const Parameters& params, const TimerValue& shown, const LocalTime& now) {
    const auto mode = params.choice<TimerMode>(Param::TimerMode);
    const std::string& target = params.text(Param::TargetTime);
    // A shown value spares the parsing; a missing one alone does not prove a bad text, so the
    // target is parsed again.
    if (mode == TimerMode::CountdownToTime && !shown.hasValue && !targetEpoch(target, now))
        return "Text: Target Time '" + excerpt(target) +
               "' is no time, so the countdown shows --:--; give a time of day " +
               "such as 20:00, or a date and time such as 2027-12-24 20:00 or 24.12.2027 20:00";
    if (mode != TimerMode::Countdown)
        return "";
    double duration = 0;
    const std::string& typed = params.text(Param::Duration);
    if (!parseDuration(typed, duration))
        return "Text: Duration '" + excerpt(typed) +
               "' is no duration, so the countdown shows --:--; give one such as " + "5:00, 90 or 1h 30m";
    return joinedDigits(typed, duration);
}

} // namespace text
