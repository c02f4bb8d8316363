#pragma once

#include "typeset/fields/Outline.h"

#include <vector>

namespace text::field {

/// A straight piece of the boundary, with the ink on its left.
struct Segment {
    Vec2 start;
    Vec2 direction; ///< of length 1
    double length;
    int previous;
    int next;
    /// The run of segments, from one corner or hairpin to the next, to which it belongs.
    int edge;
    bool startsAtCorner;

    /// How far along the segment `point` lies; its own points give 0 to `length`.
    double along(Vec2 point) const { return dot(direction, point - start); }
    /// The distance of `point` from the line through the segment, positive on the side of the ink.
    double across(Vec2 point) const { return cross(direction, point - start); }
};

/// Where the boundary is nearest to some point: abreast of a segment, or at the joint at its start.
struct Foot {
    int segment;
    bool atJoint;
};

/// The edge of a filled shape, as rings of segments grouped into edges.
struct Boundary {
    enum class AtCorner { Stop, GoOn };

    std::vector<Segment> segments;
    int edgeCount = 0;

    /// `contours` as `unite` gives them.
    explicit Boundary(const std::vector<Contour>& contours);

    /// Whether the boundary turns towards the ink at the start of `segment`.
    bool isConvexAt(const Segment& segment) const {
        return cross(segments[segment.previous].direction, segment.direction) > 0;
    }

    /// Follows the boundary from segment `start` for as long as that leads nearer to `point`. A walk that
    /// stops at a corner has its foot on the straight continuation of the last segment.
    Foot walkTowards(Vec2 point, int start, AtCorner atCorner) const;

    /// The distance of `point` from its foot, positive on the side of the ink.
    double distance(Vec2 point, Foot foot) const {
        const Segment& segment = segments[foot.segment];
        if (!foot.atJoint)
            return segment.across(point);
        return length(point - segment.start) * (isConvexAt(segment) ? -1 : 1);
    }

private:
    void addRing(const Contour& contour);
    void numberEdges(int first, int count);
};

} // namespace text::field
