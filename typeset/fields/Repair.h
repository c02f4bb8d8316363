#pragma once

#include "typeset/fields/Survey.h"
#include "typeset/fields/Texel.h"

namespace text::field {

/// Where the shape has detail finer than the texels (ink traps, the ends of hairlines, strokes that nearly
/// touch), exact distances interpolate to dents, specks and holes. Finds those places, and there gives up
/// exactness at the texel centres for red, green and blue that draw the shape better between them.
void repair(Grid<Texel>& texels, const Boundary& boundary, const Survey& survey, Effort& effort);

} // namespace text::field
