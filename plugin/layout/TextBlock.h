#pragma once

#include "plugin/layout/ReachTree.h"
#include "typeset/motion/AnimItem.h"

#include <optional>

namespace text {

/// A laid-out text, with what the frames that draw it would otherwise work out again and again.
class TextBlock {
public:
    /// A run of glyphs that can be passed over as one when it is out of sight.
    struct Stretch {
        std::size_t first = 0;
        std::size_t count = 0;
        /// Around the glyphs' origins.
        Box origins;
        /// The largest `inkRadius` among them.
        float inkRadius = 0;
    };
    static constexpr std::size_t kStretchGlyphs = 64;

    TextBlock(LayoutResult laidOut, int mainFaceId);

    /// A generous bound on how far a glyph's outline, or that of a stand-in for it, lies from its origin.
    float inkRadius(const LaidGlyph& glyph) const;
    /// The glyphs as animators see them, with their boxes grown by `pad`.
    std::span<const AnimItem> items(float pad);

    const LayoutResult layout;
    const int faceId;
    std::vector<Stretch> stretches;
    /// Over `stretches`: their origins and `inkRadius`.
    ReachTree stretchReach;
    /// Over the lines that have glyphs, numbered as in `inkedLines`: their boxes, with no radius.
    ReachTree lineReach;
    std::vector<std::size_t> inkedLines;
    /// From the top of the first line that has glyphs to the bottom of the last, and as wide as all of them.
    std::optional<Box> inkedArea;
    /// Of the lines that have glyphs.
    float widestLine = 0;
    float tallestLine = 0;
    /// One glyph of each kind: the same glyph of the same face, drawn at the same scale in the same line
    /// style and column. Every glyph of a kind is drawn from the same field.
    std::vector<LaidGlyph> kinds;
    /// For each glyph, its kind's index into `kinds`.
    std::vector<std::uint32_t> kindOfGlyph;

private:
    std::vector<AnimItem> cachedItems;
    std::optional<float> cachedPad;
};

} // namespace text
