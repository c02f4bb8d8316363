#include "render/passes/GuidePass.h"

#include "render/shaders/Shaders.h"

namespace sdfkit {

GuidePass::GuidePass(const Device& shared)
    : device(shared), program(shaders::fullscreen_vert, shaders::guide_frag, "sdfkit guide") {}

void GuidePass::draw(const Screen& screen, const BlockTransform& transform, const Rect& box) const {
    if (!program)
        return;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBlendEquation(GL_FUNC_ADD);
    device.aimAt(screen.framebuffer, screen.box, screen.box);
    program.use();
    uOrigin.set(windowPosition({transform.x, transform.y}, screen.box));
    uRotInv.set(direction(transform.rotation));
    uRect.set(box);
    device.drawFullScreen();
}

} // namespace sdfkit
