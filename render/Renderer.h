#pragma once

#include "render/FrameInputs.h"
#include "render/ShapeInstance.h"
#include "render/Style.h"
#include "render/WholeScene.h"

#include <cstdint>
#include <memory>
#include <span>

namespace sdfkit {

struct ShapeBuffers;

/// Draws styled glyphs and plates into the host's framebuffer. All renderers of a GL context share its
/// programs and offscreen targets, yet a frame's pixels depend on that frame's arguments alone. Every call
/// needs the context of `init` current, and leaves the GL state as it was.
class Renderer {
public:
    struct SharedPrograms;

    Renderer();
    /// Makes no GL call, since the context may be gone: `release` comes first.
    ~Renderer();

    /// False when a program does not link; the reason has been logged.
    bool init();
    /// May be called again, and without `init`.
    void release();

    /// Replaces everything inside the viewport. A frame that cannot be drawn leaves it transparent. When the
    /// lists hold only the shapes that can be seen, `whole` tells what all of them hold.
    void render(const Viewport& viewport, std::uint32_t hostFramebuffer,
                std::span<const ShapeInstance> glyphs, std::span<const ShapeInstance> boxes,
                const BlockTransform& transform, const Style& style, const Window& window,
                std::uint32_t atlasTexture, int atlasSize, const View3D& view, const VideoInput& video,
                const WholeScene* whole = nullptr);

    /// The longest side of a field that the context can hold; 0 before `init`.
    int longestField() const;

    /// Lays a dashed outline of `box`, in block px, over the picture.
    void drawGuide(const Viewport& viewport, std::uint32_t hostFramebuffer, const BlockTransform& transform,
                   const Rect& box);

private:
    SharedPrograms* shared = nullptr;
    std::unique_ptr<ShapeBuffers> buffers;
};

} // namespace sdfkit
