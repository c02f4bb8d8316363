#pragma once

#include "base/Numeric.h"

namespace text {

/// The part of `noise` that all units share at one step in time.
constexpr std::uint32_t noiseStream(std::uint32_t step, std::uint32_t seed) {
    return base::mix32(step + 0x632BE5ABu) ^ base::mix32(seed * 0x85EBCA77u + 0x165667B1u);
}

/// A unit's random value in -1 to 1. Saved compositions depend on its exact values.
constexpr float noise(std::uint32_t stream, std::uint32_t unit) {
    constexpr std::uint32_t kLargest = 0xFFFFFF;
    const std::uint32_t bits = base::mix32(unit * 0x9E3779B9u ^ stream) & kLargest;
    return static_cast<float>(bits) / static_cast<float>(kLargest) * 2 - 1;
}

} // namespace text
