/*
 * Draws the dashed guide over a red picture and checks pixels on, beside and inside its edges,
 * first upright and then with the block turned.
 */
#include "tests/render/Stage.h"

namespace sdfkit::test {
namespace {

using GuidePassTest = StageTest;

TEST_F(GuidePassTest, DashesRunAroundTheBoxOverThePicture) {
    scene.video = {VideoMode::Over, clip({1, 1}, {kRed})};
    scene.transform = {.x = 50, .y = 100};
    const Picture plain = picture();
    // A box without width must leave the picture exactly as it was.
    drawGuide(scene, {0, 0, 0, 50});
    EXPECT_TRUE(near(read(scene.viewport), plain, 0));

    drawGuide(scene, {0, 0, 80, 40});
    Picture drawn = read(scene.viewport);
    EXPECT_TRUE(near(drawn.at(55, 100), kBlack));
    EXPECT_TRUE(near(drawn.at(65, 99), kWhite));
    EXPECT_TRUE(near(drawn.at(130, 115), kWhite));
    EXPECT_TRUE(near(drawn.at(55, 98), {1 - 0.15625f, 0, 0, 1}));
    EXPECT_TRUE(near(drawn.at(55, 102), kRed));

    scene.transform.rotation = kPi / 2;
    // This guide is drawn on top of the previous one, so the pixels checked lie away from the old
    // dashes.
    drawGuide(scene, {0, 0, 80, 40});
    drawn = read(scene.viewport);
    EXPECT_TRUE(near(drawn.at(65, 20), kWhite));
    EXPECT_TRUE(near(drawn.at(90, 55), kBlack));
}

} // namespace
} // namespace sdfkit::test
