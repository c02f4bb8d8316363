#include "plugin/sources/Timer.h"

#include "textinput/NumberFormat.h"
#include "textinput/TimeFormat.h"
#include "textinput/TimeParser.h"
#include "textinput/Utf8.h"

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
    const double value =
        from + (params[Param::CountTo] - from) * base::clampSafe(params[Param::Count], 0.0f, 1.0f);
    return textOnly(formatNumber(value, params.whole(Param::Decimals),
                                 params.choiceUpTo(Param::NumberFormat, NumberStyle::Apostrophe)));
}

} // namespace

void Timer::timerStart(double now) {
    if (!timerRunning)
        timerStartTime = now;
    timerRunning = true;
}

void Timer::timerStop(double now) {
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

std::string timerMistake(const Parameters& params, const LocalTime& now) {
    const auto mode = params.choice<TimerMode>(Param::TimerMode);
    const std::string& target = params.text(Param::TargetTime);
    if (mode == TimerMode::CountdownToTime && !targetEpoch(target, now))
        return "Text: Target Time '" + excerpt(target) +
               "' is no time, so the countdown shows --:--; give a time of day " +
               "such as 20:00, or a date and time such as 2027-12-24 20:00 or 24.12.2027 20:00";
    double duration = 0;
    const std::string& typed = params.text(Param::Duration);
    if (mode == TimerMode::Countdown && !parseDuration(typed, duration))
        return "Text: Duration '" + excerpt(typed) +
               "' is no duration, so the countdown shows --:--; give one such as " + "5:00, 90 or 1h 30m";
    return "";
}

} // namespace text
