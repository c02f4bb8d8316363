#pragma once

#include "typeset/motion/AnimItem.h"
#include "typeset/motion/Charset.h"

namespace text {

/// A window that cuts nothing away.
inline constexpr Box kUnclipped{-1e9f, -1e9f, 1e9f, 1e9f};

/// What the tints and the animators have done to one glyph. A fresh state changes nothing.
struct GlyphState {
    /// px, y down.
    float dx = 0;
    float dy = 0;
    float scale = 1;
    /// Radians.
    float rotation = 0;
    float opacity = 1;
    Rgb tint{1, 1, 1};
    /// How much of `tint` applies, 0 to 1.
    float tintWeight = 0;
    /// The part that stays visible.
    Box clip = kUnclipped;
    /// 0 shows the glyph itself; any other value, modulo the alphabet's length, picks its stand-in.
    std::uint32_t scramble = 0;
    Charset charset = Charset::Letters;
    /// A tangent.
    float skew = 0;
    /// px added.
    float thickness = 0;
    float blur = 0;
};

/// Lays `color` over the state's tint, as paint of the opacity `amount`.
void layerTint(GlyphState& state, const Rgb& color, float amount);

/// Makes `states` one fresh state for each glyph, tinted by its colour tag.
void initGlyphStates(const LayoutResult& layout, std::vector<GlyphState>& states);

} // namespace text
