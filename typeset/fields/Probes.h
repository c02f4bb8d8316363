#pragma once

#include "typeset/fields/Survey.h"
#include "typeset/fields/Texel.h"

#include <span>

namespace text::field {

/// Four points of one cell, and what the median should be there.
struct ProbeGroup {
    Lanes u;
    Lanes v;
    Lanes target;
    /// How much a miss counts; 0 in a lane that is not in use.
    Lanes weight;
    /// 1 in the ink, -1 outside, 0 on the outline.
    Lanes side;
};

/// Points at which the interpolated field is held against the shape: close together all along the outline,
/// and on a lattice in those cells that are asked for.
class Probes {
public:
    struct OnOutline {
        Cell cell;
        float u;
        float v;
        /// Pixels of the outline for which it stands.
        float span;
        int segment;
        /// The one before it in the same cell, or -1.
        int earlier;
    };

    Probes(const Boundary& edge, const Survey& distances, Effort& effort);

    std::span<const OnOutline> onOutline() const { return outline; }

    /// All probes of a cell near the outline.
    std::span<const ProbeGroup> in(Cell cell) { return groupsOf(cell); }

    /// Adds a probe at the point `within` a cell if the median `drawn` there makes a speck or a hole.
    bool addIfWrong(Cell cell, Vec2 within, float drawn);

private:
    struct Contents {
        int lastOnOutline = -1;
        int groupList = -1; ///< until the cell is asked for
    };

    std::vector<ProbeGroup>& groupsOf(Cell cell);
    std::vector<ProbeGroup> makeGroups(Cell cell);
    void findSegmentsNear(Cell cell);

    const Boundary& boundary;
    const Survey& survey;
    std::vector<OnOutline> outline;
    std::vector<std::vector<ProbeGroup>> groupLists;
    Grid<Contents> cells;
    std::vector<int> nearbySegments;
};

} // namespace text::field
