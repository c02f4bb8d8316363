/*
 * Bends straight text by moving each glyph on its own. `placeOnPath` finds where the middle of the
 * advance goes and how the path is turned there, then steps back half the advance along that
 * direction to reach the glyph's origin. Nothing is kept between calls.
 */
#include "typeset/motion/Path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace text {

float signedRadius(const PathParams& path) {
    if (std::abs(path.radius) >= 1)
        return path.radius;
    return path.radius < 0 ? -1.0f : 1.0f;
}

namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;

// These three give the point on the path that the middle of the glyph's advance goes to.

PathPlacement onArc(const PathParams& path, float cx, float y) {
    const float radius = signedRadius(path);
    // With radius 400, `cx` 200 on baseline 0 turns by 0.5 and lands near (192, 49). A negative
    // radius flips the sign of both angle and distance, so the text still runs to the right while
    // its ends bend up.
    const float angle = std::copysign(kTurn, radius) * path.offset + cx / radius;
    return {std::sin(angle) * (radius - y), radius - std::cos(angle) * (radius - y), angle};
}

PathPlacement onCircle(const PathParams& path, float turnsFromMiddle, float aboveFirstBaseline) {
    const float radius = signedRadius(path);
    const float turn = turnsFromMiddle * kTurn;
    const float angle = std::copysign(kTurn, radius) * path.offset + (radius < 0 ? -turn : turn);
    const float distance = radius + aboveFirstBaseline;
    return {std::sin(angle) * distance, -std::cos(angle) * distance, angle};
}

PathPlacement onWave(const PathParams& path, float cx, float y) {
    const float period = std::max(std::abs(path.waveLength), 1.0f);
    const float phase = (cx / period + path.offset) * kTurn;
    // The derivative of the height by `cx`, so that the glyph lies along the tangent.
    const float slope = path.waveHeight * kTurn / period * std::cos(phase);
    return {cx, y + std::sin(phase) * path.waveHeight, std::atan(slope)};
}

} // namespace

PathPlacement placeOnPath(const PathParams& path, float cx, float y, float advance, float lineLeft,
                          float span, float firstBaseline) {
    PathPlacement middle{cx, y, 0};
    switch (path.shape) {
    case PathShape::Off: break;
    case PathShape::Arc: middle = onArc(path, cx, y); break;
    case PathShape::Circle: {
        const float length = std::max(span, 1.0f);
        // The line's middle gets turn 0, and the ends of the span get -0.5 and 0.5, which meet on
        // the far side.
        middle = onCircle(path, (cx - (lineLeft + length * 0.5f)) / length, firstBaseline - y);
        break;
    }
    case PathShape::Wave: middle = onWave(path, cx, y); break;
    }
    const float half = advance * 0.5f;
    return {middle.x - std::cos(middle.angle) * half, middle.y - std::sin(middle.angle) * half, middle.angle};
}

} // namespace text
