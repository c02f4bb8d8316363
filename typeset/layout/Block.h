#pragma once

#include "typeset/layout/LayoutResult.h"
#include "typeset/layout/LineBreaks.h"

// What placing lines and placing tables have in common. Until it is anchored, a block has its left edge at
// x = 0 and its first baseline at y = 0.
namespace text {

/// A result without lines, with room for the glyphs of `paras`.
LayoutResult startBlock(std::span<const ShapedPara> paras, float size);

/// From the baseline of a line of `above` down to that of a line of `para` whose largest scale is `scale`.
double baselineStep(const LayoutParams& params, float size, const ShapedPara& above, const ShapedPara& para,
                    float scale);

/// The left edge of something `width` wide, aligned in a room that starts at 0. Justified counts as left.
float alignedLeft(Align align, float room, float width);

/// Lays glyphs on the block's last line from `x` on, widening each space by `extra`. Returns the pen.
float layGlyphs(LayoutResult& block, const Line& line, float x, float extra = 0);

/// Whether a text of this height overflows the box.
bool isTallerThanBox(const LayoutParams& params, float height);

/// Completes a block of at least one line: counts, rectangles, its place in the box, and the anchor at 0, 0.
void frameAndAnchor(const LayoutParams& params, LayoutResult& block, float width);

} // namespace text
