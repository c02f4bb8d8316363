/*
 * Covers the viewport with the clip through a full-screen draw, or clears it to transparent when
 * the frame has no clip to show as a backdrop.
 */
#include "render/passes/BackdropPass.h"

#include "render/shaders/Shaders.h"

namespace sdfkit {

BackdropPass::BackdropPass(const Device& shared)
    : device(shared), program(shaders::fullscreen_vert, shaders::backdrop_frag, "sdfkit backdrop") {}

void BackdropPass::draw(const Frame& frame) const {
    if (!frame.video.isBackdrop()) {
        clear(frame.screen);
        return;
    }
    device.aimAt(frame.screen.framebuffer, frame.screen.box, frame.screen.box);
    program.use();
    video.set(device, frame);
    device.drawFullScreen();
}

void BackdropPass::clear(const Screen& screen) const {
    device.aimAt(screen.framebuffer, screen.box, screen.box);
    device.clear();
}

} // namespace sdfkit
