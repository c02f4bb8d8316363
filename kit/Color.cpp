/*
 * Converts a hue-based colour to RGB by picking the sixth of the colour circle that the hue falls
 * in.
 */
#include "kit/Color.h"

#include "base/Numeric.h"

#include <cmath>

namespace ffglkit {

Rgba hsbaToRgba(float h, float s, float b, float a) {
    // Written this way round, the test also turns a NaN saturation into grey.
    if (!(s > 0))
        return {b, b, b, a};
    // Hue -0.25 wraps to 0.75, so `sixths` is 4.5: case 4, with `f` 0.5. A tiny negative hue can
    // round up to a full turn, 6, which the remainder below brings back to case 0.
    const float sixths = 6 * base::clampSafe(h - std::floor(h), 0.0f, 1.0f);
    const float f = sixths - std::floor(sixths);
    const float p = b * (1 - s);
    const float q = b * (1 - s * f);
    const float t = b * (1 - s * (1 - f));
    switch (base::toInt(sixths) % 6) {
    case 0: return {b, t, p, a};
    case 1: return {q, b, p, a};
    case 2: return {p, b, t, a};
    case 3: return {p, q, b, a};
    case 4: return {t, p, b, a};
    default: return {b, p, q, a};
    }
}

} // namespace ffglkit
