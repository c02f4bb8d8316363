/*
 * Turns the distance layers and the blurred shadow into colours with one full-screen draw. Both
 * public draws aim at their target, let prepare set the uniforms they share, and then set those
 * that depend on the target. Uniforms keep their values between draws, so each path has to set
 * uSplit itself.
 */
#include "render/passes/CompositePass.h"

#include "render/shaders/Shaders.h"

#include <algorithm>
#include <cmath>

namespace sdfkit {

CompositePass::CompositePass(const Device& shared)
    : device(shared), program(shaders::fullscreen_vert, shaders::composite_frag, "sdfkit composite") {}

void CompositePass::drawToScreen(const Frame& frame, const FrameSetup& setup, const Layers& layers,
                                 const Shadow& shadow) const {
    const PixelBox& screen = frame.screen.box;
    device.aimAt(frame.screen.framebuffer, screen,
                 pixelsTouched(setup.picture().moved(-setup.screenCorner), screen));
    prepare(frame, setup, layers, shadow);
    // With y down, x at 0 and y at the full height is the field's bottom left corner; it moves by
    // the same offset as the picture above.
    uViewportOrigin.set(windowPosition(Vec2{0, toVec2(setup.size).y} - setup.screenCorner, screen));
    uSplit.set(false);
    device.drawFullScreen();
}

void CompositePass::drawForView(const Frame& frame, const FrameSetup& setup, const Layers& layers,
                                const Shadow& shadow, const ViewTargets& targets) const {
    device.aimAt(targets.framebuffer.get(), setup.area(), setup.area());
    prepare(frame, setup, layers, shadow);
    uViewportOrigin.set(Vec2{});
    uSplit.set(true);
    uSilClamp.set(setup.silhouetteClamp());
    device.drawFullScreen();
}

void CompositePass::prepare(const Frame& frame, const FrameSetup& setup, const Layers& layers,
                            const Shadow& shadow) const {
    const Style& style = setup.style;
    program.use();
    layerInputs.set(device, setup, layers);
    videoInputs.set(device, frame);
    uScreenOrigin.set(frame.anchor());
    uScreenRot.set(direction(-frame.transform.rotation));
    uEdge.set(style.edgeWidth());
    // At least 1 px, growing with the outlines and the text. An outer edge of 10, a size of 200
    // and a scale of 1 give 3 + 2 = 5; without outlines a size of 50 gives 0.5, which becomes 1.
    uAttrSoftness.set(std::max(1.0f, 0.3f * style.outerEdge() + 0.01f * frame.transform.size * setup.scale));
    uPlate.set(style.plate);
    uPlateBorder.set(style.plateBorder);
    uPlateBorderWidth.set(style.plateBorderWidth);
    setFill(style, frame.transform);
    setOutlines(style);
    setGlows(style);
    setShadows(style, shadow);
}

void CompositePass::setFill(const Style& style, const BlockTransform& transform) const {
    uFillKind.set(static_cast<int>(style.fillKind));
    uFill.set(style.fill);
    uFill2.set(style.fill2);
    uBox.set(Rect{transform.left, transform.top, transform.right, transform.bottom});
    // Style angles turn counter-clockwise on screen; the sign is flipped for coordinates whose y
    // points down.
    uGradDir.set(direction(-style.gradientAngle));
    uPatDir.set(direction(-style.patternAngle));
    uPatScale.set(style.patternPeriod());
    uLampRadius.set(style.lampRadius());
    // Patterns repeat each period, so the fraction is enough, and floor keeps it from going
    // negative: 2.25 becomes 0.25 and -0.25 becomes 0.75.
    uPatOffset.set(style.patternOffset - std::floor(style.patternOffset));
}

void CompositePass::setOutlines(const Style& style) const {
    uOutline1.set(style.outline);
    uOutline2.set(style.outline2);
    uOutline1On.set(style.outlineWidth > 0);
    uOutline2On.set(style.outline2Width > 0);
    uFillEdge.set(style.fillEdge());
    uOutline1Edge.set(style.outlineOuterPart());
    uOuterEdge.set(style.outerEdge());
}

void CompositePass::setGlows(const Style& style) const {
    uGlow.set(style.glow);
    uGlowRadius.set(style.hasGlow() ? style.glowRadius : 0);
    uGlowStrength.set(style.glowStrength);
    uInnerGlow.set(style.innerGlow);
    uInnerGlowRadius.set(style.hasInnerGlow() ? style.innerGlowRadius : 0);
    uInnerGlowStrength.set(style.innerGlowStrength);
}

void CompositePass::setShadows(const Style& style, const Shadow& shadow) const {
    device.bind(uShadowTex, shadow.texture);
    uShadow.set(style.shadow);
    // Style offsets have y down, hence the changed sign; the bias is added after the flip, alike
    // on both axes.
    uShadowOffset.set(Vec2{style.shadowOffset.x + shadow.bias, -style.shadowOffset.y + shadow.bias});
    uShadowScale.set(shadow.scale);
    uShadowBox.set(shadow.box);

    uInnerShadowOn.set(style.hasInnerShadow());
    uInnerShadow.set(style.innerShadow);
    // Rounded to whole pixels: an offset of (1.6, 2.4) becomes (2, -2).
    uInnerShadowOffset.set(
        Vec2{std::round(style.innerShadowOffset.x), -std::round(style.innerShadowOffset.y)});
    uInnerShadowSoftness.set(style.innerShadowSoftness);
}

} // namespace sdfkit
