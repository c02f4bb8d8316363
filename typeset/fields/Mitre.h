#pragma once

#include "typeset/fields/Boundary.h"

#include <algorithm>
#include <limits>

namespace text::field {

/// In place of a segment's index: the distance is not measured from any edge.
inline constexpr int kNoSegment = -1;

/// The open side of a corner, where neither edge lies abreast. There the distance is measured from the
/// further of the two edges, continued straight, which brings an offset of the shape to a point where the
/// true distance would round it.
class Mitre {
public:
    struct Reach {
        double distance;
        int segment;
    };

    /// The corner at the start of segment `index`.
    Mitre(const Boundary& boundary, int index)
        : after(boundary.segments[index]), before(boundary.segments[after.previous]), afterIndex(index),
          inInk(!boundary.isConvexAt(after)),
          axis((before.direction - after.direction) * (1 / length(before.direction - after.direction))) {}

    /// A convex corner opens away from the ink and a concave one into it.
    bool opensIntoInk() const { return inInk; }

    /// The point `length` pixels from the corner on the line that halves its open side.
    Vec2 onAxis(double length) const { return after.start + axis * length; }

    /// From `length` pixels along the axis on, the mitre gains no more on the round offset and is rounded
    /// like it.
    void blockAt(double length) { greatestLead = length - reach(onAxis(length)).distance; }

    /// The unsigned distance of a point on the open side.
    Reach reach(Vec2 point) const {
        const Vec2 offset = point - after.start;
        const double fromBefore = std::abs(cross(before.direction, offset));
        const double fromAfter = std::abs(cross(after.direction, offset));
        const double fromTip =
            std::max((dot(axis, offset) - kUncutLength) * (1 / kLimit), length(offset) - greatestLead);
        if (fromTip > std::max(fromBefore, fromAfter))
            return {fromTip, kNoSegment};
        return fromBefore > fromAfter ? Reach{fromBefore, after.previous} : Reach{fromAfter, afterIndex};
    }

private:
    /// The point of a very acute corner is cut off at this many times the offset, or it would be a needle
    /// that runs to the end of the field. As in SVG, this spares corners of 29 degrees and more.
    static constexpr double kLimit = 4;
    /// Pixels. The cut stays clear of the texels from which the corner itself is drawn.
    static constexpr double kUncutLength = 2;

    Segment after;
    Segment before;
    int afterIndex;
    bool inInk;
    Vec2 axis;
    double greatestLead = std::numeric_limits<double>::infinity();
};

} // namespace text::field
