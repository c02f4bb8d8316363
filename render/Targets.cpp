/*
 * Makes the textures, framebuffers and depth buffer that the passes draw through. Each set is
 * filled in a local object and handed out only when every framebuffer in it is complete, so a
 * caller gets a whole set or nothing. Growing relies on this to keep its present targets when a
 * larger set fails.
 */
#include "render/Targets.h"

#include "kit/StateGuard.h"
#include "render/Texture.h"

#include <span>

namespace sdfkit {
namespace {

ffglkit::GlRenderbuffer makeDepthBuffer(Size size) {
    auto depth = ffglkit::GlRenderbuffer::generate();
    const GLint bound = ffglkit::queryInteger(GL_RENDERBUFFER_BINDING);
    glBindRenderbuffer(GL_RENDERBUFFER, depth.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, size.width, size.height);
    glBindRenderbuffer(GL_RENDERBUFFER, bound);
    return depth;
}

bool makeLayers(std::span<Layer> layers, Size size, GLuint depth) {
    for (Layer& layer : layers) {
        layer.a = makeTexture(size, kRgba16F, GL_NEAREST);
        layer.b = makeTexture(size, kRgba8, GL_NEAREST);
        // The order fixes the attachments: a becomes colour 0 and b colour 1, the indices by which
        // FieldPass clears them.
        layer.framebuffer = makeFramebuffer({layer.a.get(), layer.b.get()}, depth);
        if (!layer.framebuffer)
            return false;
    }
    return true;
}

} // namespace

std::optional<FieldTargets> FieldTargets::make(Size size) {
    FieldTargets made;
    made.depth = makeDepthBuffer(size);
    // One depth buffer serves all text and plate layers, so its contents last only until the next
    // layer is drawn.
    if (!makeLayers(made.text, size, made.depth.get()) || !makeLayers(made.plates, size, made.depth.get()))
        return std::nullopt;
    for (BlurTarget& target : made.blur) {
        target.texture = makeTexture(size, kR16F, GL_LINEAR);
        target.framebuffer = makeFramebuffer({target.texture.get()});
        if (!target.framebuffer)
            return std::nullopt;
    }
    return made;
}

std::optional<ViewTargets> ViewTargets::make(Size size) {
    ViewTargets made;
    for (ffglkit::GlTexture* texture : {&made.front, &made.back, &made.silhouette})
        *texture = makeTexture(size, kRgba16F, GL_LINEAR);
    made.framebuffer = makeFramebuffer({made.front.get(), made.back.get(), made.silhouette.get()});
    if (!made.framebuffer)
        return std::nullopt;
    return made;
}

} // namespace sdfkit
