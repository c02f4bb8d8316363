#pragma once

#include "plugin/layout/Output.h"
#include "plugin/params/Parameters.h"
#include "render/FrameInputs.h"
#include "typeset/layout/LayoutParams.h"
#include "typeset/motion/AnimatorParams.h"
#include "typeset/motion/Path.h"

// The parameters in the terms of the typesetter and the renderer: px, radians and fractions.
namespace text {

class TextFonts;
struct Playback;

/// The widest edge that the renderer can draw.
inline constexpr float kMostBlurPx = 64;

/// All but the text, which the layout cache is handed on its own, and the OpenType features, which are read
/// once for each text typed.
LayoutParams currentLayoutParams(const Parameters& params, float scale, const TextFonts& fonts);
sdfkit::Style currentStyle(const Parameters& params, float scale);
sdfkit::View3D currentView(const Parameters& params, const Output& output);
/// Off for a ticker or a roll.
PathParams currentPath(const Parameters& params, float scale);
AnimatorParams animatorParams(const Parameters& params, int k, float scale, const Playback& playback,
                              double beats);
/// Where the block sits; its size and box are left for the layout to give.
sdfkit::BlockTransform currentTransform(const Parameters& params, const Output& output);
sdfkit::VideoInput currentVideo(const Parameters& params, const ProcessOpenGLStructTag& frame);

/// How many px "Thickness" adds to glyphs of `size` px.
float baseThickness(const Parameters& params, float size);
/// Makes room in `style` for what thickness, blur and extrusion need around glyphs of `size` px.
void addExtraReach(sdfkit::Style& style, const Parameters& params, const sdfkit::View3D& view, float size,
                   float scale);

} // namespace text
