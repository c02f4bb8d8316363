#pragma once

#include "plugin/params/Parameters.h"
#include "render/Style.h"
#include "typeset/layout/LayoutParams.h"
#include "typeset/motion/GlyphState.h"

namespace text {

/// A glyph's place along the text, from 0 to 1.
inline float alongText(const LaidGlyph& glyph, int glyphCount) {
    return static_cast<float>(glyph.index) / static_cast<float>(std::max(glyphCount - 1, 1));
}

/// The colours that glyphs have before any animator: by line, column, colour tag and fill mode.
class Tints {
public:
    Tints(const Parameters& params, const sdfkit::Style& style, int textGlyphCount);

    /// Tints the fresh state of a glyph; `tagColors` are those of its own layout.
    void apply(const LaidGlyph& glyph, std::span<const Rgb> tagColors, GlyphState& state) const;

    /// Whether no glyph of a layout with these tag colours gets any tint at all, which needs no look at them.
    bool leavesUntinted(std::span<const Rgb> tagColors) const;

    /// Whether the two tint every glyph alike.
    bool operator==(const Tints& other) const;

private:
    void applyFillMode(const LaidGlyph& glyph, GlyphState& state) const;

    /// The alpha of each is how much of it is laid on.
    std::array<ffglkit::Rgba, kLineStyleCount> lineColors{};
    std::array<ffglkit::Rgba, kMaxColumns> columnColors{};
    FillMode fillMode;
    Rgb fill;
    Rgb fill2;
    int glyphCount;
};

} // namespace text
