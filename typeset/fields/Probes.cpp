/*
 * Works out at which points a cell of the field is probed, and with what target and weight. The
 * constructor lays probes along the outline and chains those that share a cell. A cell's groups
 * are built from its chain and a lattice when it is first asked for, then kept, so probes added
 * later count whenever that cell is looked at again. Off the outline, targets come from a shared
 * list of segments, which has to be refilled for the cell before a distance is measured.
 */
#include "typeset/fields/Probes.h"

#include "typeset/fields/Mitre.h"

namespace text::field {
namespace {

/// Pixels between probes on the outline, at most.
constexpr double kSpacing = 0.2;
// Multiplied by a probe's span, so a pixel of outline weighs 8 in total, however many probes share
// it.
constexpr float kWeightPerPixel = 8;
/// A lattice probe that is all but on the outline has this weight, and one this many pixels away half of it.
constexpr float kLatticeWeight = 0.11f;
constexpr float kHalfWeightDistance = 0.15f;
/// Pixels. Closer to the outline, the wrong side of zero is a mere inaccuracy.
constexpr float kLeastSpeckDistance = 0.06f;
// Directions less than 60 degrees apart.
constexpr double kAlikeCosine = 0.5;
constexpr int kStepsPerProbe = 50;

/// The signed, mitred distance of any point, given segments near all the places that could be nearest to it.
float mitredDistance(const Boundary& boundary, std::span<const int> nearbySegments, Vec2 point) {
    constexpr double kFar = std::numeric_limits<float>::max();
    double nearest = kFar;
    // Indexed by the sign of the distance, as a mitre counts only on its own side. With a nearest
    // distance of -0.5 and mitres of 0.3 outside and 0.1 inside, the result is -0.3.
    std::array<double, 2> mitreOutsideAndInside{kFar, kFar};
    for (const int segment : nearbySegments) {
        const Foot foot = boundary.walkTowards(point, segment, Boundary::AtCorner::GoOn);
        const double distance = boundary.distance(point, foot);
        if (std::abs(distance) < std::abs(nearest))
            nearest = distance;
        if (foot.atJoint && boundary.segments[foot.segment].startsAtCorner) {
            double& least = mitreOutsideAndInside[distance > 0];
            least = std::min(least, Mitre(boundary, foot.segment).reach(point).distance);
        }
    }
    return static_cast<float>(
        std::copysign(std::min(std::abs(nearest), mitreOutsideAndInside[nearest > 0]), nearest));
}

void setOffOutline(ProbeGroup& group, int lane, Vec2 within, float target) {
    group.u[lane] = static_cast<float>(within.x);
    group.v[lane] = static_cast<float>(within.y);
    group.target[lane] = target;
    // A target of 0.15 gives 0.055, half the full weight.
    group.weight[lane] = kLatticeWeight * kHalfWeightDistance / (kHalfWeightDistance + std::abs(target));
    // Never 0, even for a target of 0, since that would mark the probe as lying on the outline.
    group.side[lane] = std::copysign(1.0f, target);
}

} // namespace

Probes::Probes(const Boundary& edge, const Survey& distances, Effort& effort)
    : boundary(edge), survey(distances), cells(survey.sign.width, survey.sign.height) {
    const auto countOn = [](const Segment& segment) {
        // A segment of 0.5 pixels gets 3 probes, 0.167 apart. The end point is left to the next
        // segment, which starts there.
        return static_cast<int>(segment.length / kSpacing) + 1;
    };
    std::int64_t total = 0;
    for (const Segment& segment : boundary.segments)
        total += countOn(segment);
    effort.spend(total * kStepsPerProbe);
    outline.reserve(total);

    for (int index = 0; index < std::ssize(boundary.segments); ++index) {
        const Segment& segment = boundary.segments[index];
        const int count = countOn(segment);
        const double span = segment.length / count;
        for (int i = 0; i < count; ++i) {
            const Vec2 point = segment.start + segment.direction * (span * i);
            const Cell cell{static_cast<int>(point.x), static_cast<int>(point.y)};
            int& last = cells.at(cell.x, cell.y).lastOnOutline;
            outline.push_back({cell, static_cast<float>(point.x - cell.x),
                               static_cast<float>(point.y - cell.y), static_cast<float>(span), index, last});
            // If probes 3 and 7 share a cell, this holds 7, whose `earlier` is 3, whose own is -1
            // and ends the chain.
            last = static_cast<int>(outline.size()) - 1;
        }
    }
}

// The reference holds only until another cell is first asked for, as that may move the lists.
std::vector<ProbeGroup>& Probes::groupsOf(Cell cell) {
    Contents& contents = cells.at(cell.x, cell.y);
    if (contents.groupList < 0) {
        contents.groupList = static_cast<int>(groupLists.size());
        groupLists.push_back(makeGroups(cell));
    }
    return groupLists[contents.groupList];
}

// Reads the survey at all four corners, so the cell must not lie in the last row or column.
void Probes::findSegmentsNear(Cell cell) {
    nearbySegments.clear();
    // Of segments that lead to the same place by a walk, one will do.
    const auto note = [&](int index) {
        const auto isAlike = [&](int known) {
            const Segment& a = boundary.segments[known];
            const Segment& b = boundary.segments[index];
            return a.edge == b.edge && dot(a.direction, b.direction) > kAlikeCosine;
        };
        if (index != kNoSegment && std::none_of(nearbySegments.begin(), nearbySegments.end(), isAlike))
            nearbySegments.push_back(index);
    };
    for (int i = cells.at(cell.x, cell.y).lastOnOutline; i >= 0; i = outline[i].earlier)
        note(outline[i].segment);
    for (const int y : {cell.y, cell.y + 1}) {
        for (const int x : {cell.x, cell.x + 1}) {
            note(survey.round.at(x, y).segment());
            note(survey.mitred.at(x, y).segment());
        }
    }
}

std::vector<ProbeGroup> Probes::makeGroups(Cell cell) {
    std::vector<ProbeGroup> groups;
    groups.reserve(kLaneCount + 2);
    int lane = 0;
    for (int i = cells.at(cell.x, cell.y).lastOnOutline; i >= 0; i = outline[i].earlier) {
        if (lane == 0)
            groups.emplace_back();
        // Target and side stay 0, which means on the outline, and lanes left over in the last
        // group keep weight 0.
        groups.back().u[lane] = outline[i].u;
        groups.back().v[lane] = outline[i].v;
        groups.back().weight[lane] = outline[i].span * kWeightPerPixel;
        lane = (lane + 1) % kLaneCount;
    }

    findSegmentsNear(cell);
    for (int row = 0; row < kLaneCount; ++row) {
        ProbeGroup& group = groups.emplace_back();
        for (int column = 0; column < kLaneCount; ++column) {
            // At 0, 1/4, 1/2 and 3/4 of the cell; its far borders belong to the neighbours.
            const Vec2 within = centreOf(column, row) * (1.0 / kLaneCount);
            setOffOutline(group, column, within,
                          mitredDistance(boundary, nearbySegments, centreOf(cell.x, cell.y) + within));
        }
    }
    return groups;
}

bool Probes::addIfWrong(Cell cell, Vec2 within, float drawn) {
    findSegmentsNear(cell);
    const float target = mitredDistance(boundary, nearbySegments, centreOf(cell.x, cell.y) + within);
    if (drawn * target >= 0 || std::abs(target) < kLeastSpeckDistance)
        return false;
    // Once in each lane, which gives it the weight of four.
    ProbeGroup& group = groupsOf(cell).emplace_back();
    for (int lane = 0; lane < kLaneCount; ++lane)
        setOffOutline(group, lane, within, target);
    return true;
}

} // namespace text::field
