#pragma once

#include "render/Geometry.h"
#include "render/ShapeInstance.h"

#include <array>

namespace sdfkit {

/// How a plate melts into the next; all in block px.
struct Melt {
    float radius = 0; ///< Of the fillets; 0 when the plates stay apart.
    int count = 0;
    std::array<Vec2, 4> centres{};
};

/// The signed distance from the block position `p` to a plate, clip included, as the field pass finds it.
float boxDistanceAt(const ShapeInstance& plate, Vec2 p);

/// The fillets between two plates. They ease in as the plates overlap, and reach `radius` at an overlap of
/// half of it.
Melt meltPair(const ShapeInstance& a, const ShapeInstance& b, float radius);

} // namespace sdfkit
