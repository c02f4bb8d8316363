#pragma once

#include "ffgl/HostLog.h"
#include "kit/GlName.h"
#include "render/Geometry.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace sdfkit {

inline constexpr int kMaxTextLayers = 4;
inline constexpr int kMaxPlateLayers = 2;

/// One shape for each pixel; layer_format.glsl says what the two textures hold.
struct Layer {
    ffglkit::GlTexture a, b;
    ffglkit::GlFramebuffer framebuffer;
};

struct BlurTarget {
    ffglkit::GlTexture texture;
    ffglkit::GlFramebuffer framebuffer;
};

/// What every frame with shapes draws through.
struct FieldTargets {
    static constexpr const char* kFailure = "sdfkit: offscreen framebuffer incomplete";

    ffglkit::GlRenderbuffer depth;
    std::array<Layer, kMaxTextLayers> text;
    std::array<Layer, kMaxPlateLayers> plates;
    std::array<BlurTarget, 2> blur;

    /// Changes the framebuffer bindings.
    static std::optional<FieldTargets> make(Size size);
};

/// The flat block, for the view pass: all of it, what lies behind the letters, and their distance and
/// opacity.
struct ViewTargets {
    static constexpr const char* kFailure = "sdfkit: 3D framebuffer incomplete";

    ffglkit::GlTexture front, back, silhouette;
    ffglkit::GlFramebuffer framebuffer;

    /// Changes the framebuffer bindings.
    static std::optional<ViewTargets> make(Size size);
};

/// Targets that are made on demand and never shrink.
template <class Targets>
class Growing {
public:
    explicit Growing(int longestSide) : limit{longestSide, longestSide} {}

    /// Makes the targets at least this large. A growth that fails keeps the present ones, and is logged and
    /// tried only once.
    bool ensure(Size needed) {
        if (targets && allocated.holds(needed))
            return true;
        const Size grown{std::max(allocated.width, needed.width), std::max(allocated.height, needed.height)};
        if (std::find(refused.begin(), refused.end(), grown) != refused.end())
            return false;

        std::optional<Targets> made = limit.holds(grown) ? Targets::make(grown) : std::nullopt;
        if (!made) {
            refused.push_back(grown);
            FFGLLog::LogToHost(Targets::kFailure);
            return false;
        }
        targets = std::move(made);
        allocated = grown;
        return true;
    }

    /// Only after `ensure` has succeeded.
    const Targets& get() const { return *targets; }

private:
    Size limit;
    Size allocated;
    std::optional<Targets> targets;
    std::vector<Size> refused;
};

} // namespace sdfkit
