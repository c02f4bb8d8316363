#pragma once

#include "typeset/fields/Colouring.h"
#include "typeset/fields/Texel.h"

namespace text::field {

/// Fills the four channels.
///
/// The two channels of a texel's own edge hold the mitred distance, so that is the median whatever the third
/// holds. The third matters only beside a texel of another colour: there it holds the distance from that
/// texel's edge. Both edges' distances then run on straight between the two texels, and their median has a
/// crease just where the mitred distance has one. Elsewhere it repeats the other two.
Grid<Texel> fillChannels(const Boundary& boundary, const Survey& survey, const std::vector<Colour>& colours,
                         Effort& effort);

} // namespace text::field
