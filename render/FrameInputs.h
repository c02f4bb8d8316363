#pragma once

#include "render/Geometry.h"
#include "render/Style.h"

#include <cstdint>

namespace sdfkit {

/// The part of the host's framebuffer to draw into, as `glViewport` takes it.
struct Viewport {
    std::uint32_t x = 0, y = 0, width = 0, height = 0;
};

/// Where the text block sits.
struct BlockTransform {
    float x = 0, y = 0; ///< The anchor, in px from the viewport's top left corner.
    float rotation = 0; ///< Radians, counter-clockwise on screen.
    float size = 100;   ///< Px per em.
    /// The layout box in block px, which gradients and halftones span.
    float left = 0, top = 0, right = 0, bottom = 0;
};

/// Only what lies inside an enabled window shows.
struct Window {
    bool enabled = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0; ///< Block px.
    float fade = 0;                       ///< Px inside the edge over which shapes fade out.
};

enum class ViewMode : std::int32_t { Off = 0, Tilt = 1, Extrude = 2 };

/// The camera and the solid of the 3D modes. World space is px from the anchor, y down, z towards the viewer.
struct View3D {
    ViewMode mode = ViewMode::Off;
    float tiltX = 0, tiltY = 0; ///< Radians about x and about y.
    float focal = 0;            ///< Px; none is orthographic.
    float depth = 0;            ///< Px.
    float bevel = 0;            ///< The radius of the solid's edges, in px.
    Color side;
    Vec3 light{0, 0, 1}; ///< Towards the light, of any length.
    float shading = 0;   ///< 0 to 1.
    float gloss = 0;
};

enum class VideoMode : std::int32_t { None = 0, Over = 1, Fill = 2, Knockout = 3 };

/// The host's clip, and what the text does to it.
struct VideoInput {
    VideoMode mode = VideoMode::None;
    std::uint32_t texture = 0;
    float maxU = 1, maxV = 1;  ///< The used fraction of the texture.
    bool premultiplied = true; ///< Holds for the clip and the output alike.

    /// Whether the clip shows around the text.
    bool isBackdrop() const {
        return texture != 0 && (mode == VideoMode::Over || mode == VideoMode::Knockout);
    }
    /// Whether it shows inside the text.
    bool isFill() const { return texture != 0 && mode == VideoMode::Fill; }
};

} // namespace sdfkit
