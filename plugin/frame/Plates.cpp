#include "plugin/frame/Plates.h"

#include "plugin/frame/Instances.h"
#include "plugin/frame/Sight.h"

#include <cmath>

namespace text {
namespace {

/// Room for the soft edge around a plate.
constexpr float kFringePx = 2;
/// Hundreds of copies of a text of thousands of lines would stall the host.
constexpr std::size_t kMostPlates = 100000;

/// From the top of the first line that has glyphs to the bottom of the last, and as wide as all of those.
std::optional<Box> inkedArea(const LayoutResult& layout) {
    std::optional<Box> area;
    for (const LineBox& line : layout.lines) {
        if (line.count == 0)
            continue;
        area = area
                   ? Box{std::min(area->x0, line.left), area->y0, std::max(area->x1, line.right), line.bottom}
                   : Box{line.left, line.top, line.right, line.bottom};
    }
    return area;
}

} // namespace

void Plates::place(const Parameters& params, const Copies& copies, bool onPath) {
    rects.clear();
    const LayoutResult& layout = copies.current.block->layout;
    std::optional<Box> area =
        onPath || params.is(Param::Plate, PlateMode::Off) ? std::nullopt : inkedArea(layout);
    if (!area)
        return;

    const auto ofSize = [&](Param percent) { return params[percent] / 100 * layout.fontSize; };
    const float padX = ofSize(Param::PlatePaddingX);
    const float padY = ofSize(Param::PlatePaddingY);
    const float raise = ofSize(Param::PlateOffset);
    slant = std::tan(base::clampSafe(params[Param::PlateSlant], -60.0f, 60.0f) * base::kRadiansPerDegree);
    cornerRadius = ofSize(Param::PlateRadius);
    if (params.display() == Display::Ticker) {
        rects.push_back(
            {copies.window.x0, area->y0 - padY - raise, copies.window.x1, area->y1 + padY - raise});
        return;
    }

    if (params.is(Param::PlateWidth, PlateWidth::Box) && params.boxed())
        area = {layout.textLeft, area->y0, layout.textRight, area->y1};
    const bool byLine = params.is(Param::Plate, PlateMode::Lines);
    const bool fitText = params.is(Param::PlateWidth, PlateWidth::FitText);
    for (const CopyOffset offset : copies.current.offsets) {
        const auto add = [&](const Box& box) {
            rects.push_back({static_cast<float>(box.x0 + offset.dx - padX),
                             static_cast<float>(box.y0 + offset.dy - padY - raise),
                             static_cast<float>(box.x1 + offset.dx + padX),
                             static_cast<float>(box.y1 + offset.dy + padY - raise)});
        };
        if (rects.size() > kMostPlates)
            break;
        if (!byLine) {
            add(*area);
            continue;
        }
        for (const LineBox& line : layout.lines)
            if (line.count > 0)
                add({fitText ? line.left : area->x0, line.top, fitText ? line.right : area->x1, line.bottom});
    }
}

void Plates::animate(const Animation& animation) {
    items.clear();
    plateStates.clear();
    if (!animation.movesPlates())
        return;
    for (const Box& rect : rects) {
        // A wipe has to clear the slanted ends too.
        const float overhang = kFringePx + std::abs(slant) * (rect.y1 - rect.y0) / 2;
        const Box box{rect.x0 - overhang, rect.y0, rect.x1 + overhang, rect.y1};
        const int index = static_cast<int>(items.size());
        items.push_back({index, index, index, box, box, box, 0});
    }
    animation.animatePlates(items, plateStates);
}

void Plates::addInstances(const sdfkit::Window& window, sdfkit::Style& style,
                          std::vector<sdfkit::ShapeInstance>& instances) const {
    const auto halfSize = [](const Box& rect) {
        return sdfkit::Vec2{rect.x1 - rect.x0, rect.y1 - rect.y0} * 0.5f;
    };
    const float slantStretch = std::sqrt(1 + slant * slant);
    for (const Box& rect : rects)
        if (const sdfkit::Vec2 half = halfSize(rect); half.x > 0 && half.y > 0)
            style.plateRadius = std::min({style.plateRadius, cornerRadius, half.y, half.x / slantStretch});

    const float margin = style.plateReach() + kFringePx;
    const GlyphState atRest;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const GlyphState& state = plateStates.empty() ? atRest : plateStates[i];
        const sdfkit::Vec2 half = halfSize(rects[i]);
        const sdfkit::Vec2 center = sdfkit::Vec2{rects[i].x0, rects[i].y0} + half;
        const sdfkit::Vec2 quad{half.x + std::abs(slant) * half.y + margin, half.y + margin};
        const float radius = (quad.x + quad.y * (1 + std::abs(state.skew))) * state.scale;
        if (!inSight(window, {center.x, center.y, center.x, center.y}, state.dx, state.dy, radius) ||
            !isVisible(state) || !(half.x > 0 && half.y > 0))
            continue;

        sdfkit::ShapeInstance instance = instanceWith(state);
        instance.iQuad = {-quad.x, -quad.y, quad.x, quad.y};
        instance.iPosScaleRot = {center.x + state.dx, center.y + state.dy, state.scale, state.rotation};
        instance.iRest = {center.x, center.y};
        instance.iBox = {half.x, half.y, cornerRadius, slant};
        if (!instance.boxCutAway())
            instances.push_back(instance);
    }
}

} // namespace text
