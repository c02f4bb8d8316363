#pragma once

#include "render/ShapeInstance.h"

#include <optional>
#include <span>

namespace sdfkit {

/// The ways in which the shapes of a list differ, each of which takes more layers.
struct Variety {
    bool opacity = false; ///< Some opacity differs from the first's, or some shape is clipped.
    bool tint = false;    ///< Some tint or blur differs from the first's.

    bool operator==(const Variety&) const = default;
};

/// Finds the `Variety` of a list whose shapes come one at a time, in the list's order.
class VarietyScan {
public:
    void add(const ShapeInstance& shape);
    const Variety& variety() const { return found; }

private:
    bool started = false;
    ShapeInstance first;
    Variety found;
};

Variety varietyOf(std::span<const ShapeInstance> shapes);

/// What the whole of a frame's shapes hold, for a caller that hands `Renderer::render` only the shapes that
/// can be seen. The renderer then sizes its field, its margins and its 3D block and counts its layers as
/// for the whole lists, so that the pixels come out as they would with all shapes.
struct WholeScene {
    /// Shapes that are not drawn, whose quads together with those of the lists reach as far as the whole
    /// lists' in every direction.
    std::span<const ShapeInstance> glyphReach;
    std::span<const ShapeInstance> boxReach;
    /// Of each list that is not whole.
    std::optional<Variety> glyphs;
    std::optional<Variety> boxes;
    /// Whether some two neighbours in the whole box list melt into each other, when that list is not whole.
    std::optional<bool> boxesMelt;
};

} // namespace sdfkit
