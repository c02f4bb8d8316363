#pragma once

#include "render/FrameInputs.h"
#include "render/Geometry.h"
#include "render/ShapeInstance.h"
#include "render/Style.h"
#include "render/WholeScene.h"

#include <cstdint>
#include <span>

namespace sdfkit {

/// The host's viewport in its framebuffer.
struct Screen {
    std::uint32_t framebuffer = 0;
    PixelBox box;
};

/// The arguments of one `Renderer::render`.
struct Frame {
    Screen screen;
    std::span<const ShapeInstance> glyphs; ///< None without an atlas.
    std::span<const ShapeInstance> boxes;
    BlockTransform transform;
    Style style;
    Window window;
    std::uint32_t atlasTexture = 0;
    int atlasSize = 0;
    View3D view;
    VideoInput video;
    /// Given when the lists hold only the shapes that can be seen.
    const WholeScene* whole = nullptr;

    bool hasShapes() const { return !glyphs.empty() || !boxes.empty(); }
    Vec2 anchor() const { return {transform.x, transform.y}; }
};

} // namespace sdfkit
