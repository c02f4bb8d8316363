/*
 * Draws glyph squares and box plates through the Stage fixture and compares single pixels with
 * values worked out by hand. Each test fills the fixture's scene and style, then shows() renders
 * them and checks pixels against colours. Settings last until the end of a test, so later checks
 * build on earlier ones. Many expected values follow from one ramp: 0.5 minus the distance beyond
 * the edge over the softness, held between 0 and 1.
 */
#include "tests/render/Stage.h"

namespace sdfkit::test {
namespace {

// A pixel is judged at its centre: pixel 120 lies half a pixel outside an edge at x = 120.
using FieldPassTest = StageTest;

TEST_F(FieldPassTest, EdgesRampOverTheirSoftness) {
    scene.glyphs = {square(100.25f, 60)};
    // The square reaches 20 to each side, so its right edge is at 120.25. Pixel 120 has its centre
    // 0.25 outside and keeps 0.5 - 0.25 = 0.25; pixel 80 lies 0.25 inside and gets 0.75.
    EXPECT_TRUE(shows({{100, 60, kWhite},
                       {119, 60, kWhite},
                       {120, 60, kWhite * 0.25f},
                       {121, 60, kClear},
                       {80, 60, kWhite * 0.75f},
                       {100, 39, kClear},
                       {100, 40, kWhite},
                       {0, 159, kClear}}));
    style.edgeSoftness = 4;
    EXPECT_TRUE(shows({{100, 38, kWhite * 0.125f}, {100, 41, kWhite * 0.875f}}));
    // The blur of 16 replaces the softness of 4 instead of adding to it: pixel 35 lies 4.5 outside
    // the edge at 40 and loses 4.5 / 16. The ramp now runs 8 beyond the edge.
    scene.glyphs[0].iExtra.blur = 16;
    style.extraReach = 8;
    EXPECT_TRUE(shows({{100, 35, kWhite * (0.5f - 4.5f / 16)}, {100, 44, kWhite * (0.5f + 4.5f / 16)}}));
}

TEST_F(FieldPassTest, ShapesFollowTheirScaleWeightSkewAndRotation) {
    ShapeInstance& glyph = scene.glyphs.emplace_back(square(100, 80));
    glyph.iPosScaleRot.scale = glyph.iMisc.pxPerAtlasPx = 2;
    // The weight is not scaled with the shape: 20 * 2 + 3 puts the edge at 143.
    glyph.iExtra.weight = 3;
    EXPECT_TRUE(shows({{142, 80, kWhite}, {143, 80, kClear}}));

    glyph = square(100, 80);
    glyph.iExtra.skew = 0.5f;
    // Row 62 is 17.5 above the centre and moves right by 8.75, to 88.75 through 128.75. Row 97
    // moves left by as much.
    EXPECT_TRUE(shows({{126, 62, kWhite}, {86, 62, kClear}, {74, 97, kWhite}, {114, 97, kClear}}));

    scene.glyphs.clear();
    ShapeInstance& bar = scene.boxes.emplace_back(plate({50, 75, 150, 85}));
    bar.iPosScaleRot.rotation = kPi / 4;
    EXPECT_TRUE(shows({{130, 110, kWhite}, {130, 50, kClear}})) << "a shape turns clockwise";
    // Halved and centred 30 along the block's x axis, the bar spans 5 to 55. The block's quarter
    // turn points that axis upwards, so it covers y from 75 down to 25.
    bar.iPosScaleRot = {30, 0, 0.5f, 0};
    scene.transform = {.x = 100, .y = 80, .rotation = kPi / 2};
    EXPECT_TRUE(shows({{100, 25, kWhite},
                       {100, 24, kClear},
                       {100, 74, kWhite},
                       {100, 75, kClear},
                       {102, 50, kWhite * 0.5f}}))
        << "the block turns counter-clockwise";
}

TEST_F(FieldPassTest, BoxesHaveExactRoundCornersAndSlant) {
    style.edgeSoftness = 8;
    scene.boxes = {plate({40, 40, 160, 120}, 20)};
    EXPECT_TRUE(shows({{155, 45, kWhite * (0.5f - (std::hypot(15.5f, 14.5f) - 20) / 8)}}));
    scene.boxes = {plate({40, 40, 160, 120}, 0, 0.75f)};
    // At y = 60.5 the right edge lies at 160 + 0.75 * 19.5, and its normal leans by 4 : 3.
    EXPECT_TRUE(shows(
        {{176, 60, kWhite * (0.5f - (176.5f - 174.625f) * 0.8f / 8)}, {45, 60, kClear}, {30, 110, kWhite}}));
}

TEST_F(FieldPassTest, ClipsMaskGlyphsButCutBoxes) {
    style.outlineWidth = style.plateBorderWidth = 4;
    style.outline = style.plateBorder = kRed;
    scene.glyphs = {square(100, 40)};
    scene.boxes = {plate({60, 100, 140, 140})};
    scene.glyphs[0].iClip.x1 = scene.boxes[0].iClip.x1 = 100.5f;
    // The clip stays with a shape that is moved.
    scene.glyphs[0].iPosScaleRot.x = scene.boxes[0].iPosScaleRot.x = 110;
    // Both clips have moved by 10, to 110.5. The glyph stays white right up to the cut, while the
    // box gets its border of 4 along it: pixel 108 is 2 inside and red, pixel 104 is 6 inside and
    // white.
    EXPECT_TRUE(shows({{108, 40, kWhite},
                       {110, 40, kWhite * 0.5f},
                       {112, 40, kClear},
                       {104, 120, kWhite},
                       {108, 120, kRed},
                       {110, 120, kRed * 0.5f},
                       {112, 120, kClear}}));
}

TEST_F(FieldPassTest, WindowFadesTowardsItsEdge) {
    scene.glyphs = {square(100, 40)};
    scene.boxes = {plate({60, 100, 140, 140})};
    scene.window = {true, -1e6f, -1e6f, 110.5f, 1e6f, 0};
    EXPECT_TRUE(shows({{109, 40, kWhite}, {110, 40, kWhite * 0.5f}, {111, 40, kClear}, {111, 120, kClear}}));
    // The fade lies wholly inside the window: pixel 103 is 7 from the edge and keeps 0.7, and
    // pixel 110, half visible before, is now gone.
    scene.window.fade = 10;
    EXPECT_TRUE(
        shows({{99, 40, kWhite}, {103, 40, kWhite * 0.7f}, {108, 120, kWhite * 0.2f}, {110, 40, kClear}}));
    scene.window.enabled = false;
    EXPECT_TRUE(shows({{115, 40, kWhite}}));
}

TEST_F(FieldPassTest, OverlappingShapesMergeUnderOneOutline) {
    style.outlineWidth = 4;
    style.outline = kRed;
    scene.glyphs = {square(80, 80), square(110, 80)};
    scene.glyphs[0].iMisc.alpha = scene.glyphs[1].iMisc.alpha = 0.5f;
    // Pixel 95 lies in both squares yet keeps an opacity of 0.5, not 0.75. Pixel 101 is in the
    // first one's outline, but the second one's fill covers it.
    EXPECT_TRUE(shows(
        {{70, 80, kWhite * 0.5f}, {95, 80, kWhite * 0.5f}, {101, 80, kWhite * 0.5f}, {95, 58, kRed * 0.5f}}));
}

TEST_F(FieldPassTest, FainterShapesShowThroughByTheirOpacity) {
    style.outlineWidth = 4;
    style.outline = kRed;
    // Pixel 101 lies in the opaque square's outline and inside the faint square, whichever comes first.
    for (const int faint : {0, 1}) {
        scene.glyphs = {square(80, 80), square(80, 80)};
        scene.glyphs[faint] = square(110, 80);
        scene.glyphs[faint].iMisc.alpha = 0.25f;
        EXPECT_TRUE(
            shows({{88, 80, kWhite}, {101, 80, kWhite * 0.25f + kRed * 0.75f}, {120, 80, kWhite * 0.25f}}));
    }

    // Four layers deep: the glow at a pixel is that of each square in turn, from the faintest and nearest.
    style.outlineWidth = 0;
    style.glowRadius = 20;
    style.glowStrength = 1;
    scene.glyphs.clear();
    // Pixel 102 lies 2, 6, 10 and 14 from the squares. Each is 0.25 more opaque than the one
    // before, so each adds only that step times its own falloff.
    float glow = 0;
    for (int i = 0; i < 4; ++i) {
        scene.glyphs.emplace_back(square(80.5f - 4 * i, 80)).iMisc.alpha = 0.25f * (i + 1);
        glow += 0.25f * std::pow(1 - (2 + 4 * i) / 20.0f, 2.0f);
    }
    EXPECT_TRUE(shows({{102, 80, kWhite * glow}}));
}

TEST_F(FieldPassTest, DrawsMoreShapesThanItHasIds) {
    scene.glyphs.assign(3000, square(-500, 0));
    // Only the last shape of each list is in view, so a list cut short would leave its pixel
    // clear.
    scene.glyphs.back() = square(40, 40);
    scene.boxes.assign(3000, plate({-500, 0, -400, 40}));
    scene.boxes.back() = plate({100, 100, 140, 140});
    style.plateRadius = 10;
    EXPECT_TRUE(shows({{40, 40, kWhite}, {120, 120, kWhite}, {80, 80, kClear}}));
}

} // namespace
} // namespace sdfkit::test
