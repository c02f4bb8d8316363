#include "typeset/fields/Survey.h"

#include "typeset/fields/Mitre.h"
#include "typeset/fields/Scan.h"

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

Scan stripOf(const Segment& segment, int width, int height) {
    const Vec2 end = segment.start + segment.direction * segment.length;
    return {width, height, {segment.start, segment.direction}, {end, -segment.direction}};
}

Scan wedgeBefore(const Segment& segment, const Boundary& boundary, int width, int height) {
    const Vec2 arriving = boundary.segments[segment.previous].direction;
    return {width, height, {segment.start, arriving}, {segment.start, -segment.direction}};
}

Grid<Nearest> trueDistances(const Boundary& boundary, int width, int height, Effort& effort) {
    Grid<Nearest> nearest(width, height);
    for (int i = 0; i < std::ssize(boundary.segments); ++i) {
        const Segment segment = boundary.segments[i];
        stripOf(segment, width, height).forEachTexel(effort, [&](int x, int y) {
            nearest.at(x, y).keepNearer({std::abs(segment.across(centreOf(x, y))), i});
        });
        wedgeBefore(segment, boundary, width, height).forEachTexel(effort, [&](int x, int y) {
            nearest.at(x, y).keepNearer({length(centreOf(x, y) - segment.start), i});
        });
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
    for (int i = 0; i < std::ssize(boundary.segments); ++i) {
        const Segment& segment = boundary.segments[i];
        if (!segment.startsAtCorner)
            continue;
        Mitre mitre(boundary, i);
        blockWhereItHitsTheOutline(mitre, *this, effort);
        const int openSide = mitre.opensIntoInk() ? 1 : -1;
        wedgeBefore(segment, boundary, width, height).forEachTexel(effort, [&](int x, int y) {
            if (sign.at(x, y) != openSide)
                return;
            const Mitre::Reach reach = mitre.reach(centreOf(x, y));
            mitred.at(x, y).keepNearer({reach.distance * kMitreAdvantage, reach.segment});
        });
    }
}

} // namespace text::field
