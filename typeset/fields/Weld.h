#pragma once

#include "typeset/fields/Effort.h"
#include "typeset/fields/Outline.h"

namespace text::field {

/// Pixels. Nothing thinner was drawn on purpose: a font of 4096 units to the em takes steps three times as
/// large.
inline constexpr double kHairWidth = 1.0 / 256;

/// Bends chords so that they pass through the corners that they miss by a hair. Contours that abut on a slant
/// then share their edge exactly, where rounding would leave a crack that shows as a seam in inner effects.
std::vector<Contour> weld(const std::vector<Contour>& contours, Effort& effort);

} // namespace text::field
