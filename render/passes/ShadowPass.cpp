#include "render/passes/ShadowPass.h"

#include "base/Numeric.h"
#include "render/shaders/Shaders.h"

#include <algorithm>
#include <cmath>

namespace sdfkit {
namespace {

constexpr float kSharpSigma = 0.5f;
constexpr int kMaxLevel = 6;
constexpr int kMaxRadiusTexels = 64;

/// How often the resolution is halved, so that sigma stays between 3 and 6 texels.
int blurLevel(float sigma) {
    return sigma <= 6 ? 0 : base::toIntIn(std::log2(sigma / 3), 0, kMaxLevel);
}

/// The field at a lower resolution. Its texels start at the field's lower left corner and span a whole number
/// of pixels whatever the size of the shared targets, which other frames have a say in.
struct Level {
    Level(Size field, int level)
        : step(1 << level), area{0, 0, {(field.width + step - 1) / step, (field.height + step - 1) / step}},
          overhang(static_cast<float>(area.size.height * step - field.height)) {}

    float scale() const { return 1.0f / step; }
    PixelBox around(const Rect& fieldRect, float texels) const {
        return pixelsTouched(fieldRect.moved({0, overhang}).scaled(scale()).grown(texels), area);
    }

    int step;
    PixelBox area;
    float overhang; ///< Field px by which the top row of texels stands above the field.
};

} // namespace

ShadowPass::ShadowPass(const Device& shared)
    : device(shared), silhouette(shaders::fullscreen_vert, shaders::silhouette_frag, "sdfkit silhouette"),
      blur(shaders::fullscreen_vert, shaders::blur_frag, "sdfkit blur") {}

Shadow ShadowPass::draw(const FrameSetup& setup, const Layers& layers, const FieldTargets& targets) const {
    const Style& style = setup.style;
    if (!style.hasShadow())
        return {};
    const float sigma = style.shadowSigma();
    const Level level(setup.size, blurLevel(sigma));
    const PixelBox box = level.around(setup.shapes.grown(style.shadowBlurReach()), 2);
    const auto& [scratch, result] = targets.blur;

    device.aimAt(result.framebuffer.get(), level.area, box);
    device.clear();
    device.aimAt(result.framebuffer.get(), level.area, level.around(setup.shapes, 1));
    silhouette.use();
    layerInputs.set(device, setup, layers);
    uSilScale.set(static_cast<float>(level.step));
    uSilEdge.set(std::max(static_cast<float>(level.step), style.edgeWidth()));
    uOuterEdge.set(style.outerEdge());
    uShadowSpread.set(style.shadowSpread);
    device.drawFullScreen();

    if (sigma >= kSharpSigma) {
        blur.use();
        uSrcBox.set(box);
        uSigma.set(sigma * level.scale());
        uRadius.set(base::toIntIn(std::ceil(3 * sigma * level.scale()), 0, kMaxRadiusTexels));
        const auto blurAlong = [&](Vec2 step, const BlurTarget& from, const BlurTarget& to) {
            device.aimAt(to.framebuffer.get(), level.area, box);
            device.bind(uSrc, from.texture.get());
            uDir.set(step);
            device.drawFullScreen();
        };
        blurAlong({1, 0}, result, scratch);
        blurAlong({0, 1}, scratch, result);
    }
    // The centre of a larger texel falls between pixels, and it reads the one above and to the right.
    return {result.texture.get(), box, level.scale(), level.step > 1 ? 0.5f : 0.0f};
}

} // namespace sdfkit
