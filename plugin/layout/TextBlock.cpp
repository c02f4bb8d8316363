/*
 * Prepares a laid-out text once, so that frames can search it without walking all its glyphs. The
 * constructor passes over the glyphs a single time, cutting them into stretches and sorting them
 * into kinds, and then builds one tree over the stretches and one over the lines that have glyphs.
 * Only the animators' items are made later, on request, and kept for the last pad asked for.
 */
#include "plugin/layout/TextBlock.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

namespace text {
namespace {

/// What makes glyphs of one kind.
struct Kind {
    const FontFace* face;
    std::uint32_t glyph;
    int style;
    int column;
    float scale;

    explicit Kind(const LaidGlyph& laid)
        : face(laid.face), glyph(laid.glyph), style(laid.style), column(laid.column), scale(laid.scale) {}
    bool operator==(const Kind&) const = default;
};

struct KindHash {
    std::size_t operator()(const Kind& kind) const {
        // Column -1 becomes 0, so style 1 with column 0 gives 0x11000000. Kinds whose bits mix to
        // the same value only slow the lookup, since `operator==` decides.
        const std::uint32_t pairing =
            static_cast<std::uint32_t>(kind.style) << 28 | static_cast<std::uint32_t>(kind.column + 1) << 24;
        const std::uint64_t packed = static_cast<std::uint64_t>(kind.glyph) << 32 |
                                     (std::bit_cast<std::uint32_t>(kind.scale) ^ pairing);
        return std::hash<std::uint64_t>()(packed) ^ std::hash<const FontFace*>()(kind.face);
    }
};

} // namespace

TextBlock::TextBlock(LayoutResult laidOut, int mainFaceId) : layout(std::move(laidOut)), faceId(mainFaceId) {
    std::unordered_map<Kind, std::uint32_t, KindHash> kindIndex;
    kindOfGlyph.reserve(layout.glyphs.size());
    for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
        const LaidGlyph& glyph = layout.glyphs[i];
        // 130 glyphs make stretches of 64, 64 and 2. The box starts as the first glyph's origin,
        // so that a default box does not stretch it towards (0, 0).
        if (i % kStretchGlyphs == 0)
            stretches.push_back({.first = i, .origins = {glyph.x, glyph.y, glyph.x, glyph.y}});
        Stretch& stretch = stretches.back();
        Box& box = stretch.origins;
        box = {std::min(box.x0, glyph.x), std::min(box.y0, glyph.y), std::max(box.x1, glyph.x),
               std::max(box.y1, glyph.y)};
        stretch.inkRadius = std::max(stretch.inkRadius, inkRadius(glyph));
        ++stretch.count;

        // The size of `kinds` is the index that a new kind is about to get; a known kind keeps its
        // old one.
        const auto [kind, isNew] =
            kindIndex.try_emplace(Kind(glyph), static_cast<std::uint32_t>(kinds.size()));
        if (isNew)
            kinds.push_back(glyph);
        kindOfGlyph.push_back(kind->second);
    }

    std::vector<ReachTree::Reach> reaches;
    reaches.reserve(stretches.size());
    for (const Stretch& stretch : stretches)
        reaches.push_back({stretch.origins, stretch.inkRadius});
    stretchReach = ReachTree(std::move(reaches));

    // After the move the contents are unspecified, so the list must be cleared before it is used
    // again.
    reaches.clear();
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const LineBox& line = layout.lines[i];
        if (line.count == 0)
            continue;
        inkedLines.push_back(i);
        widestLine = std::max(widestLine, line.right - line.left);
        tallestLine = std::max(tallestLine, line.bottom - line.top);
        reaches.push_back({{line.left, line.top, line.right, line.bottom}, 0});
        // Takes the bottom of the latest line as it is, which relies on the lines running from top
        // to bottom.
        inkedArea = inkedArea ? Box{std::min(inkedArea->x0, line.left), inkedArea->y0,
                                    std::max(inkedArea->x1, line.right), line.bottom}
                              : Box{line.left, line.top, line.right, line.bottom};
    }
    lineReach = ReachTree(std::move(reaches));
}

float TextBlock::inkRadius(const LaidGlyph& glyph) const {
    // Swashes and stacked marks reach well past the advance and the ascender.
    constexpr float kOverhangEm = 3;
    // An advance of 60 at font size 100 and scale 1 gives 60 + 300 = 360.
    return std::abs(glyph.advance) + kOverhangEm * layout.fontSize * glyph.scale;
}

std::span<const AnimItem> TextBlock::items(float pad) {
    // An empty `cachedPad` equals no number, so the first call makes the items. A call with
    // another pad replaces them, and spans handed out before must not be used after it.
    if (cachedPad != pad) {
        cachedItems = glyphItems(layout.glyphs, layout.lines, pad);
        cachedPad = pad;
    }
    return cachedItems;
}

} // namespace text
