#pragma once

#include "plugin/frame/Settings.h"
#include "render/ShapeInstance.h"
#include "typeset/motion/GlyphState.h"

namespace text {

/// An instance with what glyphs and plates alike take from their state: opacity, tint, clip, skew and blur.
inline sdfkit::ShapeInstance instanceWith(const GlyphState& state) {
    sdfkit::ShapeInstance instance;
    instance.iMisc.alpha = state.opacity;
    instance.iTint = {state.tint.r, state.tint.g, state.tint.b, state.tintWeight};
    instance.iClip = {state.clip.x0, state.clip.y0, state.clip.x1, state.clip.y1};
    instance.iExtra = {.skew = state.skew, .blur = base::clampSafe(state.blur, 0.0f, kMostBlurPx)};
    return instance;
}

} // namespace text
