#include "typeset/fields/Boundary.h"

#include <algorithm>

namespace text::field {
namespace {

/// Chords that turn by more than 60 degrees stand for a cusp, or for a bend too tight to tell from one.
constexpr double kCuspCosine = 0.5;
/// The points asked about lie within two pixels of one that is nearest to the first segment.
constexpr int kMaxWalk = 32;

} // namespace

Boundary::Boundary(const std::vector<Contour>& contours) {
    for (const Contour& contour : contours)
        addRing(contour);
}

void Boundary::addRing(const Contour& contour) {
    const int first = static_cast<int>(segments.size());
    const int count = static_cast<int>(contour.size());
    for (int i = 0; i < count; ++i) {
        const int before = i > 0 ? i - 1 : count - 1;
        const int after = i + 1 < count ? i + 1 : 0;
        const Vertex& vertex = contour[i];
        const Vec2 chord = contour[after].at - vertex.at;
        const double size = length(chord);
        const bool corner =
            turnsMoreThan(vertex.smooth ? kCuspCosine : kCornerCosine, vertex.at - contour[before].at, chord);
        segments.push_back({vertex.at, chord * (1 / size), size, first + before, first + after, 0, corner});
    }

    const auto ring = segments.begin() + first;
    const auto firstCorner =
        std::find_if(ring, segments.end(), [](const Segment& s) { return s.startsAtCorner; });
    const auto corners =
        std::count_if(ring, segments.end(), [](const Segment& s) { return s.startsAtCorner; });
    int index = corners > 0 ? static_cast<int>(firstCorner - segments.begin()) : first;
    for (int i = 0; i < count; ++i, index = segments[index].next) {
        // A lone corner needs two edges like any other, so its ring is cut halfway round.
        if (i == 0 || segments[index].startsAtCorner || (corners == 1 && i == count / 2))
            ++edgeCount;
        segments[index].edge = edgeCount - 1;
    }
}

double Boundary::distanceToEdge(int near, Vec2 point) const {
    const Segment* segment = &segments[near];
    const bool forwards = segment->along(point) > 0;
    for (int steps = 0; steps < kMaxWalk; ++steps) {
        const double along = segment->along(point);
        if (forwards ? along <= segment->length : along >= 0)
            break;
        const Segment* neighbour = &segments[forwards ? segment->next : segment->previous];
        const Segment* joint = forwards ? neighbour : segment;
        if (joint->startsAtCorner)
            break;
        if (forwards ? neighbour->along(point) < 0 : neighbour->along(point) > neighbour->length)
            return length(point - joint->start) * (isConvexAt(*joint) ? -1 : 1);
        segment = neighbour;
    }
    return segment->across(point);
}

} // namespace text::field
