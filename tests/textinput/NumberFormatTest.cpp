/*
 * Checks number formatting under a locale with a decimal comma, which must not leak into the
 * result.
 */
#include "textinput/NumberFormat.h"

#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace text {
namespace {

TEST(NumberFormat, GroupsAndRoundsWhateverTheLocale) {
    const support::CommaLocale locale;
    // Decimals are held between 0 and 6, and an unknown style counts as plain. Rounding comes
    // before the sign and the grouping: -0.004 loses its minus, and 999.6 gains a separator.
    const struct {
        double value;
        int decimals;
        int style;
        const char* text;
    } cases[] = {
        {1234.5, 1, 0, "1234.5"},
        {1234567.891, 2, 1, "1,234,567.89"},
        {-123456.5, 4, 2, "-123.456,5000"},
        {1234.5, 1, 3, "1\u202F234,5"},
        {1234.5, 1, 4, "1'234.5"},
        {1234.5, 1, 5, "1234.5"},
        {999.6, -3, 1, "1,000"},
        {0.5, 9, 0, "0.500000"},
        {-0.004, 2, 2, "0,00"},
        {-0.006, 2, 0, "-0.01"},
        {NAN, 1, 1, "0.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.decimals, static_cast<NumberStyle>(c.style)), c.text);

    const std::string largest = formatNumber(-INFINITY, 0, NumberStyle::Plain);
    EXPECT_EQ(largest.substr(0, 8), "-1797693");
    // Infinity is held to the largest finite double, which has 309 digits, plus the minus.
    EXPECT_EQ(largest.size(), 310u);
}

} // namespace
} // namespace text
