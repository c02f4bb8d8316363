/*
 * Turns shaped paragraphs into a placed block of running text. `placeLines` first settles the size
 * or the paragraph scales that the fit mode asks for, then `place` breaks, stacks and aligns the
 * lines and has the block framed and anchored. The shrinking search shares `stackLines` with
 * `place`, so both judge the height by the same baselines.
 */
#include "typeset/layout/Lines.h"

#include <algorithm>

namespace text {
namespace {

constexpr float kSmallestShrink = 0.02f;
// Each step halves the range between 0.02 and 1 times the size; after 14 steps about 0.00006 of
// the size is left, or 0.006 px at 100 px.
constexpr int kShrinkSteps = 14;

/// Calls `visit(line, box)` from top to bottom, with the heights and the style of each box filled in.
template <class Visit>
void stackLines(const LayoutParams& params, const LineBreaks& breaks, float size, Visit visit) {
    const ShapedPara* above = nullptr;
    double baseline = 0;
    for (const Line& line : breaks.lines) {
        const ShapedPara& para = *line.para;
        if (above)
            baseline += baselineStep(params, size, *above, para, para.scale);
        above = &para;

        LineBox box;
        box.baseline = static_cast<float>(baseline);
        box.top = box.baseline - para.face->metrics().ascender * (para.scale * size);
        box.bottom = box.baseline - para.face->metrics().descender * (para.scale * size);
        box.style = para.style;
        visit(line, box);
    }
}

/// What each space must grow by to justify the line; 0 when it stays flush left.
float justifyingExtra(const Line& line, float boxWidth) {
    // The negated comparison also turns away a box width of 0, which means no box. For a box of
    // 300 and a line of 270 with three inner spaces, each space grows by 10. No-break spaces count
    // as well.
    if (line.para->align != Align::Justify || line.last || !(boxWidth > line.width))
        return 0;
    const std::span<const ShapedGlyph> visible = withoutTrailingSpaces(line.glyphs);
    const auto spaces =
        std::count_if(visible.begin(), visible.end(), [](const ShapedGlyph& g) { return g.space; });
    return spaces > 0 ? (boxWidth - line.width) / static_cast<float>(spaces) : 0;
}

// `wrapWidth` is separate from the box width because text fitted to the box must not be wrapped
// again by a rounding error, yet still has to be aligned in that box.
LayoutResult place(const LayoutParams& params, std::span<const ShapedPara> paras, float size,
                   float wrapWidth) {
    const LineBreaks breaks = breakLines(paras, size, wrapWidth);
    const float width = params.boxWidth > 0 ? params.boxWidth : breaks.widest;

    LayoutResult block = startBlock(paras, size);
    block.overflow = breaks.overflow;
    stackLines(params, breaks, size, [&](const Line& line, const LineBox& heights) {
        const float extra = justifyingExtra(line, params.boxWidth);
        LineBox& box = block.lines.emplace_back(heights);
        // Read before `layGlyphs` adds this line's glyphs to the block.
        box.first = block.glyphCount;
        box.left = alignedLeft(line.para->align, width, line.width);
        box.right = extra > 0 ? width : box.left + line.width;
        box.penEnd = layGlyphs(block, line, box.left, extra);
    });
    frameAndAnchor(params, block, width);
    return block;
}

/// Whether `place` would overflow, found without laying any glyph.
bool overflows(const LayoutParams& params, std::span<const ShapedPara> paras, float size) {
    const LineBreaks breaks = breakLines(paras, size, params.boxWidth);
    float top = 0;
    float bottom = 0;
    stackLines(params, breaks, size, [&](const Line& line, const LineBox& box) {
        if (&line == &breaks.lines.front())
            top = box.top;
        bottom = box.bottom;
    });
    return breaks.overflow || isTallerThanBox(params, bottom - top);
}

// Bisects between a size that overflows and one taken to fit. The lower end is not tested, so if
// nothing fits the result stays at 2% of `size` and the overflow shows up in `place`. From 100 the
// first try is 51; if that fits, the next is 75.5.
float shrunkSize(const LayoutParams& params, std::span<const ShapedPara> paras, float size) {
    if (!overflows(params, paras, size))
        return size;
    float fitting = kSmallestShrink * size;
    float tooLarge = size;
    for (int step = 0; step < kShrinkSteps; ++step) {
        const float middle = (fitting + tooLarge) * 0.5f;
        (overflows(params, paras, middle) ? tooLarge : fitting) = middle;
    }
    return fitting;
}

// Advances and tracking both grow in proportion to the size, so one division is enough: a widest
// line of 200 at size 50 needs size 75 to fill 300.
float sizeFillingWidth(std::span<const ShapedPara> paras, float size, float boxWidth) {
    const float widest = breakLines(paras, size, kNoWrap).widest;
    return widest > 0 ? size * boxWidth / widest : size;
}

// Relies on `kNoWrap` giving exactly one line per paragraph, so that index `i` means the same in
// both lists. Tracking already contains the scale and must be multiplied along with it, or the
// line would miss the target. Paragraphs of width 0 keep their scale.
void scaleToOneWidth(std::span<ShapedPara> paras, float size, float boxWidth) {
    const LineBreaks natural = breakLines(paras, size, kNoWrap);
    const float target = boxWidth > 0 ? boxWidth : natural.widest;
    for (std::size_t i = 0; i < paras.size(); ++i) {
        if (const float width = natural.lines[i].width; width > 0) {
            paras[i].scale *= target / width;
            paras[i].tracking *= target / width;
        }
    }
}

} // namespace

LayoutResult placeLines(const LayoutParams& params, std::span<ShapedPara> paras, float size) {
    if (params.fit == Fit::ShrinkToBox)
        return place(params, paras, shrunkSize(params, paras, size), params.boxWidth);
    if (params.fit == Fit::BoxWidth && params.boxWidth > 0)
        return place(params, paras, sizeFillingWidth(paras, size, params.boxWidth), kNoWrap);
    if (params.fit == Fit::EachLine) {
        scaleToOneWidth(paras, size, params.boxWidth);
        return place(params, paras, size, kNoWrap);
    }
    return place(params, paras, size, params.boxWidth);
}

} // namespace text
