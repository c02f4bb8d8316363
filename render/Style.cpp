/*
 * Works out how far a style's effects extend from a shape's edge, and shrinks them to fit a limit.
 * Distances are signed, with the inside negative: `fillEdge` and `outerEdge` place the outlines,
 * and `reach` adds the widest effect on either side. `clampTo` undoes that sum in the same order,
 * so the two must change together.
 */
#include "render/Style.h"

#include <algorithm>
#include <initializer_list>

namespace sdfkit {
namespace {

constexpr float kSigmaPerBlur = 0.3f;
constexpr float kLampRadiusPerCell = 0.42f;

} // namespace

bool Style::hasInnerShadow() const {
    return innerShadow.a > 0 &&
           (innerShadowOffset.x != 0 || innerShadowOffset.y != 0 || innerShadowSoftness > 0);
}

float Style::outlineOuterPart() const {
    if (outlineEdge == OutlineEdge::Outside)
        return outlineWidth;
    return outlineEdge == OutlineEdge::Centred ? outlineWidth / 2 : 0;
}

float Style::fillEdge() const {
    if (outlineWidth <= 0)
        return 0;
    if (outlineEdge == OutlineEdge::Inside)
        return -outlineWidth;
    return outlineEdge == OutlineEdge::Centred ? -outlineWidth / 2 : 0;
}

float Style::outerEdge() const {
    return outlineOuterPart() + outline2Width;
}

float Style::reach() const {
    const float outer = outerEdge();
    float effects = outer;
    if (hasGlow())
        effects = std::max(effects, outer + glowRadius);
    if (hasShadow())
        effects = std::max(effects, outer + shadowSpread);
    // An outline inside the edge needs depth in the field just as an outer one needs room around
    // it.
    if (outlineEdge != OutlineEdge::Outside)
        effects = std::max(effects, outlineEdge == OutlineEdge::Inside ? outlineWidth : outlineWidth / 2);
    // Inner effects start at the fill's edge: a radius of 6 behind an inside outline of 4 reaches
    // 10 deep.
    if (hasInnerGlow())
        effects = std::max(effects, innerGlowRadius - fillEdge());
    if (hasInnerShadow())
        effects = std::max(effects, innerShadowSoftness / 2 - fillEdge());
    return std::max(outer + extraReach, effects) + edgeSoftness + 1;
}

float Style::plateReach() const {
    return plateExtraReach + (hasShadow() ? shadowSpread : 0) + std::max(0.0f, plateRadius) + edgeSoftness +
           1;
}

float Style::lampRadius() const {
    return fillKind == FillKind::Led ? kLampRadiusPerCell * patternPeriod() : 0;
}

float Style::shadowSigma() const {
    return kSigmaPerBlur * std::max(0.0f, shadowBlur);
}

float Style::shadowBlurReach() const {
    // A blur of 10 has a sigma of 3 and so reaches 11.
    return hasShadow() ? 3 * shadowSigma() + 2 : 0;
}

Style Style::scaled(float k) const {
    Style copy = *this;
    for (float* length :
         {&copy.outlineWidth, &copy.outline2Width, &copy.glowRadius, &copy.innerGlowRadius,
          &copy.innerShadowOffset.x, &copy.innerShadowOffset.y, &copy.innerShadowSoftness,
          &copy.plateBorderWidth, &copy.plateRadius, &copy.shadowOffset.x, &copy.shadowOffset.y,
          &copy.shadowBlur, &copy.shadowSpread, &copy.extraReach, &copy.plateExtraReach})
        *length *= k;
    return copy;
}

void Style::clampTo(float limit) {
    const float room = std::max(0.0f, limit - edgeSoftness - 1);
    // `outer` exceeds a room of at least 0 here, so the division is never by zero. With a room of
    // 10, outside outlines of 12 and 8 become 6 and 4.
    if (const float outer = outerEdge(); room < outer) {
        outlineWidth *= room / outer;
        outline2Width *= room / outer;
    }
    // An inside outline adds nothing to `outerEdge`, so the scaling above can miss one that is too
    // wide.
    if (outlineEdge == OutlineEdge::Inside)
        outlineWidth = std::min(room, outlineWidth);

    // Measured after the outlines have shrunk, since they take their room first.
    const float spare = std::max(0.0f, room - outerEdge());
    glowRadius = std::min(spare, glowRadius);
    shadowSpread = std::min(spare, shadowSpread);
    extraReach = std::min(spare, extraReach);

    const float depth = std::max(0.0f, room + fillEdge());
    innerGlowRadius = std::min(depth, innerGlowRadius);
    // Twice the depth, because `reach` counts half of this softness.
    innerShadowSoftness = std::min(2 * depth, innerShadowSoftness);
}

} // namespace sdfkit
