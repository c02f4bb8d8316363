/*
 * Computes the distance to a slanted rounded box and, from it, the fillets between two overlapping
 * plates. `meltPair` walks the grown outline of one plate, asks `boxDistanceAt` whether each point
 * is near enough to the other, and bisects where the answer changes. Distance and outline both
 * build on `coreOf`, so a change there affects both.
 */
#include "render/PlateGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace sdfkit {
namespace {

constexpr int kPointsPerArc = 24;
constexpr int kPointsPerEdge = 40;
constexpr int kBisections = 24;
constexpr float kSmallestMeltPx = 0.05f;

using Outline = std::array<Vec2, 4 * (kPointsPerArc + kPointsPerEdge)>;

/// A rounded box is a parallelogram grown by the radius; y is up.
struct Core {
    float radius, halfWidth;
    Vec2 side; ///< From the middle of a slanted edge to its top.
};

Core coreOf(const ShapeInstance::Box& box) {
    // How far a slanted edge moves sideways when it moves by 1 along its normal. At slant 0.75
    // this is 1.25, so a box with half sides 10 and 4 and radius 2 has a core with half width 7.5
    // and `side` (1.5, 2).
    const float stretch = std::sqrt(1 + box.slant * box.slant);
    const float radius = std::max(0.0f, std::min({box.radius, box.halfHeight, box.halfWidth / stretch}));
    // The lower bound keeps `side` from becoming zero, as `coreDistance` divides by its squared
    // length.
    const float halfHeight = std::max(0.001f, box.halfHeight - radius);
    return {radius, std::max(0.001f, box.halfWidth - radius * stretch), {box.slant * halfHeight, halfHeight}};
}

float coreDistance(const Core& core, Vec2 p) {
    // The core looks the same after a half turn, so only the top edge and one slanted edge need
    // measuring.
    if (p.y < 0)
        p = -p;
    Vec2 toTop = p - core.side;
    toTop.x -= std::clamp(toTop.x, -core.halfWidth, core.halfWidth);

    const float across = p.x * core.side.y - p.y * core.side.x;
    Vec2 toSide = (across < 0 ? -p : p) - Vec2{core.halfWidth, 0};
    toSide = toSide - core.side * std::clamp(dot(toSide, core.side) / dot(core.side, core.side), -1.0f, 1.0f);

    // Only the sign of this counts: it is positive below the top edge and between the slanted
    // ones, which makes the distance negative inside.
    const float depth = std::min(-toTop.y, core.halfWidth * core.side.y - std::abs(across));
    return std::copysign(std::sqrt(std::min(dot(toTop, toTop), dot(toSide, toSide))), -depth);
}

float clipDistance(const ShapeInstance::Clip& clip, Vec2 p) {
    // For a clip from 0 to 10 on both axes, (13, 14) exceeds it by 3 and 4 and is 5 away. (4, 5)
    // lies inside and gives -4, the way to the nearest edge.
    const Vec2 excess{std::max(clip.x0 - p.x, p.x - clip.x1), std::max(clip.y0 - p.y, p.y - clip.y1)};
    const Vec2 outside{std::max(excess.x, 0.0f), std::max(excess.y, 0.0f)};
    return std::sqrt(dot(outside, outside)) + std::min(std::max(excess.x, excess.y), 0.0f);
}

/// Counter-clockwise from the top right corner, in block px.
Outline grownOutline(const ShapeInstance& plate, float growth) {
    const Core core = coreOf(plate.iBox);
    const float radius = core.radius + growth;
    const Vec2 topRight = core.side + Vec2{core.halfWidth, 0};
    const Vec2 topLeft = core.side - Vec2{core.halfWidth, 0};
    // The first corner is repeated to close the loop.
    const Vec2 corners[] = {topRight, topLeft, -topRight, -topLeft, topRight};
    // The angles of the outward normals before and after each corner.
    const float right = -std::atan(plate.iBox.slant);
    const float normals[] = {right, kPi / 2, right + kPi, 3 * kPi / 2, right + 2 * kPi};
    const Vec2 turn = direction(plate.iPosScaleRot.rotation);

    Outline outline;
    auto point = outline.begin();
    for (int corner = 0; corner < 4; ++corner) {
        const float sweep = normals[corner + 1] - normals[corner];
        // Arcs and edges both leave out their last point, which the next piece starts with. This
        // fills `Outline` exactly, without duplicates.
        for (int i = 0; i < kPointsPerArc; ++i) {
            const Vec2 normal = direction(normals[corner] + sweep * i / kPointsPerArc);
            *point++ = plate.placed(corners[corner] + normal * radius, turn);
        }
        const Vec2 start = corners[corner] + direction(normals[corner + 1]) * radius;
        const Vec2 step = (corners[corner + 1] - corners[corner]) * (1.0f / kPointsPerEdge);
        for (int i = 0; i < kPointsPerEdge; ++i)
            *point++ = plate.placed(start + step * static_cast<float>(i), turn);
    }
    return outline;
}

/// The smaller of the overlaps along x and y once the slant is straightened; rotation is not considered.
float overlapOf(const ShapeInstance& a, const ShapeInstance& b) {
    const auto straightened = [](const ShapeInstance& plate) {
        const auto& at = plate.iPosScaleRot;
        const Vec2 half{plate.iBox.halfWidth, plate.iBox.halfHeight};
        return Rect{-half.x, -half.y, half.x, half.y}.scaled(at.scale).moved(
            {at.x + plate.iBox.slant * at.y, at.y});
    };
    // Plates that are apart on either axis give a negative overlap, which `meltPair` takes as no
    // melt.
    const Rect common = straightened(a).intersected(straightened(b));
    return std::min(common.width(), common.height());
}

} // namespace

float boxDistanceAt(const ShapeInstance& plate, Vec2 p) {
    const auto& at = plate.iPosScaleRot;
    // Undoes the placement in reverse order. The scale must not be 0, which `meltPair` checks
    // before it calls.
    Vec2 local = turned(p - Vec2{at.x, at.y}, direction(-at.rotation)) * (1 / at.scale);
    local.x += plate.iExtra.skew * local.y;
    const Core core = coreOf(plate.iBox);
    // The weight comes off after scaling because it is in block px. `meltPair` divides it by the
    // scale for the outline, which grows before it is placed.
    const float distance =
        (coreDistance(core, {local.x, -local.y}) - core.radius) * at.scale - plate.iExtra.weight;
    if (!plate.clipped())
        return distance;
    const Vec2 inLayout = Vec2{plate.iRest.x, plate.iRest.y} + local * plate.iRest.scale;
    // The larger of two distances is that of the part the box and its clip share.
    return std::max(distance, clipDistance(plate.iClip, inLayout) * at.scale);
}

Melt meltPair(const ShapeInstance& a, const ShapeInstance& b, float radius) {
    const float overlap = overlapOf(a, b);
    if (!(radius > 0 && a.iPosScaleRot.scale > 0 && b.iPosScaleRot.scale > 0 && overlap > 0))
        return {};
    // With a radius of 8, an overlap of 2 gives an ease of 0.5 and fillets of radius 4; from an
    // overlap of 4 on they have the full 8.
    const float ease = std::min(1.0f, overlap / (radius / 2));
    Melt melt{.radius = radius * ease * ease * (3 - 2 * ease)};
    if (melt.radius < kSmallestMeltPx)
        return {};

    // A fillet's centre is where the two outlines, both grown by its radius, cross.
    const auto touchesB = [&](Vec2 p) { return boxDistanceAt(b, p) < melt.radius; };
    const Outline outline = grownOutline(a, (a.iExtra.weight + melt.radius) / a.iPosScaleRot.scale);
    // Starting from the last point includes the step that closes the outline.
    Vec2 previous = outline.back();
    bool touched = touchesB(previous);
    for (const Vec2 point : outline) {
        if (touchesB(point) != touched) {
            Vec2 before = previous, after = point;
            // `before` keeps the old answer and `after` the new one, so the crossing stays between
            // them.
            for (int i = 0; i < kBisections; ++i) {
                const Vec2 middle = (before + after) * 0.5f;
                (touchesB(middle) == touched ? before : after) = middle;
            }
            melt.centres[melt.count] = (before + after) * 0.5f;
            if (++melt.count == std::ssize(melt.centres))
                break;
            touched = !touched;
        }
        previous = point;
    }
    // The count may be 0 with a radius above 0, as when one plate lies well inside the other.
    return melt;
}

} // namespace sdfkit
