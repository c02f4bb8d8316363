/*
 * Takes a context's shared programs and targets in `init`, gives them back in `release`, and draws
 * each frame with them. `render` turns the host's viewport into a bounded screen box, guards the
 * GL state and hands one Frame to `draw`, which picks the backdrop alone, the flat path or the 3D
 * path. Both paths draw the shapes' field and then its shadow into shared targets, and differ in
 * how the layers reach the screen. A false result from `draw` travels back to `render`, which then
 * clears the viewport.
 */
#include "render/Renderer.h"

#include "kit/PerContext.h"
#include "kit/StateGuard.h"
#include "render/SharedPrograms.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace sdfkit {
namespace {

using SharedPrograms = Renderer::SharedPrograms;

ffglkit::PerContext<SharedPrograms> g_programs;

// Null when a pass that `linked` asks about did not link, which `init` then reports as false.
std::unique_ptr<SharedPrograms> makePrograms() {
    auto programs = std::make_unique<SharedPrograms>();
    return programs->linked() ? std::move(programs) : nullptr;
}

/// Keeps sums of window coordinates exact, as ints and as floats.
constexpr int kFarthestPx = 1 << 22;

Screen screenOf(const Viewport& viewport, std::uint32_t framebuffer) {
    const auto position = [](std::uint32_t bits) {
        // The cast brings back a negative offset that arrived as unsigned: 4294967286 becomes -10.
        return std::clamp(static_cast<int>(bits), -kFarthestPx, kFarthestPx);
    };
    const auto length = [](std::uint32_t px) {
        // Limited while still unsigned, since a huge length cast first would turn negative.
        return static_cast<int>(std::min<std::uint32_t>(px, kFarthestPx));
    };
    return {framebuffer,
            {position(viewport.x), position(viewport.y), {length(viewport.width), length(viewport.height)}}};
}

/// What to allocate for a field that changes from frame to frame, so that the targets are not made anew for
/// each pixel that it grows. A side that the viewport covers asks for nothing more.
Size withHeadroom(Size field, Size screen, int maxSide) {
    constexpr int kStepPx = 128;
    const auto side = [&](int needed, int present) {
        // Growth counts in steps from `present`: with 1920 there, 1921 to 2048 all ask for 2048,
        // and 2049 asks for 2176. With nothing present, 300 asks for 384.
        return needed <= present
                   ? present
                   : std::min(maxSide, present + (needed - present + kStepPx - 1) / kStepPx * kStepPx);
    };
    return {side(field.width, screen.width), side(field.height, screen.height)};
}

void draw2D(const Frame& frame, SharedPrograms& shared, ShapeBuffers& buffers) {
    const int maxSide = shared.device.maxTargetSide();
    const FrameSetup plain = screenSetup(frame);
    const FrameSetup widened = withShadowMargins(plain, maxSide);
    // Falls back on the plain setup when targets with room for the shadow margins cannot be had,
    // so that the frame is still drawn.
    const FrameSetup& setup =
        shared.targets.ensure(withHeadroom(widened.size, plain.size, maxSide)) ? widened : plain;

    const Layers layers = shared.field.draw(frame, setup, buffers, shared.targets.get());
    const Shadow shadow = shared.shadow.draw(setup, layers, shared.targets.get());
    shared.backdrop.draw(frame);
    shared.composite.drawToScreen(frame, setup, layers, shadow);
}

bool draw3D(const Frame& frame, SharedPrograms& shared, ShapeBuffers& buffers) {
    const int maxSide = shared.device.maxTargetSide();
    const std::optional<FrameSetup> setup = blockSetup(frame, maxSide);
    // All of this is settled before the first pass, so that a false result leaves the screen
    // untouched for `render` to clear.
    if (!setup || !shared.targets.ensure(withHeadroom(setup->size, frame.screen.box.size, maxSide)) ||
        !shared.viewTargets.ensure(withHeadroom(setup->size, {}, maxSide)))
        return false;

    const Layers layers = shared.field.draw(frame, *setup, buffers, shared.targets.get());
    const Shadow shadow = shared.shadow.draw(*setup, layers, shared.targets.get());
    shared.composite.drawForView(frame, *setup, layers, shadow, shared.viewTargets.get());
    shared.backdrop.draw(frame);
    shared.view.draw(frame, *setup, shared.viewTargets.get());
    return true;
}

/// False when nothing was drawn.
bool draw(const Frame& frame, SharedPrograms& shared, ShapeBuffers& buffers) {
    // A clip alone needs no targets, but making them now keeps that wait out of the first cue.
    if (!(frame.hasShapes() || frame.video.isBackdrop()) || !shared.targets.ensure(frame.screen.box.size))
        return false;
    if (!frame.hasShapes())
        shared.backdrop.draw(frame);
    else if (frame.view.mode == ViewMode::Off)
        draw2D(frame, shared, buffers);
    else
        return draw3D(frame, shared, buffers);
    return true;
}

} // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
    // Drops the pointer without running the buffers' destructor; after `release` it is null
    // already.
    static_cast<void>(buffers.release());
}

bool Renderer::init() {
    // Gives back what an earlier `init` took, so that a repeated call does not hold the programs
    // twice.
    release();
    const ffglkit::StateGuard guard;
    // Made before the programs are acquired, so that an exception here leaves nothing to give
    // back. Being declared after the guard, buffers that go unused are destroyed before the guard
    // ends.
    auto own = std::make_unique<ShapeBuffers>();
    shared = g_programs.acquire(makePrograms);
    // `shared` and `buffers` are set together or not at all, which is why `render` tests just
    // `shared` before it uses both.
    if (shared)
        buffers = std::move(own);
    return shared != nullptr;
}

void Renderer::release() {
    buffers.reset();
    // The exchange clears `shared` first, so a second call finds nothing to release.
    if (shared)
        g_programs.release(std::exchange(shared, nullptr));
}

void Renderer::render(const Viewport& viewport, std::uint32_t hostFramebuffer,
                      std::span<const ShapeInstance> glyphs, std::span<const ShapeInstance> boxes,
                      const BlockTransform& transform, const Style& style, const Window& window,
                      std::uint32_t atlasTexture, int atlasSize, const View3D& view, const VideoInput& video,
                      const WholeScene* whole) {
    const Screen screen = screenOf(viewport, hostFramebuffer);
    if (!shared || screen.box.empty())
        return;
    // Without an atlas the glyphs have no field to read; the boxes are still drawn.
    if (atlasTexture == 0)
        glyphs = {};
    // Must come before the reset, or it would save the reset state instead of the host's.
    const ffglkit::StateGuard guard;
    resetDrawingState();
    const Frame frame{screen,       glyphs,    boxes, transform, style, window,
                      atlasTexture, atlasSize, view,  video,     whole};
    if (!draw(frame, *shared, *buffers))
        shared->backdrop.clear(screen);
}

int Renderer::longestField() const {
    return shared ? shared->device.maxTargetSide() : 0;
}

void Renderer::drawGuide(const Viewport& viewport, std::uint32_t hostFramebuffer,
                         const BlockTransform& transform, const Rect& box) {
    const Screen screen = screenOf(viewport, hostFramebuffer);
    if (!shared || screen.box.empty() || box.empty())
        return;
    const ffglkit::StateGuard guard;
    resetDrawingState();
    shared->guide.draw(screen, transform, box);
}

} // namespace sdfkit
