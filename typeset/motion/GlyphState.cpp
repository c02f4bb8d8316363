/*
 * Mixes tints by weight and gives each glyph its starting state.
 */
#include "typeset/motion/GlyphState.h"

#include "base/Numeric.h"

namespace text {

void layerTint(GlyphState& state, const Rgb& color, float amount) {
    const float added = base::clampSafe(amount, 0.0f, 1.0f);
    if (added <= 0)
        return;
    // Summed in this way the weight cannot round to 0, as 1 - (1 - w)(1 - a) does for a tiny amount.
    const float kept = (1 - added) * state.tintWeight;
    // Above 0 because `added` is, so the divisions are defined. An old weight of 0.5 under an
    // amount of 0.5 keeps 0.25; the weight becomes 0.75 and the new colour gets two thirds.
    const float weight = kept + added;
    const float oldShare = kept / weight;
    const float newShare = added / weight;
    state.tint = {state.tint.r * oldShare + color.r * newShare, state.tint.g * oldShare + color.g * newShare,
                  state.tint.b * oldShare + color.b * newShare};
    state.tintWeight = weight;
}

void initGlyphStates(const LayoutResult& layout, std::vector<GlyphState>& states) {
    // Discards all earlier effects, so this has to come before the animators.
    states.assign(layout.glyphs.size(), {});
    for (std::size_t i = 0; i < states.size(); ++i) {
        const int color = layout.glyphs[i].color;
        if (color >= 0 && color < std::ssize(layout.colors))
            layerTint(states[i], layout.colors[color], 1);
    }
}

} // namespace text
