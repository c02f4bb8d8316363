#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text {

/// The bytes of a decimal number.
inline constexpr std::string_view kDigits = "0123456789";

/// The value of a run of ASCII digits of any length, saturating; nothing when it is empty or holds another
/// byte.
std::optional<std::int64_t> parseDigits(std::string_view digits);

/// `value` in decimal, with zeros in front up to `width` bytes.
std::string zeroPadded(std::int64_t value, std::size_t width);

} // namespace text
