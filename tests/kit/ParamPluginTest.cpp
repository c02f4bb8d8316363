/*
 * Checks how a plug-in tells new parameter values from repeated ones, and how hue, saturation and
 * brightness become red, green and blue.
 */
#include "kit/ParamPlugin.h"

#include <gmock/gmock.h>

#include <cmath>

namespace ffglkit {
namespace {

TEST(ParamPlugin, TellsAChangeFromARepeatAndAPressFromAHold) {
    ParamPlugin plugin(1);
    plugin.defRange(0, "A", "", 0, 0, 1);
    // The first value counts as a change although it equals the default.
    EXPECT_TRUE(plugin.hostChanged(0, 0));
    EXPECT_FALSE(plugin.hostChanged(0, 0));

    // What the host has read back is no change when it returns.
    plugin.setValue(0, 0.25f);
    plugin.GetFloatParameter(0);
    EXPECT_FALSE(plugin.hostChanged(0, 0.25f));

    std::string presses;
    // A press is a rise above 0.5: 0.5 itself is none, 0.6 is one. NaN counts as released, so the
    // 1.0 after it presses again.
    for (const float value : {0.5f, 1.0f, 1.0f, 0.0f, 0.6f, NAN, 1.0f})
        presses += plugin.pressed(0, value) ? 'x' : '.';
    EXPECT_EQ(presses, ".x..x.x");
}

TEST(Color, ConvertsEverySectorAndAnyHue) {
    // Hue 21/24 lies a quarter into the last sector: blue is 0.8 * (1 - 0.5 * 0.25) = 0.7. A hue
    // that is not finite gives red, as 0 does.
    const struct {
        Hsba from;
        std::array<float, 4> to;
    } cases[] = {
        {{1 / 24.0f, 1, 1, 1}, {1, 0.25f, 0, 1}},    {{5 / 24.0f, 1, 1, 0.5f}, {0.75f, 1, 0, 0.5f}},
        {{9 / 24.0f, 1, 1, 1}, {0, 1, 0.25f, 1}},    {{13 / 24.0f, 1, 1, 1}, {0, 0.75f, 1, 1}},
        {{17 / 24.0f, 1, 1, 1}, {0.25f, 0, 1, 1}},   {{21 / 24.0f, 0.5f, 0.8f, 1}, {0.8f, 0.4f, 0.7f, 1}},
        {{0.7f, 0, 0.4f, 1}, {0.4f, 0.4f, 0.4f, 1}}, {{-0.25f, 1, 1, 1}, {0.5f, 0, 1, 1}},
        {{-1e-9f, 1, 1, 1}, {1, 0, 0, 1}},           {{1e30f, 1, 1, 1}, {1, 0, 0, 1}},
        {{INFINITY, 1, 1, 1}, {1, 0, 0, 1}},         {{NAN, 1, 1, 1}, {1, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        const Rgba color = hsbaToRgba(c.from.h, c.from.s, c.from.b, c.from.a);
        EXPECT_THAT((std::array{color.r, color.g, color.b, color.a}),
                    testing::Pointwise(testing::FloatNear(1e-5f), c.to))
            << "hue " << c.from.h;
    }
}

} // namespace
} // namespace ffglkit
