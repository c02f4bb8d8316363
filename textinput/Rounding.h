#pragma once

#include "base/Numeric.h"

#include <cmath>
#include <cstdint>

namespace text {

/// How close to a whole second a time must come to count as that second.
inline constexpr double kSecondMargin = 1e-6;

/// `count` rounded down or up, saturating. Within `margin` of a whole number it is that number, so that the
/// error of a floating-point time never shows as a unit too many or too few.
inline std::int64_t wholeUnits(double count, double margin, bool roundUp) {
    return base::toInt<std::int64_t>(roundUp ? std::ceil(count - margin) : std::floor(count + margin));
}

} // namespace text
