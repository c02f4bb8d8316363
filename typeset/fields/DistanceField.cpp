/*
 * Runs the stages that lead from an outline to its field and turns each way of failing into an
 * empty optional. Both public functions start with the same helper, which fixes the box and builds
 * the boundary, so they agree on where the field lies. One then returns the box, while the other
 * goes on to survey, colour, fill and repair. A single Effort passes through all the stages of a
 * call, so they share one allowance, and its exception ends the work from any depth.
 */
#include "typeset/fields/DistanceField.h"

#include "base/Numeric.h"
#include "typeset/fields/Channels.h"
#include "typeset/fields/Repair.h"
#include "typeset/fields/Union.h"

namespace text::field {
namespace {

// Needs at least one contour, and a vertex in the first.
FieldBox boxAround(const std::vector<Contour>& contours, int margin) {
    Vec2 low = contours.front().front().at;
    Vec2 high = low;
    for (const Contour& contour : contours) {
        for (const Vertex& vertex : contour) {
            low = {std::min(low.x, vertex.at.x), std::min(low.y, vertex.at.y)};
            high = {std::max(high.x, vertex.at.x), std::max(high.y, vertex.at.y)};
        }
    }
    const int left = base::toInt(std::floor(low.x)) - margin;
    const int bottom = base::toInt(std::floor(low.y)) - margin;
    // With x from 1.2 to 5.7 and a margin of 2, left is 1 - 2 = -1 and the width is 6 + 2 + 1 = 9:
    // five pixels touched and two more on each side.
    return {left, bottom, base::toInt(std::ceil(high.x)) + margin - left,
            base::toInt(std::ceil(high.y)) + margin - bottom};
}

/// The box of the field and the edge of what the outline fills, which a field needs first; nothing when it
/// fills nothing or the field would be too large.
struct Filled {
    FieldBox box;
    Boundary boundary;
};

std::optional<Filled> filledPart(const Outline& outline, int margin, Effort& effort) {
    if (outline.contours().empty())
        return std::nullopt;
    const FieldBox box = boxAround(outline.contours(), margin);
    // Tested before any costly work, and before the arrangement, whose exact arithmetic counts on
    // at most 4096 pixels.
    if (box.width > kMaxFieldSize || box.height > kMaxFieldSize)
        return std::nullopt;
    // With a margin of 1 or more, every vertex lies at least half a pixel to the right of and
    // above this point, so coordinates measured from it are never negative, as an Arrangement
    // requires.
    const Vec2 firstCentre{box.left + 0.5, box.bottom + 0.5};
    Boundary boundary(unite(outline, firstCentre, effort));
    if (boundary.segments.empty())
        return std::nullopt;
    return Filled{box, std::move(boundary)};
}

} // namespace

std::optional<FieldBox> measureDistanceField(const Outline& outline, int margin,
                                             const std::atomic<bool>* stop) {
    try {
        Effort effort(stop);
        if (const std::optional<Filled> filled = filledPart(outline, margin, effort))
            return filled->box;
    } catch (const Effort::Exhausted&) {
    }
    return std::nullopt;
}

std::optional<DistanceField> makeDistanceField(const Outline& outline, int margin,
                                               const std::atomic<bool>* stop) {
    try {
        Effort effort(stop);
        const std::optional<Filled> filled = filledPart(outline, margin, effort);
        if (!filled)
            return std::nullopt;
        const FieldBox& box = filled->box;
        const Boundary& boundary = filled->boundary;
        const Survey survey(boundary, box.width, box.height, effort);
        const std::vector<Colour> colours = colourEdges(boundary, survey, effort);
        Grid<Texel> texels = fillChannels(boundary, survey, colours, effort);
        // Changes the texels in place, so it has to follow the filling of the channels.
        repair(texels, boundary, survey, effort);
        return DistanceField{box.left, box.bottom, std::move(texels)};
    } catch (const Effort::Exhausted&) {
        return std::nullopt;
    }
}

} // namespace text::field
