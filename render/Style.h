#pragma once

#include "render/Geometry.h"

#include <algorithm>
#include <cstdint>

namespace sdfkit {

/// Straight alpha, each part 0 to 1. An alpha of 0 switches an effect off.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

enum class FillKind : std::int32_t {
    Solid = 0,
    BlockGradient = 1,
    CharacterGradient = 2, ///< Drawn solid: the colours come as tints of the instances.
    Stripes = 3,
    Halftone = 4,
    Checker = 5,
    Noise = 6,
    Led = 7,
};

/// Where the first outline lies against the shape's own.
enum class OutlineEdge : std::int32_t { Outside = 0, Centred = 1, Inside = 2 };

/// The look of one frame. Lengths are output px, offsets have y down, and angles are radians that turn
/// counter-clockwise on screen.
struct Style {
    Color fill;
    FillKind fillKind = FillKind::Solid;
    Color fill2;
    float gradientAngle = 0;
    float patternScale = 24; ///< The period of patterns and LED cells, in block px.
    float patternAngle = 0;
    float patternOffset = 0; ///< The phase, in periods.

    float outlineWidth = 0;
    OutlineEdge outlineEdge = OutlineEdge::Outside;
    bool sharpCorners = false; ///< Mitred offsets in place of round ones.
    Color outline;
    float outline2Width = 0; ///< The second outline lies outside the first.
    Color outline2;

    Color glow;
    float glowRadius = 0;
    float glowStrength = 0;
    Color innerGlow;
    float innerGlowRadius = 0;
    float innerGlowStrength = 1;

    Color innerShadow;
    Vec2 innerShadowOffset;
    float innerShadowSoftness = 0;

    Color plate;
    float plateBorderWidth = 0; ///< Inside the plate's outline.
    Color plateBorder;
    float plateRadius = 0; ///< Of the fillets between plates that overlap; corner radii are the instances'.

    Color shadow;
    Vec2 shadowOffset;
    float shadowBlur = 0;
    float shadowSpread = 0;

    float edgeSoftness = 1;    ///< The width of anti-aliasing.
    float extraReach = 0;      ///< What animation and extrusion need of the glyphs' fields.
    float plateExtraReach = 0; ///< What animation needs around plates.

    bool hasGlow() const { return glow.a > 0 && glowStrength > 0; }
    bool hasInnerGlow() const { return innerGlow.a > 0 && innerGlowRadius > 0 && innerGlowStrength > 0; }
    bool hasShadow() const { return shadow.a > 0; }
    bool hasInnerShadow() const;

    /// The width of anti-aliasing as it is drawn.
    float edgeWidth() const { return std::max(0.25f, edgeSoftness); }
    /// The period of patterns as it is drawn.
    float patternPeriod() const { return std::max(1.0f, patternScale); }
    /// How far outside the shape's outline the first outline ends.
    float outlineOuterPart() const;
    /// The signed distance at which the fill ends: 0, or negative where the first outline eats into it.
    float fillEdge() const;
    /// How far outside the shape's outline the outermost outline ends.
    float outerEdge() const;
    /// How far from a glyph's outline, outside or inside, any effect needs the distance.
    float reach() const;
    /// The same for plates.
    float plateReach() const;
    /// The radius of a lamp of the LED fill in block px; 0 for other fills.
    float lampRadius() const;
    /// The standard deviation of the drop shadow's blur.
    float shadowSigma() const;
    /// How far that blur spreads; 0 without a drop shadow.
    float shadowBlurReach() const;

    /// The style with the lengths of its effects multiplied by `k`. Anti-aliasing and patterns keep theirs.
    Style scaled(float k) const;
    /// Shrinks the effects until `reach()` fits `limit`, outlines last.
    void clampTo(float limit);
};

} // namespace sdfkit
