#include "tests/render/Stage.h"

#include <cmath>

namespace sdfkit::test {
namespace {

/// One square around the anchor at (100, 80), with red sides.
class ViewPassTest : public StageTest {
protected:
    ViewPassTest() {
        scene.glyphs = {square(0, 0)};
        scene.transform.x = 100;
        scene.transform.y = 80;
        view.side = kRed;
    }

    void extrude(float depth, float tiltY) {
        view.mode = ViewMode::Extrude;
        view.depth = depth;
        view.tiltY = tiltY;
        style.extraReach = 8;
    }

    View3D& view = scene.view;
};

TEST_F(ViewPassTest, UntiltedLooksLike2D) {
    scene.boxes = {plate({-50, -10, 60, 40}, 8)};
    scene.transform.rotation = 0.4f;
    style.plate = kBlue;
    style.outlineWidth = 4;
    style.outline = kGreen;
    style.shadow = kBlack;
    style.shadowOffset = {};
    style.shadowBlur = 12;
    style.edgeSoftness = 4; // Hard edges would only show the resampling.
    scene.video = {VideoMode::Over, clip({2, 1}, {kRed, kWhite})};
    const Picture flat = picture();
    for (const View3D untilted : {View3D{.mode = ViewMode::Tilt, .depth = 50, .side = kRed},
                                  {.mode = ViewMode::Tilt, .focal = 300, .side = kRed},
                                  {.mode = ViewMode::Extrude, .side = kRed}}) {
        view = untilted;
        EXPECT_TRUE(near(picture(), flat, 0.12f));
    }
}

TEST_F(ViewPassTest, BlocksLargerThanTheFieldAreScaledDownAndBack) {
    scene.boxes = {plate({-600, 30, 600, 400})};
    style.plate = kBlue;
    style.outlineWidth = 16;
    style.outline = kGreen;
    view.mode = ViewMode::Tilt;
    EXPECT_TRUE(
        shows({{114, 80, kWhite}, {128, 80, kGreen}, {142, 80, kClear}, {10, 104, kClear}, {10, 116, kBlue}},
              0.05f));
}

TEST_F(ViewPassTest, TiltForeshortensAndPerspectiveEnlargesTheNearSide) {
    view.mode = ViewMode::Tilt;
    view.tiltX = kPi / 3;
    EXPECT_TRUE(shows({{100, 89, kWhite}, {100, 90, kClear}, {118, 88, kWhite}, {121, 88, kClear}}));
    // The bottom edge comes 17.3 px nearer and grows by half; the top shrinks to three quarters.
    view.focal = 52;
    EXPECT_TRUE(shows({{100, 93, kWhite},
                       {100, 96, kClear},
                       {126, 93, kWhite},
                       {100, 73, kWhite},
                       {100, 71, kClear},
                       {117, 73, kClear}}));
    view.focal = 30;
    EXPECT_TRUE(shows({{100, 99, kWhite}, {100, 110, kClear}}))
        << "with the block's margin behind the camera";
}

TEST_F(ViewPassTest, ExtrusionShowsItsSide) {
    // The face spans x = ±17.3, and the side goes on for another 20 px on the left, to 62.7. A soft edge of
    // 4 px fades over 2 px either way.
    extrude(40, kPi / 6);
    for (const float softness : {1, 4}) {
        style.edgeSoftness = softness;
        EXPECT_TRUE(shows({{100, 80, kWhite},
                           {120, 80, kClear},
                           {80, 80, kRed},
                           {66, 80, kRed},
                           {59, 80, kClear},
                           {72, 57, kClear}}));
    }
    scene.glyphs[0].iMisc.alpha = 0.3f;
    EXPECT_TRUE(shows({{72, 80, kRed * 0.3f}}));
}

TEST_F(ViewPassTest, ADeepSideSeenAtAGrazingAngleHasNoSlits) {
    extrude(600, 0.5f * kPi / 180);
    EXPECT_TRUE(shows({{81, 80, kWhite}, {78, 80, kRed}, {77, 80, kRed}, {76, 80, kRed}, {73, 80, kClear}}));
}

TEST_F(ViewPassTest, ASmallShiftOfTheSolidChangesItsCoverByLittle) {
    // Moved by 1/32 px, an edge changes the cover of a pixel by at most 1/32 over its width of one pixel, and
    // the march may miss a tenth of a pixel of a ray's depth. A near miss that turned into a hit would change
    // it by a half. Faces and sides meet without anti-aliasing, so only the alpha is compared.
    constexpr int kSteps = 32;
    extrude(40, kPi / 6);
    view.tiltX = 0.35f;
    for (const float focal : {0.0f, 300.0f}) {
        view.focal = focal;
        scene.transform.x = 100;
        Picture last = picture();
        float largest = 0;
        int atX = 0, atY = 0;
        for (int step = 1; step <= kSteps; ++step) {
            scene.transform.x = 100 + static_cast<float>(step) / kSteps;
            const Picture moved = picture();
            for (int y = 0; y < moved.size.height; ++y) {
                for (int x = 0; x < moved.size.width; ++x) {
                    const float change = std::abs(moved.at(x, y).a - last.at(x, y).a);
                    if (change > largest) {
                        largest = change;
                        atX = x;
                        atY = y;
                    }
                }
            }
            last = moved;
        }
        EXPECT_LT(largest, 1.0f / kSteps + 0.1f + kTolerance)
            << "at " << atX << ", " << atY << " with focal " << focal;
    }
}

TEST_F(ViewPassTest, LightShadesTheSidesButKeepsTheFace) {
    extrude(40, kPi / 6);
    style.fill = kGreen;
    view.shading = 1;
    view.light = {0, 0, 5};
    EXPECT_TRUE(shows({{100, 80, kGreen}, {72, 80, {0.25f + 0.75f * 0.5f, 0, 0, 1}}}));

    // The side's normal is 60 degrees off the view, so a light at 120 is mirrored straight into it.
    view.shading = 0;
    view.gloss = 0.5f;
    view.side = kBlack;
    view.light = {-std::sin(2 * kPi / 3), 0, std::cos(2 * kPi / 3)};
    EXPECT_TRUE(shows({{100, 80, kGreen}, {72, 80, {0.5f, 0.5f, 0.5f, 1}}}));
}

TEST_F(ViewPassTest, BevelRoundsTheFaceIntoTheSide) {
    extrude(40, 0);
    view.bevel = 10;
    view.shading = 1;
    // 4.5 px into the bevel the normal has turned by asin(0.45), and the face dims with the cosine.
    const float lit = std::sqrt(1 - 0.45f * 0.45f);
    EXPECT_TRUE(shows({{105, 80, kWhite}, {114, 80, {lit, lit, lit, 1}}}, 0.02f));
}

TEST_F(ViewPassTest, PlatesLieBehindTheSolidAndHideItFromBehind) {
    scene.boxes = {plate({-60, 0, 60, 40})};
    style.plate = kBlue;
    extrude(40, 0);
    EXPECT_TRUE(shows({{100, 90, kWhite}, {140, 90, kBlue}}));
    view.tiltY = kPi;
    EXPECT_TRUE(shows({{100, 90, kBlue}, {100, 70, kRed}}));
}

} // namespace
} // namespace sdfkit::test
