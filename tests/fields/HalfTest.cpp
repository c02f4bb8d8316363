/*
 * Checks the conversions between float and 16-bit half by exact bit patterns: first chosen
 * extremes, then a walk through the finite non-negative halves and their negatives, then four
 * conversions at once against single ones. The last test takes floatToHalf as its reference, so it
 * proves little unless the first two pass.
 */
#include "typeset/fields/Half.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using text::floatToHalf;
using text::halfToFloat;

TEST(Half, ConvertsTheEndsOfItsRange) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<float, int> cases[] = {
        {1, 0x3C00},        {65504, 0x7BFF},      {65520, 0x7C00},   {1e6f, 0x7BFF},
        {-1e6f, 0xFBFF},    {-kInfinity, 0xFC00}, {kNan, 0x7E00},    {-kNan, 0xFE00},
        {0x1p-25f, 0x0001}, {0x1p-26f, 0},        {-1e-30f, 0x8000},
    };
    for (const auto& [value, half] : cases)
        EXPECT_EQ(floatToHalf(value), half) << value;
    EXPECT_EQ(halfToFloat(0xFC00), -kInfinity);
    EXPECT_TRUE(std::isnan(halfToFloat(0x7E00)));
}

TEST(Half, EveryFiniteHalfIsExactAndTiesRoundAwayFromZero) {
    for (std::uint16_t half = 0; half < 0x7C00; ++half) {
        const int exponent = half >> 10;
        // The gap between neighbouring halves. Exponent 0 shares the gap of exponent 1, 2^-24, but
        // lacks the implicit 0x400. For 0x3C00 the exponent is 15 and the step 2^-10, so 1024
        // steps make 1.
        const float step = std::ldexp(1.0f, std::max(exponent, 1) - 25);
        const float value = step * static_cast<float>((half & 0x3FF) + (exponent > 0 ? 0x400 : 0));
        ASSERT_EQ(halfToFloat(half), value);
        ASSERT_EQ(halfToFloat(half | 0x8000), -value);
        ASSERT_EQ(floatToHalf(value + 0.49f * step), half);
        // Adding one to the bits carries from a full mantissa into the exponent, so the tie beyond
        // 0x7BFF, at -65520, yields 0xFC00, minus infinity.
        ASSERT_EQ(floatToHalf(-value - 0.5f * step), 0x8000 | (half + 1));
    }
}

TEST(Half, FourAtOnceConvertLikeOne) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Each group of four mixes the common range with the cases beyond it, in every lane.
    const float values[] = {0.5f,     1.0f,     -0.75f,    65519.0f, 65520.0f,  0.5f,          0.25f,   -1e6f,
                            1e-30f,   0x1p-20f, -0x1p-14f, 0.3f,     kInfinity, -0.0f,         1.0001f, 2.0f,
                            0.49999f, 0x1p-14f, -2.5f,     1e-3f,    1.0f,      std::nanf(""), 3.0f,    4.0f};
    for (std::size_t first = 0; first < std::size(values); first += 4) {
        std::uint16_t halves[4];
        text::floatsToHalves(values + first, halves);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(halves[i], floatToHalf(values[first + i])) << values[first + i];
    }
}

} // namespace
