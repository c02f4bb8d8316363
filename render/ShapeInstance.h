#pragma once

#include "render/Geometry.h"

namespace sdfkit {

/// One glyph quad or plate box, exactly as the GPU reads it: each member is one attribute of field.vert.
///
/// Shape units are em for glyphs and px for boxes, with y up. Block px count from the anchor with y down,
/// before the block's rotation. Layout space is the same frame before any shape is animated.
struct ShapeInstance {
    /// In shape units around the shape's origin; it must cover every pixel that the effects reach.
    struct Quad {
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    /// A glyph's texel rectangle in the atlas.
    struct Uv {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };
    /// The origin in block px; the rotation is in radians, clockwise on screen.
    struct Placement {
        float x = 0, y = 0, scale = 1, rotation = 0;
    };
    struct Misc {
        float alpha = 1;
        float index = 0;         ///< Carried along; no pass reads it.
        float pxPerAtlasPx = 1;  ///< Block px per texel of a glyph's field, its scale included.
        float spreadAtlasPx = 1; ///< Half the field's distance range, in texels.
    };
    /// A straight colour, and how much of the fill it replaces.
    struct Tint {
        float r = 1, g = 1, b = 1, amount = 0;

        bool operator==(const Tint&) const = default;
    };
    /// The origin and scale in layout space, and the atlas page of a glyph's field.
    struct Rest {
        float x = 0, y = 0, scale = 1, page = 0;
    };
    /// What is visible, in layout space. A side at or beyond ±1e8 is open.
    struct Clip {
        float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
    };
    /// In px; `slant` is the shift to the right per unit of height.
    struct Box {
        float halfWidth = 0, halfHeight = 0, radius = 0, slant = 0;
    };
    struct Extra {
        float skew = 0;   ///< Positive leans the top to the right.
        float weight = 0; ///< Px by which the shape grows.
        float blur = 0;   ///< The width of its edge in px, up to 64.
        float unused = 0;
    };

    Quad iQuad;
    Uv iUV;
    Placement iPosScaleRot;
    Misc iMisc;
    Tint iTint;
    Rest iRest;
    Clip iClip;
    Box iBox;
    Extra iExtra;

    /// The block position of `p`, which is in px from the origin with y up, before skew, scale and rotation.
    /// `turn` is the `direction` of the rotation, which callers take once for many points.
    Vec2 placed(Vec2 p, Vec2 turn) const {
        return Vec2{iPosScaleRot.x, iPosScaleRot.y} +
               turned(Vec2{p.x + iExtra.skew * p.y, -p.y} * iPosScaleRot.scale, turn);
    }
    /// Whether any side of the clip is set.
    bool clipped() const;
    /// Whether a box's clip leaves nothing of it. Corner radius, skew and rotation are not considered.
    bool boxCutAway() const;
};

static_assert(sizeof(ShapeInstance) == 9 * 4 * sizeof(float));

} // namespace sdfkit
