#include "plugin/frame/Painter.h"

#include "plugin/TextFonts.h"
#include "plugin/frame/Settings.h"

namespace text {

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
    const LayoutResult& layout = copies.current.block->layout;
    const float size = layout.fontSize;
    const float reach = picture.style.reach();
    const PathParams path = currentPath(params, picture.output.scale);
    FieldLevels levels(params, reach, size);

    plates.place(params, copies, path.shape != PathShape::Off);
    animation.begin(params, picture.output.scale, playback, beats, !plates.empty());
    scene.gather(copies, Tints(params, picture.style, layout.glyphCount), animation, reach, levels);
    plates.animate(animation);

    glyphInstances.clear();
    plateInstances.clear();
    glyphs.add(scene, {fonts, layout, path, baseThickness(params, size)}, fields, levels, glyphInstances);
    plates.addInstances(copies.window, picture.style, plateInstances);
    for (int style = 0; style < kLineStyleCount; ++style)
        fields.prefetch(fonts.styleFace(style), levels.ofStyle(style));
    fields.endFrame();

    if (const std::optional<float> limit = levels.limit())
        picture.style.clampTo(*limit);
    picture.window = copies.window;
    sdfkit::BlockTransform& block = picture.transform;
    block = {block.x,         block.y,        block.rotation,   size,
             layout.textLeft, layout.textTop, layout.textRight, layout.textBottom};
}

void Painter::render(const sdfkit::Viewport& viewport, std::uint32_t framebuffer, const Picture& picture) {
    renderer.render(viewport, framebuffer, glyphInstances, plateInstances, picture.transform, picture.style,
                    picture.window, fields.atlas.texture(), fields.atlas.size(), picture.view, picture.video);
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
