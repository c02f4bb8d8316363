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
    /// The run of segments from one corner to the next to which it belongs.
    int edge;
    bool startsAtCorner;

    /// How far along the segment `point` lies; its own points give 0 to `length`.
    double along(Vec2 point) const { return dot(direction, point - start); }
    /// The distance of `point` from the line through the segment, positive on the side of the ink.
    double across(Vec2 point) const { return cross(direction, point - start); }
};

/// The edge of a filled shape, as rings of segments grouped into edges.
struct Boundary {
    std::vector<Segment> segments;
    int edgeCount = 0;

    /// `contours` as `unite` gives them.
    explicit Boundary(const std::vector<Contour>& contours);

    /// Whether the boundary turns towards the ink at the start of `segment`.
    bool isConvexAt(const Segment& segment) const {
        return cross(segments[segment.previous].direction, segment.direction) > 0;
    }

    /// The signed distance of `point` from the stretch of an edge around segment `near`, the edge being
    /// continued straight past its ends.
    double distanceToEdge(int near, Vec2 point) const;

private:
    void addRing(const Contour& contour);
};

} // namespace text::field
