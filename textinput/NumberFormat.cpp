/*
 * Prints the magnitude in the C locale's form first, then copies it character by character, adding
 * group separators and swapping the decimal point.
 */
#include "textinput/NumberFormat.h"

#include "base/CLocale.h"
#include "base/Numeric.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace text {
namespace {

constexpr int kMaxDecimals = 6;

struct Separators {
    // A string, since the narrow no-break space takes three bytes in UTF-8.
    std::string_view thousands;
    char decimal;
};

Separators separatorsOf(NumberStyle style) {
    constexpr std::string_view kNarrowNoBreakSpace = "\xE2\x80\xAF";
    switch (style) {
    case NumberStyle::Comma: return {",", '.'};
    case NumberStyle::Point: return {".", ','};
    case NumberStyle::Space: return {kNarrowNoBreakSpace, ','};
    case NumberStyle::Apostrophe: return {"'", '.'};
    default: return {"", '.'};
    }
}

} // namespace

std::string formatNumber(double value, std::int32_t decimals, NumberStyle style) {
    const double magnitude = base::clampSafe(std::abs(value), 0.0, std::numeric_limits<double>::max());
    const std::string digits = base::format("%.*f", std::clamp(decimals, 0, kMaxDecimals), magnitude);
    // Without decimals there is no point, and the integer part ends with the string.
    const std::size_t point = std::min(digits.find('.'), digits.size());
    const Separators separators = separatorsOf(style);

    // The rounded digits decide the sign: -0.04 with one decimal gives "0.0", without a minus.
    std::string text = value < 0 && digits.find_first_not_of("0.") != std::string::npos ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // In "1234.5" `point` is 4, so the separator goes before index 1.
        if (i > 0 && i < point && (point - i) % 3 == 0)
            text += separators.thousands;
        text += i == point ? separators.decimal : digits[i];
    }
    return text;
}

} // namespace text
