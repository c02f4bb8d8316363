/*
 * Checks how far a style's effects reach from a shape's edge, how they shrink to fit a limit, and
 * how they scale. `loud` supplies a style with many effects on at once, so that clamping and
 * scaling have competing widths to deal with.
 */
#include "render/Style.h"

#include <gtest/gtest.h>

#include <functional>

namespace sdfkit {
namespace {

Style loud() {
    Style style;
    style.outlineWidth = 10;
    style.outline2Width = 6;
    style.glowRadius = 20;
    style.glowStrength = 1;
    style.innerGlowRadius = 30;
    style.innerShadowSoftness = 50;
    style.shadowSpread = 12;
    style.extraReach = 9;
    return style;
}

// A plain style reaches 2 px, and effects add to that: an outline of 4 and a glow of 20 give 26.
// The shadow's blur does not count, and an inner shadow counts with half its softness, 12 giving 6
// + 2. In the last case an edge softness of 3 raises the margin to 4, so 2 + 7 + 4 = 13.
TEST(StyleTest, ReachCountsTheEffectsThatAreOn) {
    const struct {
        const char* name;
        std::function<void(Style&)> change;
        float outerEdge, reach;
    } cases[] = {
        {"plain", [](Style&) {}, 0, 2},
        {"outside", [](Style& s) { s.outlineWidth = 10, s.outline2Width = 3; }, 13, 15},
        {"centred", [](Style& s) { s.outlineWidth = 10, s.outlineEdge = OutlineEdge::Centred; }, 5, 7},
        {"inside", [](Style& s) { s.outlineWidth = 10, s.outlineEdge = OutlineEdge::Inside; }, 0, 12},
        {"glow", [](Style& s) { s.outlineWidth = 4, s.glowRadius = 20, s.glowStrength = 1; }, 4, 26},
        {"weak glow", [](Style& s) { s.glowRadius = 20; }, 0, 2},
        {"clear glow", [](Style& s) { s.glowRadius = 20, s.glowStrength = 1, s.glow.a = 0; }, 0, 2},
        {"spread", [](Style& s) { s.shadowSpread = 5, s.shadowBlur = 40; }, 0, 7},
        {"clear shadow", [](Style& s) { s.shadowSpread = 5, s.shadow.a = 0; }, 0, 2},
        {"inner glow",
         [](Style& s) { s.innerGlowRadius = 8, s.outlineWidth = 4, s.outlineEdge = OutlineEdge::Inside; }, 0,
         14},
        {"inner shadow", [](Style& s) { s.innerShadowSoftness = 12; }, 0, 8},
        {"extra", [](Style& s) { s.outlineWidth = 2, s.extraReach = 7, s.edgeSoftness = 3; }, 2, 13},
    };
    for (const auto& each : cases) {
        Style style;
        each.change(style);
        EXPECT_EQ(style.outerEdge(), each.outerEdge) << each.name;
        EXPECT_EQ(style.reach(), each.reach) << each.name;
    }

    Style plates;
    plates.plateExtraReach = 3;
    plates.shadowSpread = 5;
    plates.plateRadius = 10;
    // 3 of extra reach, 5 of spread, 10 of radius and the margin of 2.
    EXPECT_EQ(plates.plateReach(), 20);
}

TEST(StyleTest, ClampingFitsTheLimitAndGivesUpOutlinesLast) {
    for (const OutlineEdge edge : {OutlineEdge::Outside, OutlineEdge::Centred, OutlineEdge::Inside}) {
        for (const float limit : {2, 8, 20, 30}) {
            Style style = loud();
            style.outlineEdge = edge;
            style.clampTo(limit);
            // The reach must land on the limit, not merely stay below it. A limit of 2 leaves room
            // for nothing but the margin.
            EXPECT_NEAR(style.reach(), limit, 1e-4f);
        }
    }

    Style style = loud();
    style.clampTo(22);
    // The limit of 22 less the margin of 2 still holds the outlines' 10 + 6, and the glow keeps
    // the remaining 4. At 8, just 6 px are left for 16 px of outlines, so both shrink by 0.375 and
    // the rest drops to zero.
    EXPECT_EQ(style.outerEdge(), 16);
    EXPECT_EQ(style.glowRadius, 4);
    style.clampTo(8);
    EXPECT_FLOAT_EQ(style.outlineWidth, 3.75f);
    EXPECT_FLOAT_EQ(style.outline2Width, 2.25f);
    EXPECT_EQ(style.glowRadius + style.shadowSpread + style.extraReach, 0);
}

TEST(StyleTest, ScalingKeepsAntiAliasingAndPatterns) {
    Style style = loud();
    style.shadowBlur = 20;
    style.shadowOffset = {6, -8};
    const Style half = style.scaled(0.5f);
    // Outlines of 16 and a glow of 20 halve to 8 and 10, while the margin stays 2.
    EXPECT_EQ(half.reach(), 18 + 2);
    // The blur of 20 halves to 10, a sigma of 3; three sigmas and the margin make 11.
    EXPECT_FLOAT_EQ(half.shadowBlurReach(), 3 * 3 + 2);
    EXPECT_EQ(half.shadowOffset.y, -4);
    EXPECT_EQ(half.patternScale, 24);
}

} // namespace
} // namespace sdfkit
