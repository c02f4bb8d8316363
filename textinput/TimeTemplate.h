#pragma once

#include "textinput/LocalTime.h"

#include <string>
#include <string_view>

namespace text {

/// What a clock, timer or counter shows in one frame.
struct TimerValue {
    /// The timer's own formatted text.
    std::string display;
    /// Whether `seconds` means anything. Without it only `{timer}`, `{time}` and `{date}` are tokens.
    bool hasValue = false;
    double seconds = 0;
    /// Round up to the smallest unit shown, as a countdown does.
    bool roundUp = false;
    /// `seconds` is a time of day, so every field wraps.
    bool wrapDay = false;
    bool hasTarget = false;
    /// The instant a countdown runs to, in Unix seconds.
    double target = 0;
};

/// Replaces the tokens of a time template: fields `{MM:SS}`, words `{M:minute/minutes}`, blocks
/// `{H?}`...`{/?}`, `{target}`, `{targetdate}`, `{timer}`, `{time}` and `{date}`. A template with neither a
/// token nor a live placeholder gives `timer.display`.
std::string expandTimeTemplate(std::string_view timeTemplate, const TimerValue& timer, const LocalTime& now);

} // namespace text
