#pragma once

#include "plugin/frame/Animation.h"
#include "plugin/frame/FieldLevels.h"
#include "plugin/frame/GlyphInk.h"
#include "plugin/frame/Sight.h"
#include "plugin/frame/Tints.h"

#include <array>
#include <optional>

namespace text {

/// The glyphs of all copies that can be seen in one frame, tinted and animated.
class GlyphScene {
public:
    /// Where a frame draws only part of its texts: what each of them draws, the current one first.
    using Inks = std::array<const GlyphInk*, 2>;

    /// `reach` is how far the effects extend from a glyph, and glyphs of which nothing reaches into `sight`
    /// are left out. Those that draw still count in `levels`, so that the effects do not change size as the
    /// text moves; `inks` tells which they are, and is needed only when `sight` is enabled.
    void gather(const Copies& copies, const Sight& sight, const Tints& tints, Animation& animation,
                float reach, FieldLevels& levels, const Inks& inks);

    std::vector<LaidGlyph> copyGlyphs;
    /// One for each of `copyGlyphs`.
    std::vector<GlyphState> glyphStates;

    /// How far the em box of the glyph at `index` lies beyond the window, across or down, in block px: 0
    /// where they meet, and where a path or the 3D view decides what is seen. Worked out when asked, since a
    /// frame asks only for the glyphs whose fields it still awaits.
    float outside(std::size_t index) const;

private:
    struct Pass;

    void gatherStill(const BlockCopies& text, const GlyphInk* ink, const Pass& pass);
    void gatherAnimated(const BlockCopies& text, const GlyphInk* ink, const Pass& pass,
                        const Animation& animation);
    void addIfInSight(const TextBlock& block, const LaidGlyph& glyph, const GlyphState& state,
                      CopyOffset offset, const Pass& pass);

    std::vector<CopyOffset> seenCopies;
    /// Where the glyphs are seen, when that is all that decides; the font size of the current text's glyphs
    /// and of the outgoing one's, which start at `firstOutgoing`.
    std::optional<sdfkit::Window> plainWindow;
    std::array<float, 2> fontSizes{};
    std::size_t firstOutgoing = 0;
};

} // namespace text
