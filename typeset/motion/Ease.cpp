/*
 * Shapes a fraction by closed formulas that keep no state, the bounce being pieced together from
 * parabolas.
 */
#include "typeset/motion/Ease.h"

#include <cmath>

namespace text {
namespace {

float cube(float x) {
    return x * x * x;
}

/// A fall and three ever smaller hops, all arcs of one parabola.
float bounce(float f) {
    constexpr float kSpeed = 2.75f;
    // `peak` is the arc's lowest value. Neighbouring arcs meet at 1, as their half widths show:
    // 0.5 squared + 0.75, and 0.25 squared + 0.9375.
    const auto arc = [f](float peakTime, float peak) {
        const float t = f - peakTime / kSpeed;
        return kSpeed * kSpeed * t * t + peak;
    };
    if (f < 1 / kSpeed)
        return arc(0, 0);
    if (f < 2 / kSpeed)
        return arc(1.5f, 0.75f);
    if (f < 2.5f / kSpeed)
        return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

} // namespace

float eased(Ease ease, float f) {
    constexpr float kThirdOfATurn = 2.0943952f;
    // Pins the ends, where the formulas may be slightly off: Elastic would give about 1.0005 at 1.
    // Values outside the range come back unchanged, not clamped.
    if (f <= 0 || f >= 1)
        return f;
    switch (ease) {
    case Ease::Smooth: return f * f * (3 - 2 * f);
    case Ease::Out: return 1 - cube(1 - f);
    case Ease::Overshoot: return 1 + 2.70158f * cube(f - 1) + 1.70158f * (f - 1) * (f - 1);
    case Ease::In: return cube(f);
    case Ease::InOut: return f < 0.5f ? 4 * cube(f) : 1 - cube(2 - 2 * f) / 2;
    case Ease::Bounce: return bounce(f);
    case Ease::Elastic: return std::exp2(-10 * f) * std::sin((10 * f - 0.75f) * kThirdOfATurn) + 1;
    default: return f;
    }
}

} // namespace text
