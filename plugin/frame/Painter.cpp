#include "plugin/frame/Painter.h"

#include "plugin/TextFonts.h"
#include "plugin/frame/Settings.h"

namespace text {
namespace {

/// Where in the block a glyph or a plate must reach, with the effects of `reach()`, to be seen in the frame.
/// A ticker or a roll is seen through its window. Otherwise it is the output, turned into the block and grown
/// by what the renderer spreads beyond a shape: the drop shadow's offset and blur, at the coarsest grid that
/// the blur works on, and the inner shadow's offset. Off where the 3D view or a path places the shapes.
sdfkit::Window sightOf(const Picture& picture, const Copies& copies, bool onPath) {
    if (copies.window.enabled)
        return copies.window;
    if (onPath || picture.view.mode != sdfkit::ViewMode::Off)
        return {};

    const sdfkit::Style& style = picture.style;
    // The renderer's own margin around the shapes, and as much again for rounding.
    constexpr float kShapeMarginPx = 4;
    float margin = kShapeMarginPx;
    if (style.hasShadow())
        margin += std::abs(style.shadowOffset.x) + std::abs(style.shadowOffset.y) + style.shadowBlurReach() +
                  style.shadowSigma() + kShapeMarginPx;
    if (style.hasInnerShadow())
        margin += std::abs(style.innerShadowOffset.x) + std::abs(style.innerShadowOffset.y) + 1;

    // Either way round, so that the sense of the rotation does not matter.
    const sdfkit::BlockTransform& block = picture.transform;
    const sdfkit::Vec2 anchor{block.x, block.y};
    sdfkit::Rect seen;
    for (const float turn : {block.rotation, -block.rotation})
        for (const float x : {0.0f, picture.output.width})
            for (const float y : {0.0f, picture.output.height})
                seen.add(sdfkit::turned(sdfkit::Vec2{x, y} - anchor, sdfkit::direction(turn)));
    if (!(seen.left <= seen.right && seen.top <= seen.bottom))
        return {};
    return {true, seen.left - margin, seen.top - margin, seen.right + margin, seen.bottom + margin, 0};
}

} // namespace

bool Painter::init() {
    constexpr int kFirstAtlasSize = 512;
    return renderer.init() && fields.atlas.init(kFirstAtlasSize);
}

void Painter::release() {
    renderer.release();
    fields.atlas.release();
}

void Painter::composeNothing() {
    glyphInstances.clear();
    plateInstances.clear();
}

void Painter::compose(const Parameters& params, const TextFonts& fonts, const Copies& copies,
                      const Playback& playback, double beats, Picture& picture) {
    const std::shared_ptr<TextBlock>& block = copies.current.block;
    const LayoutResult& layout = block->layout;
    const float size = layout.fontSize;
    const float reach = picture.style.reach();
    const PathParams path = currentPath(params, picture.output.scale);
    FieldLevels levels(params, reach, size);

    const bool onPath = path.shape != PathShape::Off;
    const sdfkit::Window sight = culling ? sightOf(picture, copies, onPath) : copies.window;
    plates.place(params, copies, onPath);
    animation.begin(params, picture.output.scale, playback, beats, plates.any());
    // Any glyph that an animator moves may come into sight, and what the renderer must know of all of
    // them is then found by making them all.
    const bool cutGlyphs = sight.enabled && !(animation.movesGlyphs() && !copies.window.enabled);
    const Tints tints(params, picture.style, layout.glyphCount);
    scene.gather(copies, cutGlyphs ? sight : sdfkit::Window{}, tints, animation, reach, levels);
    plates.animate(animation, sight, picture.style);

    glyphInstances.clear();
    plateInstances.clear();
    const GlyphInstances::Inputs inputs{fonts, layout, path, baseThickness(params, size)};
    glyphs.add(scene, inputs, fields, levels, glyphInstances);
    plates.addInstances(picture.style, plateInstances);
    describeWhole(cutGlyphs && !copies.window.enabled, block, inputs, levels, tints, picture.style);
    for (int style = 0; style < kLineStyleCount; ++style)
        fields.prefetch(fonts.styleFace(style), levels.ofStyle(style));
    fields.endFrame();

    if (const std::optional<float> limit = levels.limit())
        picture.style.clampTo(*limit);
    picture.window = copies.window;
    sdfkit::BlockTransform& transform = picture.transform;
    transform = {transform.x,     transform.y,    transform.rotation, size,
                 layout.textLeft, layout.textTop, layout.textRight,   layout.textBottom};
}

void Painter::describeWhole(bool glyphsLeftOut, const std::shared_ptr<TextBlock>& block,
                            const GlyphInstances::Inputs& inputs, const FieldLevels& levels,
                            const Tints& tints, const sdfkit::Style& style) {
    whole = {};
    wholeGiven = false;
    // A list that has lost all of its shapes keeps one that shows nothing, so that the frame still has it.
    const auto keepOne = [](std::vector<sdfkit::ShapeInstance>& drawn,
                            std::span<const sdfkit::ShapeInstance> all) {
        if (drawn.empty() && !all.empty())
            drawn.emplace_back(all.front()).iMisc.alpha = 0;
    };
    if (glyphsLeftOut && wholeGlyphs.update(block, inputs, levels, tints)) {
        whole.glyphReach = wholeGlyphs.reach();
        whole.glyphs = wholeGlyphs.variety();
        keepOne(glyphInstances, whole.glyphReach);
        wholeGiven = true;
    }
    if (plates.leftOut()) {
        plates.describeWhole(style, whole);
        keepOne(plateInstances, whole.boxReach);
        wholeGiven = true;
    }
}

void Painter::render(const sdfkit::Viewport& viewport, std::uint32_t framebuffer, const Picture& picture) {
    renderer.render(viewport, framebuffer, glyphInstances, plateInstances, picture.transform, picture.style,
                    picture.window, fields.atlas.texture(), fields.atlas.size(), picture.view, picture.video,
                    wholeGiven ? &whole : nullptr);
}

void Painter::drawGuide(const Parameters& params, const LayoutResult& layout,
                        const sdfkit::Viewport& viewport, std::uint32_t framebuffer, const Picture& picture) {
    sdfkit::Rect box{layout.frameLeft, layout.frameTop, layout.frameRight, layout.frameBottom};
    if (params.display() == Display::Roll && params[Param::BoxHeight] > 0) {
        box.bottom = params[Param::BoxHeight] * picture.output.scale / 2;
        box.top = -box.bottom;
    }
    renderer.drawGuide(viewport, framebuffer, picture.transform, box);
}

} // namespace text
