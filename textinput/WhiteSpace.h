#pragma once

#include <string_view>

namespace text {

/// White space as the "C" locale has it: `base::kBlanks` with the vertical tab and the form feed.
inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

/// The blanks within a line.
inline constexpr std::string_view kSpaceAndTab = " \t";

/// Whether `c` is in `kWhiteSpace`.
constexpr bool isWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace text
