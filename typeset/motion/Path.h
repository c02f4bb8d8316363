#pragma once

namespace text {

enum class PathShape { Off, Arc, Circle, Wave };

/// The curve that lines are bent along. Lengths are px.
struct PathParams {
    PathShape shape = PathShape::Off;
    /// Of the arc or circle. A positive one has the centre below the text, a negative one above it.
    float radius = 400;
    /// Turns around the arc or circle, or periods along the wave.
    float offset = 0;
    float waveHeight = 40;
    float waveLength = 600;
};

/// The radius that the placement bends by: at least 1 px either way.
float signedRadius(const PathParams& path);

/// Where a glyph's origin goes, and how far it turns clockwise, in radians.
struct PathPlacement {
    float x = 0;
    float y = 0;
    float angle = 0;
};

/// The length that a line spreads once around the circle: its own and one average advance more, so that its
/// ends meet with even spacing.
inline float circleSpan(float lineLength, int glyphCount) {
    return glyphCount > 0 ? lineLength + lineLength / static_cast<float>(glyphCount) : lineLength;
}

/// Moves the glyph whose advance is centred at `cx` on the baseline `y` onto the path. The circle spreads the
/// length `span` from `lineLeft` once around, and gives `firstBaseline` the radius itself.
PathPlacement placeOnPath(const PathParams& path, float cx, float y, float advance, float lineLeft,
                          float span, float firstBaseline);

} // namespace text
