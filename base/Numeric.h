#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>
#include <numbers>

namespace base {

inline constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

/// `x` truncated toward zero. What the integer cannot hold saturates, and NaN gives 0.
/// Every float that comes from outside becomes an integer through this function.
template <std::integral Int = int, std::floating_point Float>
constexpr Int toInt(Float x) {
    using Limits = std::numeric_limits<Int>;
    if (x >= static_cast<Float>(Limits::max()))
        return Limits::max();
    if (x > static_cast<Float>(Limits::min()))
        return static_cast<Int>(x);
    // Below the range, or NaN, which fails every comparison.
    return x <= static_cast<Float>(Limits::min()) ? Limits::min() : 0;
}

/// `toInt(x)` limited to `low` .. `high`.
template <std::floating_point Float>
constexpr int toIntIn(Float x, int low, int high) {
    return std::clamp(toInt(x), low, high);
}

/// `x` limited to `low` .. `high`. Unlike `std::clamp` it never lets NaN through: that gives `low`.
template <std::floating_point Float>
constexpr Float clampSafe(Float x, Float low, Float high) {
    return x > low ? (x < high ? x : high) : low;
}

/// Scatters the bits of `x`. Shuffles and animations that users have saved depend on its exact values.
constexpr std::uint32_t mix32(std::uint32_t x) {
    x = (x ^ (x >> 16)) * 0x7FEB352Du;
    x = (x ^ (x >> 15)) * 0x846CA68Bu;
    return x ^ (x >> 16);
}

} // namespace base
