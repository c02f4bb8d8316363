#pragma once

#include "typeset/fonts/FontFace.h"
#include "typeset/layout/LayoutParams.h"
#include "typeset/layout/LayoutResult.h"

namespace text {

/// Shapes and places a text, in `face` wherever nothing else is asked for. Any text gives at least one line.
/// Lengths that are not finite give positions that are not finite, and do no other harm.
LayoutResult layoutText(const FontFace& face, const LayoutParams& params);

} // namespace text
