#pragma once

#include <string_view>

namespace text {

/// The blanks within a line.
inline constexpr std::string_view kSpaceAndTab = " \t";

/// Whether `c` is in `base::kWhiteSpace`.
constexpr bool isWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace text
