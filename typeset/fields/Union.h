#pragma once

#include "typeset/fields/Effort.h"
#include "typeset/fields/Outline.h"

#include <vector>

namespace text::field {

/// The edge of what `outline` fills, measured from `origin`: contours that do not cross and have the ink on
/// their left. Whatever lies hidden inside the ink is gone, and so are cracks and spikes too thin ever to be
/// seen.
std::vector<Contour> unite(const Outline& outline, Vec2 origin, Effort& effort);

} // namespace text::field
