#pragma once

#include "render/FrameInputs.h"
#include "typeset/motion/AnimItem.h"
#include "typeset/motion/Path.h"

#include <optional>

namespace text {

/// Where a glyph or a plate must reach to be seen in a frame. Lengths are block px, y down.
struct Sight {
    /// Bends the text before it is seen: where on the path a glyph can land.
    struct Bend {
        PathParams path;
        float firstBaseline = 0;
        /// Of a text of one line: where it starts and the length that the circle spreads once around.
        struct Line {
            float left = 0;
            float span = 0;
        };
        std::optional<Line> onlyLine;
    };
    /// Looks at the block through the 3D view, as its pass does.
    struct Camera {
        Camera(const sdfkit::View3D& view, float rotation, sdfkit::Vec2 anchor, float width, float height,
               float depth, float margin);

        /// The `direction` of each turn, from block px to world px.
        sdfkit::Vec2 tiltX, tiltY, turn;
        float focal = 0;
        sdfkit::Vec2 anchor;
        float width = 0, height = 0;
        /// Of the extrusion.
        float depth = 0;
        /// How far beyond a shape what it leaves in the block's field can still be sampled.
        float margin = 0;
    };

    /// Without a camera, what lies in it can be seen; off, everything can.
    sdfkit::Window window;
    std::optional<Bend> bend;
    std::optional<Camera> camera;

    /// Whether anything is out of sight.
    bool enabled() const { return window.enabled; }
    static Sight through(const sdfkit::Window& window) { return {window, {}, {}}; }
};

/// Whether something that lies within `radius` of `box`, moved by (`dx`, `dy`), can show through the window.
inline bool inSight(const sdfkit::Window& window, const Box& box, double dx, double dy, float radius) {
    return !window.enabled || (box.x1 + dx + radius >= window.x0 && box.x0 + dx - radius <= window.x1 &&
                               box.y1 + dy + radius >= window.y0 && box.y0 + dy - radius <= window.y1);
}

/// Where on its path something can land that lies within `radius` of `box`, which is in layout px: all that
/// it reaches is inside, in block px.
Box bentBounds(const Sight::Bend& bend, const Box& box, float radius);

/// Whether something that lies within `radius` of `box`, moved by (`dx`, `dy`), can be seen. The box is in
/// layout px, before any path.
bool inSight(const Sight& sight, const Box& box, double dx, double dy, float radius);

} // namespace text
