/*
 * Draws glyphs and plates with a red shadow and compares the picture with edges and Gaussian
 * values worked out on the CPU. The fixture turns on the shadow, which the stage's plain style
 * leaves clear; the tests then set shapes, offset, spread or blur before they draw. Sharp shadows
 * are probed at single pixels, blurred ones over many pixels against the product of two
 * error-function bands.
 */
#include "tests/render/Stage.h"

#include <cmath>

namespace sdfkit::test {
namespace {

/// How much of a blurred band from `from` to `to` reaches the centre of a pixel.
float blurredBand(int pixel, float from, float to, float sigma) {
    const float x = pixel + 0.5f, width = sigma * std::sqrt(2.0f);
    return 0.5f * (std::erf((x - from) / width) - std::erf((x - to) / width));
}

class ShadowPassTest : public StageTest {
protected:
    ShadowPassTest() { style.shadow = kRed; }

    /// Checks every pixel outside the plate against the Gaussian of the plate's rectangle.
    void expectBlurredShadow(const Rect& rect, float tolerance) {
        scene.boxes = {plate(rect)};
        const Picture drawn = picture();
        const Rect cast = rect.moved(style.shadowOffset);
        // A blur of 10 means a sigma of 3 px. The Gaussian is separable, so the rectangle's shadow
        // is one band across times one band down.
        const float sigma = 0.3f * style.shadowBlur;
        for (int y = 0; y < drawn.size.height; ++y) {
            for (int x = 0; x < drawn.size.width; ++x) {
                // Skips the plate and one pixel around it, where the plate itself would show: with
                // a left edge at 50, pixel 48 is checked and 49 is not.
                if (x + 2 > rect.left && x - 1 < rect.right && y + 2 > rect.top && y - 1 < rect.bottom)
                    continue;
                const float expected = blurredBand(x, cast.left, cast.right, sigma) *
                                       blurredBand(y, cast.top, cast.bottom, sigma);
                ASSERT_TRUE(near(drawn.at(x, y), kRed * expected, tolerance)) << x << ", " << y;
            }
        }
    }
};

TEST_F(ShadowPassTest, SharpShadowIsTheOutlinedShapeSpreadAndMoved) {
    scene.glyphs = {square(60, 50)};
    style.outlineWidth = 3;
    style.shadowSpread = 5;
    style.shadowOffset = {70.5f, 40};
    // The half side of 20 grows by 3 and 5 to 28, around a centre moved to 130.5, 90. The right
    // edge falls on 158.5, so pixel 158 is half covered.
    EXPECT_TRUE(shows({{130, 90, kRed},
                       {157, 90, kRed},
                       {158, 90, kRed * 0.5f},
                       {159, 90, kClear},
                       {130, 61, kClear},
                       {130, 62, kRed},
                       {130, 117, kRed},
                       {130, 118, kClear}}));
}

TEST_F(ShadowPassTest, FaintTextCastsAFaintShadowAndPartlyKnocksItOut) {
    scene.glyphs = {square(100, 80)};
    scene.glyphs[0].iMisc.alpha = 0.5f;
    style.shadowOffset = {10, 0};
    // At x = 100 the half transparent square lets through half of the shadow's 0.5, hence 0.25 of
    // red.
    EXPECT_TRUE(
        shows({{125, 80, kRed * 0.5f}, {100, 80, kWhite * 0.5f + kRed * 0.25f}, {85, 80, kWhite * 0.5f}}));
}

TEST_F(ShadowPassTest, BlurIsGaussianAtEveryResolution) {
    scene.viewport.height = 163; // No multiple of a coarse texel.
    style.shadowOffset = {31, -22};
    style.plateExtraReach = 8;
    for (const float blur : {10, 25, 45, 100}) {
        SCOPED_TRACE(blur);
        style.shadowBlur = blur;
        expectBlurredShadow({50, 65, 121, 118}, 0.015f);
    }
}

TEST_F(ShadowPassTest, ShapesOutsideTheViewportCastShadowsIntoIt) {
    style.shadowBlur = 10;
    style.shadowOffset = {30, 25};
    // Moved, the rectangle is -70, -25, 25, 20, so a corner of its shadow enters the picture.
    expectBlurredShadow({-100, -50, -5, -5}, 0.015f);
    style.shadowOffset = {-30, -25};
    expectBlurredShadow({205, 165, 300, 200}, 0.015f);
}

TEST_F(ShadowPassTest, BlurIsNotCutOffWhereTheFieldEnds) {
    style.shadowBlur = 60;
    style.shadowOffset = {50, 50};
    style.plateExtraReach = 8;
    for (const ViewMode mode : {ViewMode::Off, ViewMode::Tilt}) {
        scene.view.mode = mode;
        scene.boxes = {plate({8, 40, 60, 100})};
        // The quad ends 4 px beyond the plate, far less than the shadow's sigma of 18 px.
        scene.boxes[0].iQuad = {-30, -34, 30, 34};
        const Picture drawn = picture();
        for (int x = 20; x < 80; ++x)
            EXPECT_NEAR(drawn.at(x, 120).a, blurredBand(x, 58, 110, 18) * blurredBand(120, 90, 150, 18),
                        0.02f)
                << x;
    }
}

} // namespace
} // namespace sdfkit::test
