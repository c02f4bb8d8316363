#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers to and from text as the "C" locale has them, whatever locale the host has set.
// (Apple's standard library lacks the floating-point half of <charconv> on the systems we support.)
namespace base {

/// `printf` into a string.
[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);

/// The number that the whole of `text` spells as `strtod` reads it; nothing when it is not a finite number.
std::optional<double> parseDouble(std::string_view text);

} // namespace base
