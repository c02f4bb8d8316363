#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace text {

/// The nearest IEEE 754 half, ties away from zero. A finite value of 65536 or more gives the largest finite
/// half.
constexpr std::uint16_t floatToHalf(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t exponent = bits >> 23 & 0xFF;
    const std::uint32_t mantissa = bits & 0x7FFFFF;
    std::uint32_t magnitude = 0;
    if (exponent >= 113 && exponent <= 142)
        magnitude = ((exponent - 112) << 10 | mantissa >> 13) + (mantissa >> 12 & 1);
    else if (exponent == 255)
        magnitude = mantissa != 0 ? 0x7E00 : 0x7C00;
    else if (exponent > 142)
        magnitude = 0x7BFF;
    else if (exponent >= 102)
        magnitude = (((mantissa | 0x800000) >> (113 - exponent)) + 0x1000) >> 13;
    return static_cast<std::uint16_t>((bits >> 16 & 0x8000) | magnitude);
}

/// `floatToHalf` of four floats at once, for whole fields. Off the common range it takes them one by one.
inline void floatsToHalves(const float* four, std::uint16_t* out) {
    using Words [[gnu::vector_size(16)]] = std::uint32_t;
    using Halves [[gnu::vector_size(8)]] = std::uint16_t;
    Words bits;
    std::memcpy(&bits, four, sizeof bits);
    const Words exponent = bits >> 23 & 0xFF;
    const Words mantissa = bits & 0x7FFFFF;
    const auto inRange = exponent - 113 <= 29;
    if (!(inRange[0] && inRange[1] && inRange[2] && inRange[3])) {
        for (int i = 0; i < 4; ++i)
            out[i] = floatToHalf(four[i]);
        return;
    }
    const Words half =
        (bits >> 16 & 0x8000) | (((exponent - 112) << 10 | mantissa >> 13) + (mantissa >> 12 & 1));
    const Halves narrow = __builtin_convertvector(half, Halves);
    std::memcpy(out, &narrow, sizeof narrow);
}

/// The exact value of an IEEE 754 half.
constexpr float halfToFloat(std::uint16_t half) {
    const std::uint32_t exponent = half >> 10 & 0x1F;
    const std::uint32_t mantissa = half & 0x3FF;
    const float magnitude =
        exponent == 0 ? static_cast<float>(mantissa) * 0x1p-24f
                      : std::bit_cast<float>((exponent == 31 ? 255 : exponent + 112) << 23 | mantissa << 13);
    return half & 0x8000 ? -magnitude : magnitude;
}

} // namespace text
