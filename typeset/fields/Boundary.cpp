#include "typeset/fields/Boundary.h"

#include <algorithm>
#include <span>

namespace text::field {
namespace {

/// Chords that turn by more than 60 degrees stand for a cusp, or for a bend too tight to tell from one.
constexpr double kCuspCosine = 0.5;
/// The points asked about lie within two pixels of one that is nearest to the first segment.
constexpr int kMaxWalk = 32;

/// A hairpin is a bend of a radius below this, in pixels, that turns by more than that, in radians.
constexpr double kHairpinRadius = 1.2;
constexpr double kHairpinTurn = 1.9;

/// The segments that start in the middle of a hairpin. The two sides of a thin stroke with a round end must
/// be edges of their own, or they could not differ in colour.
std::vector<int> hairpinsOf(std::span<const Segment> ring) {
    const int count = static_cast<int>(ring.size());
    std::vector<double> tightTurns(count);
    for (int i = 0; i < count; ++i) {
        const Segment& before = ring[i > 0 ? i - 1 : count - 1];
        const double turn = cross(before.direction, ring[i].direction);
        if (!ring[i].startsAtCorner &&
            std::abs(turn) * kHairpinRadius > std::max(before.length, ring[i].length))
            tightTurns[i] = turn;
    }

    std::vector<int> hairpins;
    for (int first = 0; first < count; ++first) {
        if (tightTurns[first] == 0 || tightTurns[first] * tightTurns[(first + count - 1) % count] > 0)
            continue;
        int end = first;
        double total = 0;
        for (; tightTurns[end % count] * tightTurns[first] > 0; ++end)
            total += tightTurns[end % count];
        if (std::abs(total) > kHairpinTurn)
            hairpins.push_back((first + end) / 2 % count);
    }
    return hairpins;
}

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

    numberEdges(first, count);
}

void Boundary::numberEdges(int first, int count) {
    if (count <= 0)
        return;
    const std::span<Segment> ring(segments.begin() + first, count);
    std::vector<int> starts = hairpinsOf(ring);
    for (int i = 0; i < count; ++i)
        if (ring[i].startsAtCorner)
            starts.push_back(i);
    // A lone corner needs two edges like any other, so its ring is cut halfway round.
    if (starts.size() == 1)
        starts.push_back((starts.front() + count / 2) % count);
    if (starts.empty())
        starts.push_back(0);
    std::sort(starts.begin(), starts.end());
    starts.push_back(starts.front() + count);

    for (std::size_t k = 1; k < starts.size(); ++k, ++edgeCount)
        for (int i = starts[k - 1]; i < starts[k]; ++i)
            ring[i % count].edge = edgeCount;
}

Foot Boundary::walkTowards(Vec2 point, int start, AtCorner atCorner) const {
    int index = start;
    const bool forwards = segments[index].along(point) > 0;
    for (int steps = 0; steps < kMaxWalk; ++steps) {
        const Segment& segment = segments[index];
        if (forwards ? segment.along(point) <= segment.length : segment.along(point) >= 0)
            break;
        const int joint = forwards ? segment.next : index;
        if (atCorner == AtCorner::Stop && segments[joint].startsAtCorner)
            break;
        index = forwards ? segment.next : segment.previous;
        if (forwards ? segments[index].along(point) < 0
                     : segments[index].along(point) > segments[index].length)
            return {joint, true};
    }
    return {index, false};
}

} // namespace text::field
