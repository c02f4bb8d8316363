#pragma once

#include "plugin/params/Parameters.h"
#include "typeset/fields/GlyphBitmap.h"
#include "typeset/layout/LayoutParams.h"
#include "typeset/layout/LayoutResult.h"

namespace text {

/// Which field level glyphs need for the frame's effects, and how far the fields in use can carry those.
class FieldLevels {
public:
    /// `effectReach` is what the style asks for and `fontSize` that of the layout, both in px.
    FieldLevels(const Parameters& params, float effectReach, float fontSize)
        : reach(effectReach), size(fontSize) {
        levels[0] = forScale(1);
        for (int block = 0; block < kLineBlocks; ++block)
            levels[block + 1] =
                forScale(std::max(kLeastScale, params[lineParam(block, LineSlot::Size)] / 100));
    }

    int ofStyle(int style) const { return levels[style]; }
    int of(const LaidGlyph& glyph) const {
        return glyph.column < 0 ? levels[glyph.style] : forScale(glyph.scale);
    }

    /// Whether the two pick the same level for every glyph.
    bool picksAlike(const FieldLevels& other) const {
        return reach == other.reach && size == other.size && levels == other.levels;
    }

    /// Notes a glyph drawn at `scale` from a field of `level`.
    void use(int level, float scale) {
        shortest = std::min(shortest, std::max(kLeastScale, scale) * spreadLevel(level).spread * size);
    }

    /// Notes the fields that `other` noted, where the two pick alike.
    void use(const FieldLevels& other) { shortest = std::min(shortest, other.shortest); }

    /// The reach in px of the shortest of those fields; nothing when there was none.
    std::optional<float> limit() const {
        return shortest < kNoLimit ? std::optional(shortest) : std::nullopt;
    }

private:
    static constexpr float kLeastScale = 0.05f;
    static constexpr float kNoLimit = 1e8f;

    int forScale(float scale) const { return spreadLevelFor(reach / std::max(scale * size, 1.0f)); }

    float reach;
    float size;
    std::array<int, kLineStyleCount> levels{};
    float shortest = kNoLimit;
};

} // namespace text
