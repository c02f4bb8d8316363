/*
 * Covers how overlapping plates melt together, first as geometry on the CPU and then as drawn.
 * meltPair gives the fillet radius and the fillets' centres for two plates, and boxDistanceAt
 * measures the distance to one plate. The drawing tests compare that distance with rendered
 * opacity, then check the fillets under borders, shadows, windows, clips and fading.
 */
#include "render/PlateGeometry.h"

#include "tests/render/Stage.h"
#include "tests/support/GlState.h"

#include <cmath>

namespace sdfkit::test {
namespace {

TEST(PlateGeometryTest, MeltEasesInWithTheOverlap) {
    const ShapeInstance upper = plate({0, 0, 100, 30});
    // The radius follows a smoothstep that is complete at an overlap of 10: for 4 it is 0.4 * 0.4
    // * (3 - 0.8) = 0.352 of 20, or 7.04. Touching by 0.1 still counts as no overlap.
    for (const auto& [overlap, radius] : {std::pair{-5.0f, 0.0f}, {0.1f, 0}, {4, 7.04f}, {10, 20}, {25, 20}})
        EXPECT_NEAR(meltPair(upper, plate({0, 30 - overlap, 100, 60 - overlap}), 20).radius, radius, 1e-3f)
            << overlap;

    ShapeInstance vanished = upper;
    vanished.iPosScaleRot.scale = 0;
    EXPECT_EQ(meltPair(upper, vanished, 20).radius, 0);
    EXPECT_EQ(meltPair(upper, upper, 0).radius, 0);
    // Slanted, these two share only their bounding boxes.
    EXPECT_EQ(meltPair(plate({0, 0, 100, 60}, 0, 1), plate({80, 30, 180, 90}, 0, 1), 20).radius, 0);
}

TEST(PlateGeometryTest, FilletCentresLieARadiusFromBothPlates) {
    const Melt cross = meltPair(plate({-100, -10, 100, 10}), plate({-20, -100, 20, 100}), 15);
    ASSERT_EQ(cross.count, 4);
    for (const Vec2 centre : cross.centres) {
        // Each centre lies 15 beyond a side of both bars: 20 + 15 across and 10 + 15 down.
        EXPECT_NEAR(std::abs(centre.x), 35, 0.01f);
        EXPECT_NEAR(std::abs(centre.y), 25, 0.01f);
    }

    ShapeInstance twisted = plate({0, 0, 200, 60}, 12, -0.4f);
    twisted.iPosScaleRot.scale = 0.8f;
    twisted.iPosScaleRot.rotation = 0.1f;
    twisted.iExtra = {.skew = 0.2f, .weight = 2};
    const ShapeInstance lower = plate({60, 35, 150, 120}, 12, -0.4f);
    const Melt melt = meltPair(twisted, lower, 10);
    ASSERT_EQ(melt.count, 2);
    // With slant, skew, scale, turn and weight combined, the centres are checked by their distance
    // from both plates instead of by coordinates. Only the first count centres are meaningful
    // here.
    for (int i = 0; i < melt.count; ++i) {
        EXPECT_NEAR(boxDistanceAt(twisted, melt.centres[i]), 10, 0.05f);
        EXPECT_NEAR(boxDistanceAt(lower, melt.centres[i]), 10, 0.05f);
    }
}

using PlateMeltTest = StageTest;

TEST_F(PlateMeltTest, CpuAndGpuAgreeOnTheDistance) {
    ShapeInstance& box = scene.boxes.emplace_back(plate({40, 40, 160, 120}, 15, 0.3f));
    box.iPosScaleRot = {105, 75, 0.8f, 0.5f};
    box.iExtra = {.skew = -0.2f, .weight = 2};
    box.iClip.x1 = 140;
    style.edgeSoftness = 16;
    const Picture drawn = picture();
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 200; ++x) {
            const float distance = boxDistanceAt(box, {x + 0.5f, y + 0.5f});
            // A softness of 16 turns distance into opacity up to 8 on either side of the edge;
            // farther out both sides of the comparison are clamped and only the sign is tested.
            ASSERT_NEAR(drawn.at(x, y).a, std::clamp(0.5f - distance / 16, 0.0f, 1.0f), kTolerance)
                << x << ", " << y;
        }
    }
}

TEST_F(PlateMeltTest, NeighboursThatOverlapGetCircularFillets) {
    support::disturbGlState();
    style.plateRadius = 20;
    style.plateBorderWidth = 3;
    style.plateBorder = kRed;
    // The second list makes the plates' texture grow.
    for (const std::size_t others : {0, 20}) {
        scene.boxes.assign(others, plate({-900, 0, -800, 10}));
        scene.boxes.push_back(plate({10, 20, 190, 60}));
        scene.boxes.push_back(plate({50, 48, 120, 150}));
        const Picture drawn = picture();
        for (int y = 58; y < 80; ++y) {
            for (int x = 118; x < 140; ++x) {
                // The plates overlap by 12, enough for the full radius of 20. The fillet's circle
                // touches x = 120 and y = 60, so its centre is (140, 80), and whatever lies
                // outside the circle belongs to the plate.
                const float depth = std::hypot(x + 0.5f - 140, y + 0.5f - 80) - 20;
                const float inPlate = std::clamp(0.5f + depth, 0.0f, 1.0f),
                            inFill = std::clamp(depth - 2.5f, 0.0f, 1.0f);
                // The fill starts 3 further in than the plate, at the border's inner edge: 0.5 +
                // depth - 3.
                ASSERT_TRUE(near(drawn.at(x, y), kRed * (inPlate * (1 - inFill)) + kWhite * inFill))
                    << x << ", " << y;
            }
        }
        EXPECT_TRUE(near(drawn.at(48, 61), kWhite));
        EXPECT_TRUE(near(drawn.at(160, 60), kClear));
    }

    style.shadow = kBlue;
    style.shadowOffset = {30, 30};
    // Moved back by the offset, the first pixel is (122, 62), which lies outside both plates and
    // is covered by their fillet alone.
    EXPECT_TRUE(shows({{152, 92, kBlue}, {158, 98, kClear}})) << "the shadow has the fillet too";
    scene.boxes.insert(scene.boxes.end() - 1, plate({-900, 0, -800, 10}));
    EXPECT_TRUE(shows({{152, 92, kClear}})) << "only neighbours in the list melt";
}

TEST_F(PlateMeltTest, PlatesAlsoMeltWhileWindowedClippedOrFading) {
    style.plateRadius = 20;
    const std::vector<ShapeInstance> pair{plate({10, 20, 190, 60}), plate({50, 48, 120, 150})};
    scene.boxes = pair;
    scene.window = {true, 0, 0, 200, 160};
    EXPECT_TRUE(shows({{122, 62, kWhite}}));

    scene.window = {};
    scene.boxes[1].iClip.x1 = 100;
    // The cut moves the second plate's right edge from 120 to 100, and the fillet moves along by
    // 20.
    EXPECT_TRUE(shows({{102, 62, kWhite}, {122, 62, kClear}})) << "the fillet follows the clip";

    scene.boxes = pair;
    scene.boxes[1].iMisc.alpha = 0.5f;
    // The two pixels mirror each other across the fillet's diagonal, one nearer to each plate;
    // both take the fainter plate's opacity.
    EXPECT_TRUE(shows({{121, 63, kWhite * 0.5f}, {123, 61, kWhite * 0.5f}}));

    // The opaque neighbour, though in reach, must not push the faint plate out of the two layers.
    scene.boxes.insert(scene.boxes.begin(), plate({10, 0, 190, 50}));
    EXPECT_TRUE(shows({{80, 64, kWhite * 0.5f}}));
}

} // namespace
} // namespace sdfkit::test
