#pragma once

#include "kit/GlName.h"
#include "render/ShapeInstance.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace sdfkit {

/// One plate as plates.glsl reads it: seven RGBA texels.
struct PlateRow {
    ShapeInstance::Placement placement;
    ShapeInstance::Box box;
    float skew, weight, restX, restY;
    float restScale, clipped, meltRadius, filletCount;
    ShapeInstance::Clip clip;
    std::array<Vec2, 4> filletCentres;
};

/// Plates beyond this many share the ids, and so the rows, of earlier ones.
inline constexpr std::size_t kShapeIds = 2048;

/// Whether two neighbours among the plates that have rows of their own melt into each other.
bool anyMelt(std::span<const ShapeInstance> plates, float meltRadius);

/// The texture that tells the shaders how each plate melts into the next.
class PlateData {
public:
    /// Returns the texture, or 0 when no two plates melt and none is needed. `melting`, when known, says
    /// whether plates melt in the whole list of which `plates` are a part.
    GLuint upload(std::span<const ShapeInstance> plates, float meltRadius, std::optional<bool> melting = {});

private:
    std::vector<PlateRow> rows;
    ffglkit::GlTexture texture;
    int rowCapacity = 0;
};

} // namespace sdfkit
