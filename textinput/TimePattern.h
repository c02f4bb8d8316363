#pragma once

#include "textinput/LocalTime.h"

#include <string>
#include <string_view>

// Patterns that users write, such as "HH:MM:SS.ff" and "DDDD, D. MMMM YYYY". A run of one letter is a field.
namespace text {

/// A time of day with the fields D, H, M, S and f, each wrapping as on a clock.
std::string formatTimePattern(std::string_view pattern, double seconds);

/// A date with the fields Y, M and D. Three M or D give a short name, and four the full one.
std::string formatDatePattern(std::string_view pattern, const LocalTime& date, std::string_view language);

/// Moves a language code that ends `pattern` after a ":", or is all of it, into `language`.
void splitLanguage(std::string& pattern, std::string& language);

/// A date by a pattern that may end in a language code. An empty pattern means "DD.MM.YYYY".
std::string formatLocalizedDate(std::string_view patternAndLanguage, const LocalTime& date);

} // namespace text
