#include "typeset/fields/Survey.h"

#include "typeset/fields/Mitre.h"
#include "typeset/fields/Scan.h"

#include <array>
#include <initializer_list>
#include <numbers>

namespace text::field {
namespace {

/// Along the rim of its wedge a mitre ties with the corner's true distance. It must win, for it knows the
/// edge.
constexpr double kMitreAdvantage = 1 - 1e-6;

/// The boundary has no overlaps, so along a row every crossing goes into the ink or out of it.
Grid<std::int8_t> signsOf(const Boundary& boundary, int width, int height, Effort& effort) {
    Grid<std::int8_t> sign(width, height, 1);
    for (const Segment& segment : boundary.segments) {
        const Vec2 from = segment.start;
        const Vec2 to = boundary.segments[segment.next].start;
        const int firstRow = static_cast<int>(std::ceil(std::min(from.y, to.y)));
        int y = firstRow;
        for (; y < std::max(from.y, to.y); ++y) {
            const double crossing = from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y);
            sign.at(static_cast<int>(crossing) + 1, y) *= -1;
        }
        effort.spend(y - firstRow);
    }
    std::int8_t current = -1;
    for (std::int8_t& value : sign.values)
        value = current *= value;
    return sign;
}

// A segment or joint can only be nearest to texels that see no other part of the boundary nearer, so the
// strips and wedges that would otherwise run across the whole field are cut short. First every texel near
// the boundary is measured; then each strip or wedge reaches on only as far as those measures allow.

/// Pixels from the boundary that are measured first, on both sides.
constexpr double kNear = 5;
/// The first and second measures overlap by this, so that rounding leaves no texel out between them.
constexpr double kSeam = 1e-3;
/// What the boundary must be nearer than a segment before the segment is given up. Far above the rounding
/// of a float at any field size.
constexpr double kClearance = 1e-2;
/// Pixels between the points at which a reach is tested.
constexpr double kReachStep = 1.0;
/// The widest slice of a wedge, in radians, that is cut short by itself.
constexpr double kWidestSlice = 0.8;
/// How far a point can lie from the nearest texel centre, plus the widening of a scan.
constexpr double kToTexel = 0.70711 + 1e-3;

/// A segment, or the joint at its start, seen from one side: texels abreast of `foot` in `direction`.
struct Side {
    Vec2 foot;
    Vec2 direction;
    /// How far the feet of the texels can lie from `foot`, and how far, per pixel of reach, their directions
    /// can.
    double spread;
    double fanning;
};

/// The distance in `side.direction` from which no texel of the side can be nearest to it, or infinity.
/// Each texel there sees a disc through its foot with the point of that distance inside, and a point of the
/// boundary inside that disc is nearer to the texel than the foot.
double reachOf(const Side& side, const Grid<Nearest>& nearest, Effort& effort) {
    const double rate = 1 - side.fanning;
    if (rate <= 0.5)
        return std::numeric_limits<double>::infinity();
    int steps = 0;
    for (double reach = kNear;; reach += kReachStep) {
        ++steps;
        // The texel whose centre is nearest, or one beside it on a tie.
        const Vec2 point = side.foot + side.direction * reach + Vec2{0.5, 0.5};
        const double x = point.x;
        const double y = point.y;
        if (!(x >= 0 && y >= 0 && x < nearest.width && y < nearest.height)) {
            effort.spend(steps);
            return std::numeric_limits<double>::infinity();
        }
        const double known = nearest.at(static_cast<int>(x), static_cast<int>(y)).distance();
        if (known + kToTexel < reach * rate - side.spread - kClearance) {
            effort.spend(steps);
            return reach;
        }
    }
}

/// Measures the texels within `bounds` (at most five half-planes) that lie further than `kNear` from
/// `side.foot` in `start`, as far on in `side.direction` as `reachOf` allows.
template <class Measure>
void measureFarSide(int width, int height, std::span<const HalfPlane> bounds, Vec2 start, const Side& side,
                    const Grid<Nearest>& nearest, Effort& effort, Measure measure) {
    const double reach = reachOf(side, nearest, effort);
    if (reach <= kNear)
        return;
    std::array<HalfPlane, Scan::kMostPlanes> planes{};
    std::copy(bounds.begin(), bounds.end(), planes.begin());
    std::size_t count = bounds.size();
    planes[count++] = {side.foot + start * (kNear - kSeam), start};
    if (reach < std::numeric_limits<double>::infinity())
        planes[count++] = {side.foot + side.direction * (reach + kSeam), -side.direction};
    Scan(width, height, std::span(planes.data(), count)).forEachTexel(effort, measure);
}

/// The wedge between a segment and the one before it, where the joint at its start is nearest.
std::array<HalfPlane, 2> wedgePlanesBefore(const Segment& segment, const Boundary& boundary) {
    const Vec2 arriving = boundary.segments[segment.previous].direction;
    return {{{segment.start, arriving}, {segment.start, -segment.direction}}};
}

Scan wedgeBefore(const Segment& segment, const Boundary& boundary, int width, int height) {
    return {width, height, wedgePlanesBefore(segment, boundary)};
}

/// Measures the texels abreast of segment `i`: those within `kNear` of it, or the rest.
void measureAbreast(const Boundary& boundary, int i, bool nearPart, Grid<Nearest>& nearest, Effort& effort) {
    const Segment segment = boundary.segments[i];
    const Vec2 end = segment.start + segment.direction * segment.length;
    const Vec2 normal{-segment.direction.y, segment.direction.x};
    const std::array<HalfPlane, 2> strip{{{segment.start, segment.direction}, {end, -segment.direction}}};
    const auto abreast = [&](int x, int y) {
        nearest.at(x, y).keepNearer({std::abs(segment.across(centreOf(x, y))), i});
    };
    if (nearPart) {
        Scan(nearest.width, nearest.height,
             {strip[0],
              strip[1],
              {segment.start - normal * (kNear + kSeam), normal},
              {segment.start + normal * (kNear + kSeam), -normal}})
            .forEachTexel(effort, abreast);
        return;
    }
    const Vec2 middle = segment.start + segment.direction * (segment.length / 2);
    for (const Vec2 direction : {normal, -normal})
        measureFarSide(nearest.width, nearest.height, strip, direction,
                       {middle, direction, segment.length / 2 + kSeam, 0}, nearest, effort, abreast);
}

/// Measures the texels for which the joint at the start of segment `i` is nearest: those within `kNear` of
/// it, or the rest.
void measureFromJoint(const Boundary& boundary, int i, bool nearPart, Grid<Nearest>& nearest,
                      Effort& effort) {
    const Segment segment = boundary.segments[i];
    const int width = nearest.width;
    const int height = nearest.height;
    const auto fromJoint = [&](int x, int y) {
        nearest.at(x, y).keepNearer({length(centreOf(x, y) - segment.start), i});
    };
    const Vec2 arriving = boundary.segments[segment.previous].direction;
    const Vec2 opening = arriving - segment.direction;
    const double openingLength = length(opening);
    // A wedge of no width is measured whole.
    if (!(openingLength > 1e-6)) {
        if (nearPart)
            wedgeBefore(segment, boundary, width, height).forEachTexel(effort, fromJoint);
        return;
    }
    const Vec2 axis = opening * (1 / openingLength);
    const std::array<HalfPlane, 2> wedge = wedgePlanesBefore(segment, boundary);
    if (nearPart) {
        Scan(width, height, {wedge[0], wedge[1], {segment.start + axis * (kNear + kSeam), -axis}})
            .forEachTexel(effort, fromJoint);
        return;
    }
    // Further on, the wedge is cut into slices narrow enough for each to reach on by itself: a slice's texels
    // lie within half its angle of its axis (and of the widening of the scan, which is tiny beyond the near
    // part).
    const double angle = std::acos(std::clamp(dot(arriving, segment.direction), -1.0, 1.0));
    const int slices = std::max(1, static_cast<int>(std::ceil(angle / kWidestSlice)));
    const double sliceAngle = angle / slices;
    const auto ray = [&](double turn) {
        return Vec2{axis.x * std::cos(turn) - axis.y * std::sin(turn),
                    axis.x * std::sin(turn) + axis.y * std::cos(turn)};
    };
    const auto leftOf = [](Vec2 direction) { return Vec2{-direction.y, direction.x}; };
    for (int slice = 0; slice < slices; ++slice) {
        const double from = -angle / 2 + slice * sliceAngle;
        std::array<HalfPlane, 4> bounds{wedge[0], wedge[1]};
        std::size_t count = 2;
        if (slice > 0)
            bounds[count++] = {segment.start, leftOf(ray(from))};
        if (slice + 1 < slices)
            bounds[count++] = {segment.start, -leftOf(ray(from + sliceAngle))};
        measureFarSide(
            width, height, std::span(bounds.data(), count), axis,
            {segment.start, ray(from + sliceAngle / 2), kSeam, 2 * std::sin(sliceAngle / 4 + 1e-3)}, nearest,
            effort, fromJoint);
    }
}

/// Near the boundary first, for all of it, so that the rest can be cut short by what was found there.
Grid<Nearest> trueDistances(const Boundary& boundary, int width, int height, Effort& effort) {
    Grid<Nearest> nearest(width, height);
    for (const bool nearPart : {true, false}) {
        for (int i = 0; i < std::ssize(boundary.segments); ++i) {
            measureAbreast(boundary, i, nearPart, nearest, effort);
            measureFromJoint(boundary, i, nearPart, nearest, effort);
        }
    }
    return nearest;
}

/// Otherwise the corner of a figure inside a ring would pierce the ring and stick out of the ring's own wide
/// offset.
void blockWhereItHitsTheOutline(Mitre& mitre, const Survey& survey, Effort& effort) {
    // In steps of a pixel, some texel on the way is this close even to a hairline.
    constexpr float kTouching = 0.75f;
    constexpr int kClearOfOwnCorner = 2;
    effort.spend(survey.sign.width + survey.sign.height);
    for (int length = kClearOfOwnCorner;; ++length) {
        const Vec2 point = mitre.onAxis(length) + Vec2{0.5, 0.5};
        if (point.x < 0 || point.y < 0 || point.x >= survey.sign.width || point.y >= survey.sign.height)
            return;
        if (survey.round.at(static_cast<int>(point.x), static_cast<int>(point.y)).distance() < kTouching)
            return mitre.blockAt(length + kClearOfOwnCorner);
    }
}

} // namespace

Survey::Survey(const Boundary& boundary, int width, int height, Effort& effort)
    : sign(signsOf(boundary, width, height, effort)), round(trueDistances(boundary, width, height, effort)),
      mitred(round) {
    // The farthest distance in each row, which the mitres can only lessen.
    std::vector<float> farthest(height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            farthest[y] = std::max(farthest[y], round.at(x, y).distance());
    for (int i = 0; i < std::ssize(boundary.segments); ++i) {
        const Segment& segment = boundary.segments[i];
        if (!segment.startsAtCorner)
            continue;
        Mitre mitre(boundary, i);
        blockWhereItHitsTheOutline(mitre, *this, effort);
        const int openSide = mitre.opensIntoInk() ? 1 : -1;
        // Across the wedge a mitre is at least this share of the distance from the corner, so where the
        // distance is already much less it need not be worked out, nor in a row where it is everywhere.
        const double turn = std::acos(
            std::clamp(dot(boundary.segments[segment.previous].direction, segment.direction), -1.0, 1.0));
        const double leastShare = std::cos(std::min(turn / 2 + 1e-3, std::numbers::pi / 2)) * kMitreAdvantage;
        const double leastShareSquared = leastShare * leastShare;
        const auto hopeless = [&](double squaredDistance, float known) {
            const double bound = double{known} + kClearance;
            return leastShareSquared * squaredDistance > bound * bound;
        };
        wedgeBefore(segment, boundary, width, height).forEachRow(effort, [&](int y, int from, int end) {
            const double rise = y - segment.start.y;
            const double across = std::max({from - segment.start.x, segment.start.x - (end - 1), 0.0});
            if (hopeless(rise * rise + across * across, farthest[y]))
                return;
            for (int x = from; x < end; ++x) {
                if (sign.at(x, y) != openSide)
                    continue;
                const Vec2 offset = centreOf(x, y) - segment.start;
                if (hopeless(dot(offset, offset), mitred.at(x, y).distance()))
                    continue;
                const Mitre::Reach reach = mitre.reach(centreOf(x, y));
                mitred.at(x, y).keepNearer({reach.distance * kMitreAdvantage, reach.segment});
            }
        });
    }
}

} // namespace text::field
