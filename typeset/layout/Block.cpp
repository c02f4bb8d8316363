/*
 * Holds the steps shared by placing lines and placing tables: starting a block, spacing baselines,
 * laying glyphs and finally anchoring. A caller adds a line box before laying glyphs on it, and
 * anchors once all lines are there. Until then positions count from the first baseline, with y
 * growing downwards; the last step moves everything at once.
 */
#include "typeset/layout/Block.h"

namespace text {
namespace {

float shiftInsideBox(VerticalAlign align, float spare) {
    switch (align) {
    case VerticalAlign::Middle: return spare * 0.5f;
    case VerticalAlign::Bottom: return spare;
    default: return 0;
    }
}

// How far the anchor lies from the block's left edge. `Auto` is the middle if the box has a width;
// otherwise it aligns a point of no width in the block, so a width of 300 gives 0, 150 or 300 for
// left, centre or right.
float anchorAcross(const LayoutParams& params, float width) {
    switch (params.anchorX) {
    case AnchorX::Auto: return alignedLeft(params.boxWidth > 0 ? Align::Center : params.align, width, 0);
    case AnchorX::Center: return width * 0.5f;
    case AnchorX::Right: return width;
    default: return 0;
    }
}

// The first baseline falls to the default, as it lies at y = 0 before the move.
float anchorDown(AnchorY anchor, const LineBox& first, const LineBox& last) {
    switch (anchor) {
    case AnchorY::Top: return first.top;
    case AnchorY::Middle: return (first.top + last.bottom) * 0.5f;
    case AnchorY::Bottom: return last.bottom;
    case AnchorY::LastBaseline: return last.baseline;
    default: return 0;
    }
}

void moveBlock(LayoutResult& block, float dx, float dy) {
    for (LaidGlyph& glyph : block.glyphs) {
        glyph.x += dx;
        glyph.y += dy;
    }
    for (LineBox& line : block.lines) {
        line.left += dx;
        line.right += dx;
        line.penEnd += dx;
        line.top += dy;
        line.bottom += dy;
        line.baseline += dy;
    }
}

} // namespace

LayoutResult startBlock(std::span<const ShapedPara> paras, float size) {
    std::size_t glyphCount = 0;
    for (const ShapedPara& para : paras)
        glyphCount += para.glyphs.size();
    LayoutResult block;
    block.fontSize = size;
    block.glyphs.reserve(glyphCount);
    block.lines.reserve(paras.size());
    return block;
}

// The extra space comes only where the style changes, not between lines of one style. Size 100,
// scale 1 and spacing 120 give 120; a `spaceBefore` of 0.5 makes that 170.
double baselineStep(const LayoutParams& params, float size, const ShapedPara& above, const ShapedPara& para,
                    float scale) {
    const double leading = scale * size * params.lineSpacing / 100;
    return para.style == above.style ? leading : leading + para.spaceBefore * size;
}

// Something wider than the room gets a negative edge: 260 centred in 200 starts at -30 and sticks
// out equally on both sides.
float alignedLeft(Align align, float room, float width) {
    switch (align) {
    case Align::Center: return (room - width) * 0.5f;
    case Align::Right: return room - width;
    default: return 0;
    }
}

// The block's last line must already have its baseline and `first` set.
float layGlyphs(LayoutResult& block, const Line& line, float x, float extra) {
    const ShapedPara& para = *line.para;
    const float size = para.scale * block.fontSize;
    LineBox& box = block.lines.back();
    double pen = x;
    // Starting as if after a space makes the first visible glyph open a word, so `word` below
    // cannot fall under 0.
    bool afterSpace = true;
    for (const ShapedGlyph& glyph : line.glyphs) {
        // A space only moves the pen: it gets no laid glyph and no index.
        if (glyph.space) {
            pen += extra;
        } else {
            block.wordCount += afterSpace ? 1 : 0;
            block.glyphs.push_back({.glyph = glyph.glyph,
                                    .x = static_cast<float>(pen + glyph.xOffset * size),
                                    .y = box.baseline - glyph.yOffset * size,
                                    .index = block.glyphCount++,
                                    .word = block.wordCount - 1,
                                    .line = static_cast<int>(block.lines.size()) - 1,
                                    .color = glyph.color,
                                    .style = para.style,
                                    .column = para.column,
                                    .scale = para.scale,
                                    .advance = glyph.advance * size,
                                    .face = !glyph.face && para.ownFace ? para.face : glyph.face});
        }
        pen += para.stepOf(glyph, block.fontSize);
        afterSpace = glyph.space;
    }
    // Counted from the line's first glyph, not from this call's, so that several calls on one line
    // add up.
    box.count = block.glyphCount - box.first;
    return static_cast<float>(pen);
}

bool isTallerThanBox(const LayoutParams& params, float height) {
    return params.boxHeight > 0 && height > params.boxHeight + kBoxTolerance;
}

// `first` and `last` refer into the block, so after the move they hold the final positions that
// the text rectangle needs; `height` is the same before and after.
void frameAndAnchor(const LayoutParams& params, LayoutResult& block, float width) {
    const LineBox& first = block.lines.front();
    const LineBox& last = block.lines.back();
    const float height = last.bottom - first.top;
    block.lineCount = static_cast<int>(block.lines.size());
    block.overflow |= isTallerThanBox(params, height);

    // A box with both width and height is anchored by its middle, and the text moves inside it.
    const bool boxed = params.boxWidth > 0 && params.boxHeight > 0;
    const float dx = -anchorAcross(params, width);
    // Puts the text's top at the box's top, half a box above the anchor, then adds the shift. With
    // a box of 400, text 100 high and a top at -80, the middle gives 150 + 80 - 200 = 30, so the
    // text runs from -50 to 50. `anchorY` plays no part here.
    const float dy = boxed ? shiftInsideBox(params.verticalAlign, params.boxHeight - height) - first.top -
                                 params.boxHeight * 0.5f
                           : -anchorDown(params.anchorY, first, last);
    moveBlock(block, dx, dy);

    block.frameLeft = block.textLeft = dx;
    block.frameRight = block.textRight = dx + width;
    block.textTop = first.top;
    block.textBottom = last.bottom;
    block.frameTop = boxed ? -params.boxHeight * 0.5f : block.textTop;
    block.frameBottom = boxed ? params.boxHeight * 0.5f : block.textBottom;
}

} // namespace text
