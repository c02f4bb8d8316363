/*
 * Blends a guide for the layout box over what the screen's framebuffer already holds, aiming the
 * device at the pixels around the turned box.
 */
#include "render/passes/GuidePass.h"

#include "render/shaders/Shaders.h"

namespace sdfkit {
namespace {

constexpr float kLineReachPx = 2;

// Unrotated at (100, 50), a box of 0 to 10 by 0 to 4 gives 98 to 112 by 48 to 56, the reach
// included.
Rect screenBounds(const Rect& box, const BlockTransform& transform) {
    Rect bounds;
    for (const float x : {box.left, box.right}) {
        for (const float y : {box.top, box.bottom})
            bounds.add(turned({x, y}, direction(-transform.rotation)));
    }
    return bounds.moved({transform.x, transform.y}).grown(kLineReachPx);
}

} // namespace

GuidePass::GuidePass(const Device& shared)
    : device(shared), program(shaders::fullscreen_vert, shaders::guide_frag, "sdfkit guide") {}

void GuidePass::draw(const Screen& screen, const BlockTransform& transform, const Rect& box) const {
    if (!program)
        return;
    glEnable(GL_BLEND);
    // Alpha takes the source in full, so that an opaque target stays opaque: 0.5 + 1 * 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBlendEquation(GL_FUNC_ADD);
    device.aimAt(screen.framebuffer, screen.box, pixelsTouched(screenBounds(box, transform), screen.box));
    program.use();
    uOrigin.set(windowPosition({transform.x, transform.y}, screen.box));
    uRotInv.set(direction(transform.rotation));
    uRect.set(box);
    device.drawFullScreen();
}

} // namespace sdfkit
