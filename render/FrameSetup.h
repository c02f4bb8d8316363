#pragma once

#include "render/Frame.h"

#include <algorithm>
#include <optional>

namespace sdfkit {

/// The field of a frame: the offscreen area in which its shapes are drawn, and where the block lies in it.
/// Lengths are field px with y down.
struct FrameSetup {
    Style style; ///< The frame's, at the field's scale.
    Size size;
    Vec2 origin; ///< The block's anchor.
    float rotation = 0;
    float scale = 1; ///< Field px per block px.
    Rect shapes;     ///< Around all quads.
    /// In 2D, where the viewport's top left corner lies.
    Vec2 screenCorner;
    /// In 3D, what the field shows, in block px.
    Rect block;

    PixelBox area() const { return {0, 0, size}; }
    /// The pixels of the distance layers that the frame writes, and so the only ones that it may read.
    PixelBox layerBox() const { return pixelsTouched(shapes, area()); }
    /// Around all that the frame draws: the shapes and their drop shadow.
    Rect picture() const;
    /// In 3D, the largest distance to the letters that the view pass is told.
    float silhouetteClamp() const { return std::max(1.0f, style.reach()); }
};

/// The field that is the viewport.
FrameSetup screenSetup(const Frame& frame);

/// `setup` with margins for what casts a shadow into the viewport from outside, as far as twice the
/// viewport's area and `maxSide` allow.
FrameSetup withShadowMargins(FrameSetup setup, int maxSide);

/// The field of the 3D modes: the upright block, scaled down to about 1.5 viewports of pixels if it has more.
/// None when the block is empty or boundless.
std::optional<FrameSetup> blockSetup(const Frame& frame, int maxSide);

} // namespace sdfkit
