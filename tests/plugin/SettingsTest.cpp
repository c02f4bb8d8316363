/*
 * Checks how panel parameters become the settings that drawing uses: the style, the 3D view, the
 * values of an animator and the extra reach around the glyphs. Each test sets a few parameters,
 * calls one conversion and compares the result. Several pass a scale of 2, so a length of 10 is
 * expected as 20.
 */
#include "plugin/frame/Settings.h"
#include "plugin/playback/Playback.h"
#include "tests/plugin/Panel.h"

namespace text {
namespace {

using SettingsTest = Panel;

TEST_F(SettingsTest, AnEffectCountsOnlyWhenItsMenuAsksForIt) {
    for (const Param length : {Param::OutlineWidth, Param::Outline2Width, Param::GlowRadius,
                               Param::InnerGlowRadius, Param::InnerShadowDistance})
        params.set(length, 10);
    // All the lengths are 10, yet only the outline and the inner glow come out as 20; the menus
    // leave the second outline, the outer glow and the inner shadow out.
    params.set(Param::Outline, OutlineMode::OneBand);
    params.set(Param::Glow, InnerSide);
    params.set(Param::Shadow, OuterSide);
    params.set(Param::FillMode, FillMode::AlternateWords);
    sdfkit::Style style = currentStyle(params, 2);
    EXPECT_THAT(
        (std::array{style.outlineWidth, style.outline2Width, style.glowRadius, style.innerGlowRadius}),
        testing::ElementsAre(20, 0, 0, 20));
    EXPECT_EQ(style.fillKind, sdfkit::FillKind::Solid);
    EXPECT_FALSE(style.hasInnerShadow());
    EXPECT_FALSE(style.hasShadow()) << "softness alone makes no shadow";

    params.set(Param::ShadowDistance, 10);
    params.set(Param::ShadowAngle, -30);
    style = currentStyle(params, 2);
    EXPECT_TRUE(style.hasShadow());
    // The distance of 20 px at -30 degrees gives 20 * cos 30 across and 20 * sin 30 down, so a
    // negative angle points downwards.
    EXPECT_NEAR(style.shadowOffset.x, 17.3205, 1e-3);
    EXPECT_NEAR(style.shadowOffset.y, 10, 1e-3);
}

TEST_F(SettingsTest, PerspectiveIsAFieldOfViewAndTheLightStaysAboveTheHorizon) {
    // The focal length is 540 / tan(angle / 2), with 0.9 degrees for each unit of the parameter:
    // 66.67 means 60 degrees and 935.3 px. A value of 500 is held at 100, which is 90 degrees and
    // 540 px, and values near zero or below it turn perspective off.
    for (const auto& [perspective, focal] :
         {std::pair{-5.0f, 0.0}, {0.5f, 0}, {200 / 3.0f, 935.307}, {500, 540}}) {
        params.set(Param::Perspective, perspective);
        EXPECT_NEAR(currentView(params, {1920, 1080}).focal, focal, 0.01) << perspective;
    }
    const sdfkit::Vec3 light = currentView(params, {1920, 1080}).light;
    EXPECT_THAT((std::array{light.x, light.y, light.z}),
                testing::Pointwise(testing::FloatNear(1e-4f), std::array{-0.5f, -0.5f, 0.70711f}));
    params.set(Param::LightHeight, 120);
    // Held at 90 degrees, straight above; at 120 the light would have a z of only 0.866.
    EXPECT_NEAR(currentView(params, {1920, 1080}).light.z, 1, 1e-6);
}

TEST_F(SettingsTest, AnimatorsTakePixelsDownwardsAndSeedsOfTheirOwn) {
    params.set(animator(1, Slot::OffsetY), 30);
    params.set(animator(1, Slot::Thickness), 5);
    params.set(animator(1, Slot::Skew), -90);
    const AnimatorParams settings = animatorParams(params, 1, 2, {}, 0);
    // The panel counts upwards and the animator downwards, so 30 becomes -60 at a scale of 2.
    EXPECT_EQ(settings.offsetY, -60);
    EXPECT_FLOAT_EQ(settings.thickness, 16);
    // The slider ends at -75 degrees.
    EXPECT_NEAR(settings.skew, -3.7321, 1e-3);
    EXPECT_EQ(settings.seed, 12579u);
}

TEST_F(SettingsTest, TheReachGrowsWithThicknessBlurAndExtrusion) {
    // Builds a new style and view for each call but reads the parameters as they stand then, so
    // the changes between the calls take effect.
    const auto reaches = [&](float depth) {
        sdfkit::Style style;
        sdfkit::View3D view;
        view.mode = depth > 0 ? sdfkit::ViewMode::Extrude : sdfkit::ViewMode::Off;
        view.depth = depth;
        addExtraReach(style, params, view, 200, 1);
        return std::array{style.extraReach, style.plateExtraReach};
    };
    params.set(animator(0, Slot::Blur), 200);
    // The animator has no mode yet, so its blur does not show in these results. Once mode and
    // target are set, text and plate both reach 32 px.
    EXPECT_THAT(reaches(6), testing::ElementsAre(4, 0));
    EXPECT_THAT(reaches(100), testing::ElementsAre(20, 0));
    params.set(animator(0, Slot::Mode), AnimMode::Wave);
    params.set(animator(0, Slot::Target), AnimTarget::TextAndPlate);
    params.set(animator(0, Slot::Thickness), 6);
    params.set(Param::Thickness, -1);
    EXPECT_THAT(reaches(0), testing::ElementsAre(10 + 32, 32));
}

} // namespace
} // namespace text
