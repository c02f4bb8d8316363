#pragma once

#include <cstdint>
#include <string>

namespace text {

/// The option "Number Format", named by its thousands separator. Any other value acts as `Plain`.
enum class NumberStyle : std::int32_t {
    Plain = 0,      ///< 1234.5
    Comma = 1,      ///< 1,234.5
    Point = 2,      ///< 1.234,5
    Space = 3,      ///< 1 234,5
    Apostrophe = 4, ///< 1'234.5
};

/// `value` with 0 to 6 decimals. What rounds to zero has no minus; NaN reads as zero and infinities saturate.
std::string formatNumber(double value, std::int32_t decimals, NumberStyle style);

} // namespace text
