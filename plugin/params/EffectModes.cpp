/*
 * Keeps the effect menus and the sizes behind them in step, in both directions: old sizes switch a
 * mode on, and a freshly picked mode gets sizes that show. Both paths work on the shared
 * Parameters and leave a mode or size that is already in use as it is. The upgrade path takes
 * effect once, since it stamps the format number before it looks at the effects.
 */
#include "plugin/params/EffectModes.h"

#include "render/FrameInputs.h"

#include <cmath>

namespace text {
namespace {

constexpr float kCompositionFormat = 2;

float sides(bool outer, bool inner) {
    return static_cast<float>((outer ? OuterSide : 0) | (inner ? InnerSide : 0));
}

// Fills a size only while it is zero or less, so a width set earlier survives switching its effect
// off and on.
void suggest(Parameters& params, Param size, float fraction, float least) {
    if (params[size] <= 0)
        params.set(size, sizeFraction(params, fraction, least));
}

void suggestView(Parameters& params, sdfkit::ViewMode before) {
    using sdfkit::ViewMode;
    const auto mode = params.choice<ViewMode>(Param::View3D);
    // Angles are suggested only on the way out of Off and with both tilts at 0, so changing Tilt
    // to Extrude keeps the pose.
    if (before == ViewMode::Off && mode != ViewMode::Off && params[Param::TiltX] == 0 &&
        params[Param::TiltY] == 0) {
        params.set(Param::TiltX, mode == ViewMode::Tilt ? 35 : 20);
        params.set(Param::TiltY, mode == ViewMode::Tilt ? 0 : -25);
    }
    // Depth has a non-zero default, so the test is whether it was left alone; with Size 160 it
    // becomes 32.
    if (mode == ViewMode::Extrude && params.isDefault(Param::Depth))
        params.set(Param::Depth, sizeFraction(params, 0.2f, 4));
}

} // namespace

float sizeFraction(const Parameters& params, float fraction, float least) {
    // A size that makes no sense must not outlive itself in the parameters derived from it.
    constexpr float kMostPixels = 2000;
    return std::round(base::clampSafe(fraction * params[Param::Size], least, kMostPixels));
}

void deriveModesFromValues(Parameters& params) {
    // The half step allows for float error: 1 is below 1.5 and counts as old, 2 does not.
    const bool old = params[Param::CompositionFormat] < kCompositionFormat - 0.5f;
    params.set(Param::CompositionFormat, kCompositionFormat);
    if (!old)
        return;

    const auto has = [&](Param param) { return params[param] > 0; };
    if (params.whole(Param::Outline) == 0) {
        // A second width above 0 gives two bands even when the first width is 0.
        const OutlineMode oneBand = has(Param::OutlineWidth) ? OutlineMode::OneBand : OutlineMode::Off;
        params.set(Param::Outline, has(Param::Outline2Width) ? OutlineMode::TwoBands : oneBand);
    }
    if (params.whole(Param::Shadow) == 0) {
        const bool drop =
            has(alphaOf(Param::ShadowColor)) && (has(Param::ShadowDistance) || has(Param::ShadowSpread));
        const bool inner = has(alphaOf(Param::InnerShadowColor)) && has(Param::InnerShadowDistance);
        params.set(Param::Shadow, sides(drop, inner));
    }
    if (params.whole(Param::Glow) == 0) {
        const bool outer =
            has(Param::GlowRadius) && has(Param::GlowStrength) && has(alphaOf(Param::GlowColor));
        const bool inner = has(Param::InnerGlowRadius) && has(Param::InnerGlowStrength) &&
                           has(alphaOf(Param::InnerGlowColor));
        params.set(Param::Glow, sides(outer, inner));
    }
}

void onModePicked(Parameters& params, Param picked, int oldMode) {
    const int mode = params.whole(picked);
    switch (picked) {
    case Param::Outline:
        if (mode > 0)
            suggest(params, Param::OutlineWidth, 0.04f, 2);
        if (params.is(picked, OutlineMode::TwoBands))
            suggest(params, Param::Outline2Width, 0.03f, 2);
        break;
    case Param::Shadow:
        // A spread shows the shadow without any distance, so none is forced on it.
        if ((mode & OuterSide) && params[Param::ShadowSpread] <= 0)
            suggest(params, Param::ShadowDistance, 0.05f, 2);
        if (mode & InnerSide)
            suggest(params, Param::InnerShadowDistance, 0.03f, 2);
        break;
    case Param::Glow:
        if (mode & OuterSide)
            suggest(params, Param::GlowRadius, 0.25f, 4);
        if (mode & InnerSide)
            suggest(params, Param::InnerGlowRadius, 0.12f, 3);
        break;
    case Param::View3D: suggestView(params, static_cast<sdfkit::ViewMode>(oldMode)); break;
    default: break;
    }
}

} // namespace text
