#pragma once

#include "typeset/fields/Boundary.h"
#include "typeset/fields/Survey.h"

#include <cstdint>
#include <vector>

namespace text::field {

/// An edge writes its distance into two of red, green and blue. Its colour is the third: 0, 1 or 2.
using Colour = std::uint8_t;
inline constexpr Colour kColourCount = 3;
inline constexpr Colour kNoColour = kColourCount;

/// A colour for each edge. Edges that meet always differ, and so share exactly one channel. So do, as far as
/// three colours allow, edges that face each other across a thin stroke or a narrow gap.
std::vector<Colour> colourEdges(const Boundary& boundary, const Survey& survey, Effort& effort);

} // namespace text::field
