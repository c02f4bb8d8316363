#pragma once

#include "textinput/LocalTime.h"

#include <string_view>

// What users type into the timer's parameters. Each parser writes its result only when it returns true.
namespace text {

/// "19:30", "19:30:15", "7" or "7h", as seconds since midnight.
bool parseTimeOfDay(std::string_view text, double& seconds);

/// "90", "1:30", "1:00:00", "1h 30m" or "5 min", as seconds.
bool parseDuration(std::string_view text, double& seconds);

/// "24.12.", "24.12.2025 18:30" or "2025-12-24 18:30" in local time, as Unix seconds. A date without a year
/// that lies more than 12 hours before `now` means next year's.
bool parseDateTime(std::string_view text, const LocalTime& now, double& epoch);

} // namespace text
