/*
 * Projects the block's flat or extruded box to find which screen pixels to draw, then gives the
 * shader the same rotation, focal length and depth to work with. The bounds and the shader's
 * matrix both come from toWorld, so a change to the order of turns reaches both.
 */
#include "render/passes/ViewPass.h"

#include "base/Numeric.h"
#include "render/shaders/Shaders.h"

#include <algorithm>
#include <cmath>

namespace sdfkit {
namespace {

constexpr float kProjectionMarginPx = 2;

/// Tilts about x, then about y, and last turns with the block.
Vec3 toWorld(Vec3 p, const Frame& frame) {
    const Vec2 yz = turned({p.y, p.z}, direction(frame.view.tiltX));
    const Vec2 zx = turned({yz.y, p.x}, direction(frame.view.tiltY));
    const Vec2 xy = turned({zx.y, yz.x}, direction(-frame.transform.rotation));
    return {xy.x, xy.y, zx.x};
}

/// Around the block on the screen, or the whole screen when the block reaches the camera.
Rect projectedBounds(const Frame& frame, const Rect& block, float depth) {
    const float focal = frame.view.focal;
    Rect bounds;
    for (const float x : {block.left, block.right}) {
        for (const float y : {block.top, block.bottom}) {
            for (const float z : {-depth, 0.0f}) {
                const Vec3 world = toWorld({x, y, z}, frame);
                // A corner less than 1 in front of the camera, or behind it, would get a huge or
                // negative factor.
                if (focal > 0 && focal - world.z < 1)
                    return toRect(frame.screen.box.size);
                // With a focal length of 1000, a corner at z = 200 is enlarged by 1000 / 800 =
                // 1.25. A focal length of 0 or less means a parallel projection.
                bounds.add(Vec2{world.x, world.y} * (focal > 0 ? focal / (focal - world.z) : 1));
            }
        }
    }
    return bounds.moved(frame.anchor()).grown(kProjectionMarginPx);
}

Vec3 normalised(Vec3 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A vector of almost no length has no direction to keep, so it is returned as it is.
    return length > 1e-6f ? Vec3{v.x / length, v.y / length, v.z / length} : v;
}

} // namespace

ViewPass::ViewPass(const Device& shared)
    : device(shared), program(shaders::fullscreen_vert, shaders::view_frag, "sdfkit view") {}

void ViewPass::draw(const Frame& frame, const FrameSetup& setup, const ViewTargets& targets) const {
    const View3D& view = frame.view;
    // A negative or NaN depth becomes 0, since std::max returns its first argument when the
    // comparison fails.
    const float depth = view.mode == ViewMode::Extrude ? std::max(0.0f, view.depth) : 0;
    const PixelBox& screen = frame.screen.box;
    device.aimAt(frame.screen.framebuffer, screen,
                 pixelsTouched(projectedBounds(frame, setup.block, depth), screen));
    program.use();
    videoInputs.set(device, frame);

    device.bind(uFront, targets.front.get());
    device.bind(uBack, targets.back.get());
    device.bind(uSil, targets.silhouette.get());
    uUsed.set(setup.size);
    uRect.set(setup.block);
    uScale.set(setup.scale);
    uSilClamp.set(setup.silhouetteClamp() / setup.scale);

    uAnchor.set(frame.anchor());
    // The turns shift nothing, so where the three unit axes land describes the whole rotation.
    uRot.set(std::array{toWorld({1, 0, 0}, frame), toWorld({0, 1, 0}, frame), toWorld({0, 0, 1}, frame)});
    uFocal.set(view.focal);
    uDepth.set(depth);
    uBevel.set(std::max(0.0f, view.bevel));
    uEdge.set(frame.style.edgeWidth());

    uSide.set(Vec3{view.side.r, view.side.g, view.side.b});
    uLight.set(normalised(view.light));
    uShading.set(base::clampSafe(view.shading, 0.0f, 1.0f));
    uGloss.set(std::max(0.0f, view.gloss));
    device.drawFullScreen();
}

} // namespace sdfkit
