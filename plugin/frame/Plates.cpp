/*
 * Builds the plates behind the current text as boxes and turns those into shape instances. `place`
 * must come first: it sets the measures and the pointer to the frame's copies that the other steps
 * read, so the copies have to outlive them. `animate` then fills `rects` and, where plates move, a
 * state for each. `addInstances` lowers the style's plate radius to what the smallest plate allows
 * and appends what is drawn; `describeWhole` reads that lowered radius and so comes last. Results
 * that need the complete list of plates are cached, since a culled frame holds only a part of it.
 */
#include "plugin/frame/Plates.h"

#include "base/Identity.h"
#include "plugin/frame/Instances.h"
#include "plugin/frame/Sight.h"
#include "plugin/frame/WholeText.h"
#include "render/PlateData.h"

#include <cmath>
#include <limits>
#include <utility>

namespace text {
namespace {

/// Room for the soft edge around a plate.
constexpr float kFringePx = 2;
/// Hundreds of copies of a text of thousands of lines would stall the host.
constexpr std::size_t kMostPlates = 100000;

// Negative where padding has turned the box inside out, so callers test both halves for > 0.
sdfkit::Vec2 halfSize(const Box& rect) {
    return sdfkit::Vec2{rect.x1 - rect.x0, rect.y1 - rect.y0} * 0.5f;
}

} // namespace

// Without an `area` there are no plates, and the measures below keep the values of an earlier
// frame; whoever reads them checks `area` first.
void Plates::place(const Parameters& params, const Copies& frameCopies, bool onPath) {
    copies = &frameCopies;
    rects.clear();
    const TextBlock& block = *frameCopies.current.block;
    const LayoutResult& layout = block.layout;
    area = onPath || params.is(Param::Plate, PlateMode::Off) ? std::nullopt : block.inkedArea;
    if (!area)
        return;

    // With a font size of 80, a padding of 25 % comes to 20 px.
    const auto ofSize = [&](Param percent) { return params[percent] / 100 * layout.fontSize; };
    padX = ofSize(Param::PlatePaddingX);
    padY = ofSize(Param::PlatePaddingY);
    raise = ofSize(Param::PlateOffset);
    // The clamp keeps the tangent within about 1.73 either way; nearer to 90 degrees it would grow
    // without bound.
    slant = std::tan(base::clampSafe(params[Param::PlateSlant], -60.0f, 60.0f) * base::kRadiansPerDegree);
    cornerRadius = ofSize(Param::PlateRadius);
    ticker = params.display() == Display::Ticker;
    // Only the sides move out to the text box; top and bottom stay with the ink. A ticker's plate
    // spans its window instead, see `animate`.
    if (!ticker && params.is(Param::PlateWidth, PlateWidth::Box) && params.boxed())
        area = {layout.textLeft, area->y0, layout.textRight, area->y1};
    byLine = params.is(Param::Plate, PlateMode::Lines);
    fitText = params.is(Param::PlateWidth, PlateWidth::FitText);
}

// The raise shifts both edges and leaves the height alone: a line from 0 to 40 with a padding of
// 10 and a raise of 5 gives a plate from -15 to 45.
void Plates::addRect(const Box& box, CopyOffset offset) {
    rects.push_back({static_cast<float>(box.x0 + offset.dx - padX),
                     static_cast<float>(box.y0 + offset.dy - padY - raise),
                     static_cast<float>(box.x1 + offset.dx + padX),
                     static_cast<float>(box.y1 + offset.dy + padY - raise)});
}

void Plates::addAll(std::span<const CopyOffset> offsets) {
    const LayoutResult& layout = copies->current.block->layout;
    for (const CopyOffset offset : offsets) {
        // Checked between copies, not between plates, so a copy is never cut off halfway and the
        // list may pass the limit by the plates of one copy.
        if (rects.size() > kMostPlates)
            break;
        if (!byLine) {
            addRect(*area, offset);
            continue;
        }
        for (const LineBox& line : layout.lines)
            if (line.count > 0)
                addRect(
                    {fitText ? line.left : area->x0, line.top, fitText ? line.right : area->x1, line.bottom},
                    offset);
    }
}

/// What `addInstances` would keep of `addAll`'s plates, and perhaps a few more, found among the lines near
/// the sight.
void Plates::addNear(const Sight& within, const sdfkit::Style& style) {
    const TextBlock& block = *copies->current.block;
    const LayoutResult& layout = block.layout;
    const float quad = longestQuad(style);
    const std::span<const CopyOffset> offsets(copies->current.offsets);
    for (std::size_t k = 0; k < offsets.size() && rects.size() <= kMostPlates; ++k) {
        const CopyOffset offset = offsets[k];
        // A plate's centre lies within its line's box grown by the padding and the raise.
        const auto near = [&](const Box& lines, float) {
            // Absolute values, because a negative padding or raise must not shrink the bounds: a
            // plate too many costs little, a missing one would show.
            const Box around{(fitText ? lines.x0 : area->x0) - std::abs(padX),
                             lines.y0 - std::abs(padY) - std::abs(raise),
                             (fitText ? lines.x1 : area->x1) + std::abs(padX),
                             lines.y1 + std::abs(padY) + std::abs(raise)};
            return inSight(within, around, offset.dx, offset.dy, quad);
        };
        if (!byLine) {
            if (near(*area, 0))
                addRect(*area, offset);
            continue;
        }
        // `inked` counts the lines with ink only, and `inkedLines` leads from there to the line in
        // the layout.
        const auto addLine = [&](std::size_t inked) {
            const LineBox& line = layout.lines[block.inkedLines[inked]];
            addRect({fitText ? line.left : area->x0, line.top, fitText ? line.right : area->x1, line.bottom},
                    offset);
        };
        // Plates melt where they are neighbours in the list. Where lines are left out between two plates,
        // the one after the earlier plate comes too: it cannot be seen, and it keeps the two apart.
        std::optional<std::size_t> last;
        block.lineReach.forEachNear(near, [&](std::size_t inked) {
            if (last && inked > *last + 1)
                addLine(*last + 1);
            addLine(inked);
            last = inked;
        });
    }
}

// An upper bound for the radius of any plate at rest. It must follow `instanceOf` and the radius
// in `addInstances`: were it smaller than theirs, a visible plate could be dropped. For a plate of
// 200 by 40 with paddings of 10, no slant and a margin of 2, it is 110 + 30 + 4 = 144, plus the
// slack.
float Plates::longestQuad(const sdfkit::Style& style) const {
    // As `addInstances` measures it at rest, for the widest and the tallest plate there can be.
    const TextBlock& block = *copies->current.block;
    const float width = byLine && fitText ? block.widestLine : area->x1 - area->x0;
    const float height = byLine ? block.tallestLine : area->y1 - area->y0;
    const float halfX = width / 2 + std::abs(padX);
    const float halfY = height / 2 + std::abs(padY);
    const float margin = style.plateReach() + kFringePx;
    // Relative; far more than float rounding can make of a sum of a few terms.
    constexpr float kRoundingSlack = 1e-4f;
    return (halfX + std::abs(slant) * halfY + halfY + 2 * margin) * (1 + kRoundingSlack) + 1;
}

void Plates::animate(const Animation& animation, const Sight& frameSight, const sdfkit::Style& style) {
    items.clear();
    plateStates.clear();
    sight = frameSight;
    if (!area)
        return;
    // One plate as wide as the window, whatever the number of copies; it does not travel with
    // their offsets.
    if (ticker)
        rects.push_back(
            {copies->window.x0, area->y0 - padY - raise, copies->window.x1, area->y1 + padY - raise});
    else if (animation.movesPlates() || !sight.enabled())
        addAll(copies->current.offsets);
    else
        addNear(sight, style);
    // Empty `plateStates` is how the later steps recognise plates at rest.
    if (!animation.movesPlates())
        return;
    for (const Box& rect : rects) {
        // A wipe has to clear the slanted ends too.
        const float overhang = kFringePx + std::abs(slant) * (rect.y1 - rect.y0) / 2;
        // With a slant of 0.5 and a height of 40, the box grows by 2 + 10 = 12 on either side.
        const Box box{rect.x0 - overhang, rect.y0, rect.x1 + overhang, rect.y1};
        const int index = static_cast<int>(items.size());
        items.push_back({index, index, index, box, box, box, 0});
    }
    // The states must match `rects` in number and order, since `addInstances` pairs them by index.
    animation.animatePlates(items, plateStates);
}

// The least half width and half height, perhaps from two different plates. Empty plates do not
// count, and if no other is left both stay at the largest float, which `addInstances` takes as no
// limit.
std::pair<float, float> Plates::smallestHalves() {
    const auto measure = [](std::span<const Box> plates) {
        std::pair<float, float> least{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        for (const Box& rect : plates)
            if (const sdfkit::Vec2 half = halfSize(rect); half.x > 0 && half.y > 0)
                least = {std::min(least.first, half.x), std::min(least.second, half.y)};
        return least;
    };
    // All of them are there.
    if (ticker || !sight.enabled() || !plateStates.empty())
        return measure(rects);

    // Those of the first copy stand for all: the copies differ only in where they are.
    const std::shared_ptr<TextBlock>& block = copies->current.block;
    // The two flags share one number from 0 to 3. Slant and corner radius are not part of the key,
    // as the halves do not depend on them.
    const std::array<float, 4> settings{padX, padY, raise, byLine + 2.0f * fitText};
    const bool known =
        base::isStill(smallest.block, block) && smallest.settings == settings && smallest.area == *area;
    if (!known) {
        // `addAll` appends to `rects`, so the culled list is set aside and put back afterwards.
        const std::vector<Box> near = std::exchange(rects, {});
        addAll(std::span(copies->current.offsets)
                   .first(std::min<std::size_t>(copies->current.offsets.size(), 1)));
        smallest = {block, settings, *area, measure(rects)};
        rects = near;
    }
    return smallest.halves;
}

// One radius serves all plates. It is measured over lines out of sight too, or it would change as
// plates scroll in and out.
void Plates::addInstances(sdfkit::Style& style, std::vector<sdfkit::ShapeInstance>& instances) {
    const float slantStretch = std::sqrt(1 + slant * slant);
    if (area) {
        const auto [halfX, halfY] = smallestHalves();
        // Across its slanted ends a plate is narrower than along the line. At 60 degrees the
        // stretch is 2, so a half width of 30 allows a radius of 15 at most.
        if (halfX < std::numeric_limits<float>::max())
            style.plateRadius = std::min({style.plateRadius, cornerRadius, halfY, halfX / slantStretch});
    }

    // Without a window, `animate` has left out what cannot be seen, and kept what keeps plates apart.
    const bool throughWindow = copies->window.enabled;
    const GlyphState atRest;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const GlyphState& state = plateStates.empty() ? atRest : plateStates[i];
        const std::optional<sdfkit::ShapeInstance> instance = instanceOf(rects[i], state, style);
        if (!instance)
            continue;
        const sdfkit::ShapeInstance::Quad& quad = instance->iQuad;
        // Covers the quad at any rotation, as the sum of two sides is never shorter than the
        // diagonal. A quad of 100 by 30 with a skew of 0.5 at scale 2 gives (100 + 45) * 2 = 290.
        const float radius = (quad.right + quad.top * (1 + std::abs(state.skew))) * state.scale;
        if (throughWindow &&
            !inSight(sight.window,
                     {instance->iRest.x, instance->iRest.y, instance->iRest.x, instance->iRest.y}, state.dx,
                     state.dy, radius))
            continue;
        instances.push_back(*instance);
    }
}

// Yields nothing for a plate that is invisible, has no extent or is cut away entirely, so callers
// can pass on whatever they get.
std::optional<sdfkit::ShapeInstance> Plates::instanceOf(const Box& rect, const GlyphState& state,
                                                        const sdfkit::Style& style) const {
    const float margin = style.plateReach() + kFringePx;
    const sdfkit::Vec2 half = halfSize(rect);
    const sdfkit::Vec2 center = sdfkit::Vec2{rect.x0, rect.y0} + half;
    if (!isVisible(state) || !(half.x > 0 && half.y > 0))
        return std::nullopt;
    // The slant pushes the corners outwards by its tangent times the half height: halves of 50 and
    // 20, a slant of 0.5 and a margin of 4 make a quad of 64 by 24.
    const sdfkit::Vec2 quad{half.x + std::abs(slant) * half.y + margin, half.y + margin};
    sdfkit::ShapeInstance instance = instanceWith(state);
    instance.iQuad = {-quad.x, -quad.y, quad.x, quad.y};
    instance.iPosScaleRot = {center.x + state.dx, center.y + state.dy, state.scale, state.rotation};
    // The centre before any animation; `iPosScaleRot` holds the moved one.
    instance.iRest = {center.x, center.y};
    instance.iBox = {half.x, half.y, cornerRadius, slant};
    if (instance.boxCutAway())
        return std::nullopt;
    return instance;
}

// Needs `area` to be set. The plates are described at rest, over all copies.
void Plates::describeWhole(const sdfkit::Style& style, sdfkit::WholeScene& scene) {
    const std::shared_ptr<TextBlock>& block = copies->current.block;
    // Unlike the key in `smallestHalves`, this one holds all that shapes an instance or its
    // melting, slant and radii included.
    const std::array<float, 8> settings{padX,
                                        padY,
                                        raise,
                                        byLine + 2.0f * fitText,
                                        slant,
                                        cornerRadius,
                                        style.plateReach(),
                                        style.plateRadius};
    const std::vector<CopyOffset>& offsets = copies->current.offsets;
    const auto sameOffsets = [&] {
        return std::equal(offsets.begin(), offsets.end(), whole.offsets.begin(), whole.offsets.end(),
                          [](CopyOffset a, CopyOffset b) { return a.dx == b.dx && a.dy == b.dy; });
    };
    // The offsets are compared last, being the one test that grows with the number of copies.
    const bool known = base::isStill(whole.block, block) && whole.settings == settings &&
                       whole.area == *area && sameOffsets();
    if (!known) {
        const std::vector<Box> near = std::exchange(rects, {});
        addAll(offsets);
        whole.reach.clear();
        sdfkit::VarietyScan scan;
        for (const Box& rect : rects)
            if (const std::optional<sdfkit::ShapeInstance> instance = instanceOf(rect, {}, style)) {
                scan.add(*instance);
                whole.reach.push_back(*instance);
            }
        // Has to see the full list in its order, so it runs before `keepOutermost` thins it out.
        whole.melt = sdfkit::anyMelt(whole.reach, style.plateRadius);
        whole.variety = scan.variety();
        keepOutermost(whole.reach, 1);
        whole.block = block;
        whole.settings = settings;
        whole.area = *area;
        whole.offsets = offsets;
        rects = near;
    }
    scene.boxReach = whole.reach;
    scene.boxes = whole.variety;
    scene.boxesMelt = whole.melt;
}

} // namespace text
