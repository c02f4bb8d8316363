#include "plugin/frame/Painter.h"

#include "plugin/TextFonts.h"
#include "plugin/frame/Settings.h"

#include <cmath>

namespace text {
namespace {

/// What the renderer spreads beyond a shape: the drop shadow's offset and blur, at the coarsest grid that the
/// blur works on, and the inner shadow's offset, with its own margin around the shapes and as much again.
float spreadOf(const sdfkit::Style& style) {
    constexpr float kShapeMarginPx = 4;
    float margin = kShapeMarginPx;
    if (style.hasShadow())
        margin += std::abs(style.shadowOffset.x) + std::abs(style.shadowOffset.y) + style.shadowBlurReach() +
                  style.shadowSigma() + kShapeMarginPx;
    if (style.hasInnerShadow())
        margin += std::abs(style.innerShadowOffset.x) + std::abs(style.innerShadowOffset.y) + 1;
    return margin;
}

/// The least scale at which the 3D view can draw the block into its field, from a generous bound on the
/// block: the glyphs' reach around their origins, or where they land on a path, the plates' padding and the
/// shadow.
float leastBlockScale(const Picture& picture, const TextBlock& block, float spread, int longestField,
                      const std::optional<Sight::Bend>& bend) {
    const ReachTree::Reach* stretches = block.stretchReach.all();
    if (!stretches || !(stretches->box.x0 <= stretches->box.x1))
        return 1;
    // A line that winds round its ring many times spans far less than its length.
    const float ink = bend ? 0 : stretches->radius;
    const Box origins = bend ? bentBounds(*bend, stretches->box, stretches->radius) : stretches->box;
    const sdfkit::Style& style = picture.style;
    const float size = block.layout.fontSize;
    // Padding and offset of the plates go up to 300 and 50 % of the size, and the slant up to 60 degrees.
    const float plates = 4 * size + 2 * (block.tallestLine + 4 * size) + style.plateReach() + 4;
    const float grow = ink + style.reach() + plates + spread;
    const float width = origins.x1 - origins.x0 + 2 * grow + 8;
    const float height = origins.y1 - origins.y0 + 2 * grow + 8;
    constexpr int kLeastField = 1024;
    const float limit = static_cast<float>(std::min(longestField > 0 ? longestField : kLeastField, 4096) - 4);
    const float byArea = std::sqrt(1.5f * picture.output.width * picture.output.height / (width * height));
    return std::min({1.0f, byArea, limit / width, limit / height});
}

/// Where in the block a glyph or a plate must reach, with the effects of `reach()`, to be seen in the frame.
/// A ticker or a roll is seen through its window. Otherwise it is the output, turned into the block and grown
/// by what the renderer spreads beyond a shape, or the output seen through the 3D view. On a path, where a
/// glyph lands decides.
Sight sightOf(const Picture& picture, const Copies& copies, const PathParams& path, int longestField) {
    if (copies.window.enabled)
        return Sight::through(copies.window);
    const TextBlock& block = *copies.current.block;
    const float margin = spreadOf(picture.style);
    Sight sight;
    if (path.shape != PathShape::Off) {
        const std::vector<LineBox>& lines = block.layout.lines;
        sight.bend = Sight::Bend{path, lines.empty() ? 0 : lines.front().baseline, {}};
        if (lines.size() == 1)
            sight.bend->onlyLine = {lines[0].left,
                                    circleSpan(lines[0].penEnd - lines[0].left, lines[0].count)};
    }

    const sdfkit::BlockTransform& transform = picture.transform;
    const sdfkit::Vec2 anchor{transform.x, transform.y};
    if (picture.view.mode != sdfkit::ViewMode::Off) {
        // What a shape leaves in the field reaches a texel farther, and a bilinear sample one more.
        constexpr float kFieldTexels = 4;
        const float scale = leastBlockScale(picture, block, margin, longestField, sight.bend);
        const bool extruded = picture.view.mode == sdfkit::ViewMode::Extrude;
        constexpr float kFar = 1e30f;
        sight.window = {true, -kFar, -kFar, kFar, kFar, 0};
        sight.camera = Sight::Camera{picture.view,
                                     transform.rotation,
                                     anchor,
                                     picture.output.width,
                                     picture.output.height,
                                     extruded ? std::max(0.0f, picture.view.depth) : 0,
                                     margin + kFieldTexels / scale};
        return sight;
    }

    // Either way round, so that the sense of the rotation does not matter.
    sdfkit::Rect seen;
    for (const float turn : {transform.rotation, -transform.rotation})
        for (const float x : {0.0f, picture.output.width})
            for (const float y : {0.0f, picture.output.height})
                seen.add(sdfkit::turned(sdfkit::Vec2{x, y} - anchor, sdfkit::direction(turn)));
    if (!(seen.left <= seen.right && seen.top <= seen.bottom))
        return {};
    sight.window = {true, seen.left - margin, seen.top - margin, seen.right + margin, seen.bottom + margin,
                    0};
    return sight;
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
    const Sight sight =
        culling ? sightOf(picture, copies, path, renderer.longestField()) : Sight::through(copies.window);
    plates.place(params, copies, onPath);
    animation.begin(params, picture.output.scale, playback, beats, plates.any());
    // Any glyph that an animator moves may come into sight, and what the renderer must know of all of
    // them is then found by making them all.
    const bool cutGlyphs = sight.enabled() && !(animation.movesGlyphs() && !copies.window.enabled);
    const Tints tints(params, picture.style, layout.glyphCount);
    const Sight& gathered = cutGlyphs ? sight : Sight{};
    followInk(gathered.enabled(), copies, fonts, levels);
    scene.gather(copies, gathered, tints, animation, reach, levels, {&inks[0], &inks[1]});
    plates.animate(animation, sight, picture.style);

    glyphInstances.clear();
    plateInstances.clear();
    const GlyphInstances::Inputs inputs{fonts, layout, path, baseThickness(params, size)};
    fields.beginFrame();
    glyphs.add(scene, inputs, fields, levels, glyphInstances);
    plates.addInstances(picture.style, plateInstances);
    describeWhole(cutGlyphs && !copies.window.enabled, block, inputs, levels, tints, picture);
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

void Painter::followInk(bool needed, const Copies& copies, const TextFonts& fonts,
                        const FieldLevels& levels) {
    const std::array texts{&copies.current, &copies.outgoing};
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (needed && !texts[i]->offsets.empty())
            inks[i].update(texts[i]->block, fonts, levels);
        else
            inks[i].forget();
}

void Painter::describeWhole(bool glyphsLeftOut, const std::shared_ptr<TextBlock>& block,
                            const GlyphInstances::Inputs& inputs, const FieldLevels& levels,
                            const Tints& tints, const Picture& picture) {
    whole = {};
    wholeGiven = false;
    // A list that has lost all of its shapes keeps one that shows nothing, so that the frame still has it.
    const auto keepOne = [](std::vector<sdfkit::ShapeInstance>& drawn,
                            std::span<const sdfkit::ShapeInstance> all) {
        if (drawn.empty() && !all.empty())
            drawn.emplace_back(all.front()).iMisc.alpha = 0;
    };
    // The 3D view and an upright block need the farthest along the axes alone.
    const bool turned = picture.view.mode == sdfkit::ViewMode::Off && picture.transform.rotation != 0;
    if (glyphsLeftOut && wholeGlyphs.update(block, inks[0], inputs, levels, tints, turned)) {
        whole.glyphReach = wholeGlyphs.reach();
        whole.glyphs = wholeGlyphs.variety();
        keepOne(glyphInstances, whole.glyphReach);
        wholeGiven = true;
    }
    if (plates.leftOut()) {
        plates.describeWhole(picture.style, whole);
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
