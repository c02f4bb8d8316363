#include "base/Ascii.h"
#include "base/CLocale.h"
#include "base/Numeric.h"
#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace base {
namespace {

TEST(Numeric, ConversionsTruncateAndSaturate) {
    EXPECT_EQ(toInt(-2.9f), -2);
    EXPECT_EQ(toInt(NAN), 0);
    EXPECT_EQ(toInt(2147483648.0f), INT32_MAX);
    EXPECT_EQ(toInt(-INFINITY), INT32_MIN);
    EXPECT_EQ(toInt<std::int64_t>(9223372036854775808.0), INT64_MAX);
    EXPECT_EQ(toInt<std::uint32_t>(-1.0), 0u);
    EXPECT_EQ(toIntIn(1e30f, 1, 9), 9);
    EXPECT_EQ(clampSafe(NAN, 0.0f, 1.0f), 0.0f);
}

TEST(CLocale, IgnoresTheHostsLocaleAndLeavesItInForce) {
    const support::CommaLocale locale;
    EXPECT_EQ(format("%.2f", 1.5), "1.50");
    EXPECT_EQ(format("%.200f", 0.5), "0.5" + std::string(199, '0'));
    EXPECT_EQ(parseDouble("1.5"), 1.5);
    for (const char* bad : {"", ".", "1,5", "1e999", "nan"})
        EXPECT_EQ(parseDouble(bad), std::nullopt) << bad;
    EXPECT_EQ(lowered("A\xC4"), "a\xC4");
    EXPECT_TRUE(support::CommaLocale::inForce());
}

} // namespace
} // namespace base
