/*
 * Checks placeOnPath case by case: each gives a path, a glyph's centre and height on the straight
 * line, and where the glyph's middle must land. The function returns the glyph's origin, so the
 * middle is worked out from it before comparing.
 */
#include "typeset/motion/Path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace text {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

TEST(Path, PutsTheMiddleOfTheGlyphOnTheCurve) {
    // The line starts at 100 and takes 400 px around a circle; its first baseline is at 10.
    const struct {
        PathParams path;
        // On the arc of 200 a cx of 100 * kPi is a quarter turn, and a y of 50 brings the glyph 50
        // px nearer the centre, hence x = 150.
        float cx, y;
        PathPlacement middle;
    } cases[] = {
        {{PathShape::Off}, 30, 5, {30, 5, 0}},
        {{PathShape::Arc, 200}, 0, 0, {0, 0, 0}},
        {{PathShape::Arc, 200}, 100 * kPi, 50, {150, 200, kPi / 2}},
        {{PathShape::Arc, -200}, 100 * kPi, 0, {200, -200, -kPi / 2}},
        {{PathShape::Arc, 200, 0.25f}, 0, 0, {200, 200, kPi / 2}},
        {{PathShape::Arc, -200, 0.25f}, 0, 0, {200, -200, -kPi / 2}},
        {{PathShape::Arc, 0}, kPi, 0, {0, 2, kPi}},
        {{PathShape::Arc, -0.3f}, kPi, 0, {0, -2, -kPi}},
        {{PathShape::Circle, 200}, 300, 10, {0, -200, 0}},
        {{PathShape::Circle, 200}, 400, 60, {150, 0, kPi / 2}},
        {{PathShape::Circle, -200}, 400, 10, {200, 0, -kPi / 2}},
        {{PathShape::Circle, 200, 0.5f}, 300, 10, {0, 200, kPi}},
        {{PathShape::Wave, 0, 0, 40, 400}, 100, 5, {100, 45, 0}},
        {{PathShape::Wave, 0, 0.5f, 40, -80 * kPi}, 0, 5, {0, 5, -kPi / 4}},
        {{PathShape::Wave, 0, 0, 40, 0}, 0.25f, 0, {0.25f, 40, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        const PathPlacement origin = placeOnPath(c.path, c.cx, c.y, 20, 100, 400, 10);
        EXPECT_NEAR(origin.angle, c.middle.angle, 1e-4);
        // The glyph is 20 px wide, so its middle lies 10 px from the origin along the turned
        // baseline.
        EXPECT_NEAR(origin.x + 10 * std::cos(c.middle.angle), c.middle.x, 1e-3);
        EXPECT_NEAR(origin.y + 10 * std::sin(c.middle.angle), c.middle.y, 1e-3);
    }
}

} // namespace
} // namespace text
