/*
 * Draws the frame's glyphs and plates into distance layers, one instanced draw for each layer.
 * Glyphs and plates take turns with the same program, so each block in draw sets the uniforms that
 * differ between them before drawField runs. A further layer is given the ones before it as
 * textures, which fixes the order of the draws. The result points into the targets, so these must
 * outlive it.
 */
#include "render/passes/FieldPass.h"

#include "render/shaders/Shaders.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace sdfkit {
namespace {

constexpr GLfloat kEmptyA[] = {10000, -1, 0, 0};
constexpr GLfloat kEmptyB[] = {0, 0, 0, 0};
// The far end of the depth range: with GL_LESS, only fragments nearer than this pass.
constexpr GLfloat kFarthest = 1;
constexpr float kReachMarginPx = 2;

/// How the shapes of a list differ, as the whole list does when only a part of it is drawn.
Variety varietyOf(std::span<const ShapeInstance> shapes, const std::optional<Variety>& whole,
                  const Window& window) {
    // The flags of the whole list win over those of the drawn part, so that leaving shapes out
    // changes no layer count.
    Variety variety = whole ? *whole : varietyOf(shapes);
    variety.opacity = variety.opacity || window.enabled;
    return variety;
}

} // namespace

FieldPass::FieldPass(const Device& shared)
    : device(shared), program(shaders::field_vert, shaders::field_frag, "sdfkit field") {}

Layers FieldPass::draw(const Frame& frame, const FrameSetup& setup, ShapeBuffers& buffers,
                       const FieldTargets& targets) const {
    program.use();
    setFrameUniforms(frame, setup);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Clearing depth obeys this mask too, so drawField's clears depend on it.
    glDepthMask(GL_TRUE);

    Layers layers;
    if (!frame.glyphs.empty()) {
        const Variety variety =
            varietyOf(frame.glyphs, frame.whole ? frame.whole->glyphs : std::nullopt, frame.window);
        // Varying opacity takes all 4 layers, varying tint or blur 2, and uniform text 1.
        layers.text = std::span(targets.text).first(variety.opacity ? kMaxTextLayers : variety.tint ? 2 : 1);
        uBoxes.set(false);
        uSize.set(frame.transform.size);
        // A lamp whose centre is just inside a glyph stands out of it by its radius.
        uMaxReach.set(std::max(setup.style.reach(), setup.style.lampRadius() * setup.scale) + kReachMarginPx);
        uPeelByOpacity.set(variety.opacity);
        uMelting.set(false);
        buffers.glyphs.upload(frame.glyphs);
        drawField(buffers.glyphs, layers.text, setup);
    }
    if (!frame.boxes.empty()) {
        const Variety variety =
            varietyOf(frame.boxes, frame.whole ? frame.whole->boxes : std::nullopt, frame.window);
        // Comes before the layer count, because melting plates, shown by a plateData other than 0,
        // take both layers even when all look alike.
        layers.plateData = buffers.plates.upload(frame.boxes, frame.style.plateRadius,
                                                 frame.whole ? frame.whole->boxesMelt : std::nullopt);
        layers.plates =
            std::span(targets.plates).first(variety.opacity || variety.tint || layers.plateData != 0 ? 2 : 1);
        uBoxes.set(true);
        uSize.set(1.0f);
        uMaxReach.set(setup.style.plateReach() + kReachMarginPx);
        uPeelByOpacity.set(variety.opacity);
        uMelting.set(layers.plateData != 0);
        buffers.boxes.upload(frame.boxes);
        drawField(buffers.boxes, layers.plates, setup);
    }
    glDisable(GL_DEPTH_TEST);
    return layers;
}

void FieldPass::setFrameUniforms(const Frame& frame, const FrameSetup& setup) const {
    const Window& window = frame.window;
    uViewport.set(setup.size);
    uOrigin.set(setup.origin);
    uBlockRot.set(direction(-setup.rotation));
    uBlockScale.set(setup.scale);
    uAtlasSize.set(static_cast<float>(std::max(1, frame.atlasSize)));
    uSharpCorners.set(setup.style.sharpCorners);
    uWindow.set(Rect{window.x0, window.y0, window.x1, window.y1});
    // Here -1 stands for no window, since a fade of 0 is valid and negative ones are raised to 0.
    uWindowFade.set(window.enabled ? std::max(0.0f, window.fade) : -1.0f);
    device.bindArray(uAtlas, frame.atlasTexture);
}

void FieldPass::drawField(const InstanceBuffer& shapes, std::span<const Layer> layers,
                          const FrameSetup& setup) const {
    // No sampler may hold the layer that is being drawn.
    for (const Sampler sampler : uPrev)
        device.bind(sampler, 0);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        device.aimAt(layers[i].framebuffer.get(), setup.area(), setup.layerBox());
        glClearBufferfv(GL_COLOR, 0, kEmptyA);
        glClearBufferfv(GL_COLOR, 1, kEmptyB);
        glClearBufferfv(GL_DEPTH, 0, &kFarthest);
        // Earlier bindings stay, so layer 3 finds layers 0 to 2 in uPrev[0] to uPrev[2]. With 4
        // layers at most, i - 1 stays within the array.
        if (i > 0)
            device.bind(uPrev[i - 1], layers[i - 1].a.get());
        uLayer.set(static_cast<int>(i));
        shapes.draw();
    }
}

} // namespace sdfkit
