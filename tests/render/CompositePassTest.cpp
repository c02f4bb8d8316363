/*
 * Draws squares and plates with one style at a time and compares single pixels with colours worked
 * out in the test. Each case alters the scene and style that the fixture set up, then has the
 * picture drawn anew by shows() or picture(). Pixel x has its centre at x + 0.5, and most expected
 * values follow from the distance between that centre and a shape's edge.
 */
#include "tests/render/Stage.h"

#include <algorithm>
#include <cmath>

namespace sdfkit::test {
namespace {

Color mix(Color from, Color to, float t) {
    return from * (1 - t) + to * t;
}

float squared(float x) {
    return x * x;
}

/// One square from (80, 60) to (120, 100).
class CompositePassTest : public StageTest {
protected:
    // The sides lie on pixel borders, so column 119 is the last one wholly inside and 120 the
    // first one outside.
    CompositePassTest() { scene.glyphs = {square(100, 80)}; }

    /// Makes the square cover the picture, in black with white as the second colour.
    void fillPicture(FillKind kind) {
        // Half a side grows from 20 to 400 pixels about (100, 80), well past the borders of the
        // 200 by 160 picture, so no edge disturbs the pattern. Both scales are changed together.
        scene.glyphs[0].iPosScaleRot.scale = scene.glyphs[0].iMisc.pxPerAtlasPx = 20;
        style.fillKind = kind;
        style.fill = kBlack;
        style.patternScale = 20;
    }
};

TEST_F(CompositePassTest, OutlinesLieOutsideCentredOrInside) {
    style.outlineWidth = 8;
    style.outline2Width = 3;
    style.outline = kRed;
    style.outline2 = kBlue;
    // Only the start of the first band moves: 120 outside, 116 centred on the edge, 112 inside.
    // The second band follows 8 pixels later whatever the setting. The first pair is spelled out
    // because the list's type is deduced from it.
    for (const auto& [edge, start] :
         {std::pair{OutlineEdge::Outside, 120}, {OutlineEdge::Centred, 116}, {OutlineEdge::Inside, 112}}) {
        style.outlineEdge = edge;
        EXPECT_TRUE(shows({{start - 1, 80, kWhite},
                           {start, 80, kRed},
                           {start + 7, 80, kRed},
                           {start + 8, 80, kBlue},
                           {start + 10, 80, kBlue},
                           {start + 11, 80, kClear}}));
    }
}

TEST_F(CompositePassTest, BandsMeetWithoutSeamsAndAClearFillIsHollow) {
    // Half a pixel to the right puts the edges at 120.5, 124.5 and 128.5, in the middle of pixels,
    // so each border pixel is shared equally by two bands. At 128 both are blue, and a seam would
    // show as a weaker blue.
    scene.glyphs = {square(100.5f, 80)};
    style.outlineWidth = style.outline2Width = 4;
    style.outline = kRed;
    style.outline2 = style.glow = kBlue;
    style.glowRadius = 10;
    style.glowStrength = 1;
    EXPECT_TRUE(
        shows({{120, 80, mix(kWhite, kRed, 0.5f)}, {124, 80, mix(kRed, kBlue, 0.5f)}, {128, 80, kBlue}}));
    // Without the fill, pixel 120 keeps just the outline's half; the outline must not spread
    // inwards to replace it.
    style.fill.a = 0;
    EXPECT_TRUE(shows({{100, 80, kClear}, {120, 80, kRed * 0.5f}, {122, 80, kRed}}));
}

// A thin outline that shares its pixels with the fill's edge, under a glow, sums to more than 1 there. An
// 8-bit target clamps that, so a float target must get no more.
TEST_F(CompositePassTest, NoChannelLeavesWhatAnEightBitTargetStores) {
    // The edge falls at 120.25 and the outline ends at 120.55, so fill, outline and glow all meet
    // within pixel 120.
    scene.glyphs = {square(100.25f, 80.25f)};
    style.fill = kWhite;
    style.outline = kRed;
    style.outlineWidth = 0.3f;
    style.glow = kRed;
    style.glowRadius = 20;
    style.glowStrength = 1.5f;
    for (const ViewMode mode : {ViewMode::Off, ViewMode::Tilt}) {
        scene.view.mode = mode;
        int outside = 0;
        float highest = 0;
        for (const Color& pixel : picture().pixels) {
            for (const float channel : {pixel.r, pixel.g, pixel.b, pixel.a}) {
                // Written as a negated range so that a NaN counts as outside too; testing for
                // below 0 or above 1 would let it pass.
                outside += !(channel >= 0 && channel <= 1);
                highest = std::max(highest, channel);
            }
        }
        EXPECT_EQ(outside, 0) << "up to " << highest << " in view mode " << static_cast<int>(mode);
    }
}

TEST_F(CompositePassTest, CornersAreRoundOrMitred) {
    style.outlineWidth = 8;
    style.outline = kRed;
    // Measured from the corner at (120, 100). Pixel (125, 105) is 5.5 away on both axes, 7.78 in
    // all, so an outline of 8 covers 8.5 - 7.78 = 0.72 of it.
    EXPECT_TRUE(shows(
        {{124, 104, kRed}, {125, 105, kRed * (8.5f - std::hypot(5.5f, 5.5f))}, {127, 107, kClear}}, 0.02f));
    // With a mitre the outline fills the whole corner up to 128, including pixel (127, 107), which
    // the round corner left clear.
    style.sharpCorners = true;
    EXPECT_TRUE(shows({{127, 107, kRed}, {128, 107, kClear}}));
}

TEST_F(CompositePassTest, GlowsFallOffWithTheSquareOfTheDistanceFromTheOutline) {
    style.fill = kBlack;
    style.outlineWidth = 4;
    style.outlineEdge = OutlineEdge::Centred;
    style.glow = {0, 1, 0, 0.5f};
    style.glowRadius = 20;
    style.glowStrength = 1.5f;
    style.innerGlow = kRed;
    style.innerGlowRadius = 10;
    const Picture drawn = picture();
    // The centred outline ends at 122, where the glow starts. At pixel 131 k is 1 - 9.5 / 20 =
    // 0.525, and 1.5 * k * k is 0.41, halved by the glow's alpha. The strength is capped at 1
    // before that alpha applies. Negative k is cut to 0, since squaring it would make the glow
    // return further out.
    for (int x = 122; x < 160; ++x) {
        const float k = std::max(0.0f, 1 - (x + 0.5f - 122) / 20);
        EXPECT_TRUE(near(drawn.at(x, 80), kGreen * (0.5f * std::min(1.0f, 1.5f * k * k)))) << x;
    }
    // The inner glow runs inwards from the outline's inner side at 118 and ends after 10 pixels;
    // the outer glow's strength of 1.5 has no part in it.
    for (int x = 100; x < 118; ++x)
        EXPECT_TRUE(
            near(drawn.at(x, 80), mix(kBlack, kRed, squared(std::max(0.0f, 1 - (118 - x - 0.5f) / 10)))))
            << x;
}

TEST_F(CompositePassTest, InnerShadowLiesWhereTheMovedShapeIsAbsent) {
    style.innerShadow = kBlue;
    // The offset takes effect in whole pixels, as 5 and 8: the moved square begins at 85 and 68,
    // and the pixels there are fully white instead of partly shaded. The shadow stays within the
    // unmoved square.
    style.innerShadowOffset = {5.4f, 7.6f};
    EXPECT_TRUE(shows({{84, 80, kBlue},
                       {85, 80, kWhite},
                       {100, 67, kBlue},
                       {100, 68, kWhite},
                       {119, 99, kWhite},
                       {79, 80, kClear},
                       {122, 102, kClear}}));
    // The edge at 85 becomes a ramp from 80 to 90. The centre of pixel 87 is three quarters along
    // it, which leaves a quarter of the shadow, smoothed to 0.15625.
    style.innerShadowSoftness = 10;
    // A quarter of the way through the smooth step.
    EXPECT_TRUE(shows({{87, 84, mix(kWhite, kBlue, 0.15625f)}}));
}

TEST_F(CompositePassTest, TintsBlendWhereShapesMeet) {
    // The squares overlap from 95.5 to 105.5. The centre of pixel 100 lies 5 inside both edges, so
    // the tints mix equally; at 101 the depths are 4 and 6.
    scene.glyphs = {square(85.5f, 80), square(115.5f, 80)};
    scene.glyphs[0].iTint = {1, 0, 0, 1};
    scene.glyphs[1].iTint = {0, 0, 1, 0.5f};
    // The tint's alpha is its strength over the white fill, not the opacity of the glyph.
    const Color right = mix(kWhite, kBlue, 0.5f);
    // A pixel further on, the distances differ by two blending widths.
    EXPECT_TRUE(shows({{80, 80, kRed},
                       {120, 80, right},
                       {100, 80, mix(kRed, right, 0.5f)},
                       {101, 80, mix(right, kRed, 1 / (1 + std::exp(2.0f)))}}));
}

TEST_F(CompositePassTest, PlatesLieUnderTextAndGlowAndHideTheShadow) {
    scene.glyphs[0].iMisc.alpha = 0.5f;
    scene.boxes = {plate({40, 30, 160, 130})};
    scene.boxes[0].iTint = {0, 0, 1, 1};
    style.plateBorderWidth = 3;
    style.plateBorder = kRed;
    style.glow = kGreen;
    style.glowRadius = 11;
    style.glowStrength = 1;
    style.shadow = kBlack;
    style.shadowOffset = {10, 0};
    // At 125 the glow is 5.5 of 11 pixels out, so a quarter strong, and is halved by the glyph's
    // alpha. The text's shadow would reach 130 but is hidden by the plate. The plate's own shadow
    // shows from 160 to 170.
    EXPECT_TRUE(shows({{100, 80, mix(kBlue, kWhite, 0.5f)},
                       {125, 80, mix(kBlue, kGreen, 0.5f * 0.25f)},
                       {156, 80, kBlue},
                       {157, 80, kRed},
                       {160, 80, kBlack},
                       {170, 80, kClear}}));
}

TEST_F(CompositePassTest, HollowGlowingTextMakesNoHoleInItsPlate) {
    scene.boxes = {plate({40, 30, 160, 130})};
    style.plate = kBlue;
    style.fill.a = 0.25f;
    style.glowRadius = 10;
    style.glowStrength = 1;
    // A quarter of the fill over the opaque plate: neither the missing fill nor the glow beneath
    // it may alter the blue that shows through.
    EXPECT_TRUE(shows({{100, 80, mix(kBlue, kWhite, 0.25f)}}));
}

TEST_F(CompositePassTest, GradientSpansTheLayoutBox) {
    fillPicture(FillKind::BlockGradient);
    scene.transform.left = 50;
    scene.transform.right = 150;
    // The gradient runs from 50 to 150, so the centre of pixel 74 is 24.5 / 100 along. Beyond the
    // box the end colours continue.
    EXPECT_TRUE(shows({{20, 80, kBlack}, {74, 10, mix(kBlack, kWhite, 0.245f)}, {180, 80, kWhite}}));
    style.gradientAngle = kPi / 2;
    EXPECT_TRUE(shows({{20, 39, mix(kWhite, kBlack, 39.5f / 160)}})) << "a positive angle points up";
    style.fillKind = FillKind::CharacterGradient;
    EXPECT_TRUE(shows({{20, 39, kBlack}}));
}

TEST_F(CompositePassTest, StripesAndCheckers) {
    // The centre of pixel 50 is half a pixel past a stripe's edge. The filtered edge is wider than
    // one pixel, so it is only about 0.75 white there.
    const Color afterEdge = mix(kBlack, kWhite, 0.5f + 0.5f * std::sin(kPi * 0.05f) / (kPi * 0.1f));
    fillPicture(FillKind::Stripes);
    EXPECT_TRUE(shows({{45, 3, kBlack}, {50, 3, afterEdge}, {55, 3, kWhite}, {65, 90, kBlack}}));
    // Offsets count in periods of 20 pixels: -2.75 moves the stripes by 55, which is two periods
    // and 15 pixels, bringing the edge from 30 to 45. This also checks that a negative offset
    // wraps.
    style.patternOffset = -2.75f;
    EXPECT_TRUE(shows({{42, 3, kBlack}, {47, 3, kWhite}}));
    style.patternOffset = 0;
    style.patternAngle = kPi / 2;
    // Pointing up, the pattern runs against y, so black and white change places compared with
    // columns 45 and 55.
    EXPECT_TRUE(shows({{3, 45, kWhite}, {3, 55, kBlack}}));

    // At the same scale a checker cell is 20 pixels wide, twice the width of a stripe.
    style.fillKind = FillKind::Checker;
    style.patternAngle = 0;
    EXPECT_TRUE(shows({{10, 10, kBlack}, {30, 10, kWhite}, {10, 30, kWhite}, {30, 30, kBlack}}));
    style.patternOffset = 0.5f;
    EXPECT_TRUE(shows({{10, 10, kWhite}}));
}

TEST_F(CompositePassTest, HalftoneDotsGrowAcrossTheBox) {
    fillPicture(FillKind::Halftone);
    const Picture drawn = picture();
    for (int x = 0; x < 200; ++x) {
        // Dots are centred at 10, 30, 50 and so on, and row 50 passes half a pixel from the
        // centres. The square root makes a dot's area, not its radius, grow evenly across the box.
        // At x = 44 the distance is 5.52 and the radius 5.09, which gives 0.07.
        const float fromCentre = std::hypot(x % 20 - 9.5f, 0.5f);
        const float radius = 20 * 0.54f * std::sqrt((x + 0.5f) / 200);
        EXPECT_NEAR(drawn.at(x, 50).r, std::clamp(0.5f - fromCentre + radius, 0.0f, 1.0f), kTolerance) << x;
    }
}

TEST_F(CompositePassTest, NoiseIsThreeOctavesAroundACirclingPoint) {
    // The expected picture depends on these exact constants and on this order of terms; a change
    // to the noise that is drawn has to be repeated here.
    const auto hash = [](float x, float y) {
        const auto fract = [](float v) { return v - std::floor(v); };
        const float a = fract(x * 0.1031f), b = fract(y * 0.1031f);
        const float shift = a * (b + 33.33f) + b * (a + 33.33f) + a * (a + 33.33f);
        return fract((a + shift + b + shift) * (a + shift));
    };
    const auto smooth = [](float t) { return t * t * (3 - 2 * t); };
    // Blends the hashes of the four surrounding lattice points, with smoothed weights so that no
    // crease shows at the cell borders.
    const auto octave = [&](Vec2 q) {
        const float x = std::floor(q.x), y = std::floor(q.y), w = smooth(q.x - x);
        return std::lerp(std::lerp(hash(x, y), hash(x + 1, y), w),
                         std::lerp(hash(x, y + 1), hash(x + 1, y + 1), w), smooth(q.y - y));
    };
    fillPicture(FillKind::Noise);
    style.patternOffset = 0.25f;
    const Picture drawn = picture();
    for (int i = 0; i < 160; i += 3) {
        // An offset of 0.25 is a quarter turn on a circle of radius 1.5, which adds (0, 1.5) to
        // the point. The octave weights sum to 1, and the range from 0.35 to 0.65 is then
        // stretched from black to white.
        const Vec2 q{(i + 0.5f) / 20, (i + 0.5f) / 20 + 1.5f};
        const float n =
            0.6f * octave(q) + 0.3f * octave(q * 2.13f + Vec2{17, 17}) + 0.1f * octave(q * 4.7f + Vec2{3, 3});
        EXPECT_NEAR(drawn.at(i, i).r, smooth(std::clamp((n - 0.35f) / 0.3f, 0.0f, 1.0f)), 0.05f) << i;
    }
}

TEST_F(CompositePassTest, LedLampsAreLitWhereTheTextCoversTheirCentres) {
    scene.glyphs = {square(103, 80)};
    style.fillKind = FillKind::Led;
    style.patternScale = 10;
    // Lamps of radius 4.2 sit at 85, 95 and so on. Pixel (98, 77) is 4.3 from the lamp at (95,
    // 75), so 0.4 of it is lit. The square spans 83 to 123: pixel 82 is lit from outside it by the
    // lamp at 85, while 122 stays dark because its lamp's centre at 125 is not covered.
    const float rim = 0.5f + 4.2f - std::hypot(3.5f, 2.5f);
    EXPECT_TRUE(shows(
        {{95, 75, kWhite}, {98, 77, kWhite * rim}, {99, 79, kClear}, {82, 75, kWhite}, {122, 75, kClear}}));

    // The square now ends at 103, just below the lamp centre at (100, 100). Its radius is 16.8, so
    // it still shines down to 116.8.
    scene.glyphs = {square(100, 83)};
    style.patternScale = 40;
    EXPECT_TRUE(shows({{100, 115, kWhite}, {100, 117, kClear}})) << "a lamp on the outline is whole";
}

} // namespace
} // namespace sdfkit::test
