/*
 * Computes a still picture of overlapping lamps, each pixel from its relative position alone, so
 * the same size gives the same picture.
 */
#include "host/Clip.h"

#include "base/Numeric.h"

#include <array>
#include <cmath>

namespace host {
namespace {

using Rgb = std::array<float, 3>;

/// A soft round pool of light; lengths are fractions of the picture.
struct Lamp {
    // A centre may lie outside the picture: y = 1.20 is below the bottom edge, and just the rim of
    // that light shows.
    float x, y, radius;
    Rgb color;
};

constexpr Rgb kGround = {0.03f, 0.03f, 0.09f};
constexpr Lamp kLamps[] = {
    {0.08f, 0.10f, 0.45f, {0.10f, 0.16f, 0.55f}},
    {0.92f, 0.95f, 0.45f, {0.70f, 0.14f, 0.30f}},
    {0.62f, 1.20f, 0.32f, {0.55f, 0.32f, 0.02f}},
    {0.10f, 1.05f, 0.30f, {0.00f, 0.32f, 0.36f}},
};

Pixel lightAt(float x, float y) {
    Rgb light = kGround;
    for (const Lamp& lamp : kLamps) {
        // Measured in radii: the strength is 1 at the centre and about 0.37 at one radius, and
        // fades without a hard edge.
        const float distance = std::hypot(x - lamp.x, y - lamp.y) / lamp.radius;
        const float strength = std::exp(-distance * distance);
        for (std::size_t c = 0; c < light.size(); ++c)
            light[c] += strength * lamp.color[c];
    }
    // The half is for rounding: 0.03 gives 7.65 + 0.5 = 8.15, so 8.
    const auto toByte = [](float value) { return base::toInt<std::uint8_t>(255 * value + 0.5f); };
    return {toByte(light[0]), toByte(light[1]), toByte(light[2]), 255};
}

} // namespace

Image generatedClip(int width, int height) {
    Image image(width, height);
    // Sampling at pixel centres keeps the edges even: a width of 4 gives 0.125 to 0.875.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.at(x, y) = lightAt((x + 0.5f) / width, (y + 0.5f) / height);
    return image;
}

} // namespace host
