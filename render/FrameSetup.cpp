/*
 * Chooses the field that a frame is drawn in, starting from the bounds of its quads in px from the
 * anchor. In 2D, `screenSetup` takes the viewport itself, and `withShadowMargins` may then widen
 * the result. In 3D, `blockSetup` fits the upright block into a pixel budget instead. Size, origin
 * and shapes all count in field px, so a step that scales or shifts the field has to change them
 * together.
 */
#include "render/FrameSetup.h"

#include "base/Numeric.h"

#include <algorithm>
#include <cmath>

namespace sdfkit {
namespace {

constexpr float kShapeMarginPx = 2;
constexpr float kBlockMarginPx = 4;
constexpr int kLongestBlockFieldPx = 4096;
constexpr float kBlockFieldViewports = 1.5f;
/// Floats no longer tell pixels apart beyond this.
constexpr float kLongestBlockPx = 1 << 24;

// `size` applies before the shape's own placement and `blockTurn` after it. Callers pass the px
// per em for glyphs and 1 for boxes, whose quads are in px already.
void addQuads(Rect& bounds, std::span<const ShapeInstance> shapes, float size, Vec2 blockTurn) {
    for (const ShapeInstance& shape : shapes) {
        const Vec2 turn = direction(shape.iPosScaleRot.rotation);
        for (const float x : {shape.iQuad.left, shape.iQuad.right}) {
            for (const float y : {shape.iQuad.bottom, shape.iQuad.top})
                bounds.add(turned(shape.placed(Vec2{x, y} * size, turn), blockTurn));
        }
    }
}

/// Around all quads of the whole lists, in px from the anchor of the block turned by `rotation`.
Rect quadBounds(const Frame& frame, float rotation) {
    Rect bounds;
    // `turned` goes clockwise where y points down, while the block's rotation is
    // counter-clockwise, hence the minus sign.
    const Vec2 turn = direction(-rotation);
    addQuads(bounds, frame.glyphs, frame.transform.size, turn);
    addQuads(bounds, frame.boxes, 1, turn);
    if (frame.whole) {
        addQuads(bounds, frame.whole->glyphReach, frame.transform.size, turn);
        addQuads(bounds, frame.whole->boxReach, 1, turn);
    }
    return bounds;
}

// Without quads the bounds are still the inverted 1e30 ones. A zero rectangle keeps those numbers
// out of later sums and still counts as empty.
Rect shapeRect(const Rect& quads, float scale, Vec2 origin) {
    return quads.empty() ? Rect{0, 0, 0, 0} : quads.scaled(scale).moved(origin).grown(kShapeMarginPx);
}

int wholePx(float length) {
    return base::toInt(std::ceil(length));
}

} // namespace

Rect FrameSetup::picture() const {
    Rect all = shapes;
    if (style.hasShadow())
        all.add(shapes.grown(style.shadowBlurReach()).moved(style.shadowOffset));
    return all;
}

FrameSetup screenSetup(const Frame& frame) {
    FrameSetup setup;
    setup.style = frame.style;
    setup.size = frame.screen.box.size;
    setup.origin = frame.anchor();
    setup.rotation = frame.transform.rotation;
    setup.shapes = shapeRect(quadBounds(frame, setup.rotation), 1, setup.origin);
    return setup;
}

FrameSetup withShadowMargins(FrameSetup setup, int maxSide) {
    if (!setup.style.hasShadow())
        return setup;

    // The shadow is blurred in place and only then moved. So the field must hold the shapes whose blur
    // reaches the part that is moved into view, and whatever of that blur lies in this part.
    const Rect screen = toRect(setup.size);
    // With a shadow offset of 10 and a viewport 100 wide, the part moved into view is -10 to 90.
    // At a blur of 5, a shape from -12 to -3 lies within reach of it, so the field must start at
    // -12. Intersections that come out empty are ignored by `add`.
    const Rect shown = screen.moved(-setup.style.shadowOffset);
    const float blur = setup.style.shadowBlurReach();
    Rect needed = screen;
    needed.add(setup.shapes.intersected(shown.grown(blur)));
    needed.add(setup.shapes.grown(blur).intersected(shown));

    Vec2 before{-needed.left, -needed.top};
    Vec2 after{needed.right - screen.right, needed.bottom - screen.bottom};
    // Margins shrink by 15% a time until they fit. For a 1000 x 1000 viewport with 600 on the left
    // and right, 2200 and 2020 are too wide for twice the area, and 1867 passes. If no attempt
    // fits, the setup is returned without margins.
    for (int attempt = 0; attempt <= 40; ++attempt) {
        const Vec2 size = toVec2(setup.size) + before + after;
        // The 2 px allow for rounding both margins up below, so that the final side stays within
        // `maxSide`.
        if (size.x * size.y <= 2 * screen.right * screen.bottom && std::max(size.x, size.y) + 2 <= maxSide) {
            const Size corner{wholePx(before.x), wholePx(before.y)};
            setup.size.width += corner.width + wholePx(after.x);
            setup.size.height += corner.height + wholePx(after.y);
            // The margin is whole pixels, so the viewport's pixels still coincide with field
            // pixels.
            setup.screenCorner = toVec2(corner);
            setup.origin = setup.origin + setup.screenCorner;
            setup.shapes = setup.shapes.moved(setup.screenCorner);
            break;
        }
        before = before * 0.85f;
        after = after * 0.85f;
    }
    return setup;
}

std::optional<FrameSetup> blockSetup(const Frame& frame, int maxSide) {
    const Rect quads = quadBounds(frame, 0);
    Rect block = quads;
    if (frame.style.hasShadow()) {
        // Room for the blur both where it is made and where it is shown.
        const float blur = frame.style.shadowBlurReach();
        // The block margin is added to everything further down, so it is taken off here.
        block.add(quads.grown(blur - kBlockMarginPx));
        block.add(quads.grown(blur).moved(frame.style.shadowOffset));
    }
    block = block.grown(kBlockMarginPx);
    const float longest = std::max(block.width(), block.height());
    // Written as a negation so that a NaN in `longest` is refused too.
    if (quads.empty() || !(longest <= kLongestBlockPx))
        return std::nullopt;

    const Vec2 screen = toVec2(frame.screen.box.size);
    // A 1000 x 600 viewport allows 900,000 px. A block of 3000 x 1200 has four times that, so the
    // scale is 0.5 and the field 1501 x 601. Smaller blocks are never enlarged.
    const float byArea =
        std::sqrt(kBlockFieldViewports * screen.x * screen.y / (block.width() * block.height()));
    // The 4 px leave room for the rounding up and the extra pixel in `size`.
    const float bySide = static_cast<float>(std::min(maxSide, kLongestBlockFieldPx) - 4) / longest;

    FrameSetup setup;
    setup.scale = std::min({1.0f, byArea, bySide});
    setup.style = frame.style.scaled(setup.scale);
    setup.size = {wholePx(block.width() * setup.scale) + 1, wholePx(block.height() * setup.scale) + 1};
    setup.origin = -Vec2{block.left, block.top} * setup.scale;
    setup.shapes = shapeRect(quads, setup.scale, setup.origin);
    setup.block = block;
    return setup;
}

} // namespace sdfkit
