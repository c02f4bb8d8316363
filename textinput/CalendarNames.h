#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Names in the languages "en", "de", "fr", "es", "it" and "nl". An empty code means "en", and an unknown one
// gives an empty name.
namespace text {

/// Whether `code` is one of the six language codes.
bool isLanguage(std::string_view code);

/// The name of a weekday; 0 is Sunday, and any other number counts on from there.
std::string weekdayName(std::int32_t weekday, std::string_view language, bool shortName);

/// The name of month 1 to 12; empty for any other.
std::string monthName(std::int32_t month, std::string_view language, bool shortName);

} // namespace text
