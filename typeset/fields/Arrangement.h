#pragma once

#include "typeset/fields/Effort.h"
#include "typeset/fields/Outline.h"

#include <vector>

namespace text::field {

/// Contours cut up so that they meet at nodes only: nothing crosses, and nothing lies on top of anything
/// else.
struct Arrangement {
    /// Nodes lie on whole numbers of a grid this fine. In a field of up to 4096 pixels a double then holds
    /// every cross product exactly, so that "left of" is never in doubt.
    static constexpr double kGridPerPixel = 4096;

    struct Link {
        int low;    ///< the node that comes first in `nodes`
        int high;   ///< the other one
        int passes; ///< how often contours run from `low` to `high`, less how often they run back; never 0
    };

    /// In grid units, never negative, sorted by y and then by x.
    std::vector<Vertex> nodes;
    std::vector<Link> links;
};

/// Arranges `contours`, measured from `origin`, by snap rounding: every vertex and every
/// crossing becomes a node, and a chord that passes through the grid cell of a node is bent to pass through
/// the node. Unlike rounding the crossings alone, this cannot make new ones.
Arrangement arrange(const std::vector<Contour>& contours, Vec2 origin, Effort& effort);

} // namespace text::field
