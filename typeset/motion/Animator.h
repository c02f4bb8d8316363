#pragma once

#include "typeset/motion/AnimatorParams.h"
#include "typeset/motion/GlyphState.h"
#include "typeset/motion/UnitRanks.h"

namespace text {

/// One animator in one frame. Keep one for each animator from frame to frame, and it allocates nothing.
///
/// A glyph's result depends on the settings, the unit counts, its own item and its state so far. It depends
/// on other glyphs in one way only: the orders that `ranksByPosition` look at the first item of every unit.
/// So after `prepare` has seen the whole text, `apply` may be given any of its glyphs, in any order and in
/// any number of calls. Spacing needs no neighbours, since the item carries its centre offset. Of the boxes
/// of the items given to `apply` only the wipe makes use: the clip comes out in their coordinates.
class Animator {
public:
    /// Takes the frame's settings and ranks the units. Only the orders that rank by position read `items`,
    /// at a linear cost. Moving all items alike changes no rank, except that a unit without an item (an empty
    /// line) counts as standing at x = 0. The random order costs the same when its seed or the number of
    /// units in range has changed since the last call. Otherwise the length of the text hardly matters.
    void prepare(std::span<const AnimItem> items, const UnitCounts& counts, const AnimatorParams& settings);

    /// Adds the effect to the state of each item. Both spans have the same length.
    void apply(std::span<const AnimItem> items, std::span<GlyphState> states) const;

private:
    AnimatorParams params;
    UnitRanks ranks;
};

/// Prepares and applies an animator. Unless it is off or there are no items, `states` is resized to them.
void applyAnimator(std::span<const AnimItem> items, const UnitCounts& counts, const AnimatorParams& params,
                   std::vector<GlyphState>& states);

/// The same over a whole layout.
void applyAnimator(const LayoutResult& layout, const AnimatorParams& params, std::vector<GlyphState>& states);

/// The largest factor by which the animator can scale a glyph.
float maxAnimatedScale(const AnimatorParams& params);

} // namespace text
