/*
 * Gives a glyph its colour before animation by laying the line, column and tag colours over its
 * state in that order, with the fill mode as a fallback for glyphs they leave without weight. The
 * constructor copies all that this needs, so `apply` reads no parameters. A kept copy can be
 * compared with a newer one to tell whether glyphs must be tinted again, as `WholeGlyphs::update`
 * does.
 */
#include "plugin/frame/Tints.h"

#include <algorithm>

namespace text {
namespace {

void layer(GlyphState& state, const ffglkit::Rgba& color) {
    if (color.a > 0)
        layerTint(state, {color.r, color.g, color.b}, color.a);
}

Rgb mixed(const Rgb& from, const Rgb& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t};
}

} // namespace

Tints::Tints(const Parameters& params, const sdfkit::Style& style, int textGlyphCount)
    : fillMode(params.choice<FillMode>(Param::FillMode)), fill{style.fill.r, style.fill.g, style.fill.b},
      fill2{style.fill2.r, style.fill2.g, style.fill2.b}, glyphCount(textGlyphCount) {
    // Block 0 fills slot 1, so slot 0 keeps its default colour for glyphs of style 0.
    for (int block = 0; block < kLineBlocks; ++block)
        lineColors[block + 1] = params.color(lineParam(block, LineSlot::Color));
    for (int block = 0; block < kColumnBlocks; ++block)
        columnColors[block] = params.color(columnParam(block, ColumnSlot::Color));
}

void Tints::apply(const LaidGlyph& glyph, std::span<const Rgb> tagColors, GlyphState& state) const {
    layer(state, lineColors[glyph.style]);
    if (glyph.column >= 0)
        layer(state, columnColors[glyph.column]);
    // An index below 0 or past the layout's own list lays nothing on.
    if (glyph.color >= 0 && glyph.color < std::ssize(tagColors))
        layerTint(state, tagColors[glyph.color], 1);
    if (state.tintWeight <= 0)
        applyFillMode(glyph, state);
}

bool Tints::leavesUntinted(std::span<const Rgb> tagColors) const {
    const auto laidOn = [](const ffglkit::Rgba& color) { return color.a > 0; };
    const bool byFill = fillMode == FillMode::CharacterGradient ||
                        fillMode == FillMode::AlternateCharacters || fillMode == FillMode::AlternateWords ||
                        fillMode == FillMode::AlternateLines;
    // Errs towards false: one tag colour is enough, even if no glyph uses it.
    return tagColors.empty() && !byFill && std::none_of(lineColors.begin(), lineColors.end(), laidOn) &&
           std::none_of(columnColors.begin(), columnColors.end(), laidOn);
}

bool Tints::operator==(const Tints& other) const {
    const auto same = [](const ffglkit::Rgba& a, const ffglkit::Rgba& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    // Values that the current mode ignores count too, so two that tint alike may still compare
    // unequal, which costs only a repeated tinting.
    return std::equal(lineColors.begin(), lineColors.end(), other.lineColors.begin(), same) &&
           std::equal(columnColors.begin(), columnColors.end(), other.columnColors.begin(), same) &&
           fillMode == other.fillMode && fill == other.fill && fill2 == other.fill2 &&
           glyphCount == other.glyphCount;
}

void Tints::applyFillMode(const LaidGlyph& glyph, GlyphState& state) const {
    // Even numbers stay untinted rather than getting `fill`.
    const auto alternate = [&](int number) {
        if (number % 2 != 0)
            layerTint(state, fill2, 1);
    };
    switch (fillMode) {
    case FillMode::CharacterGradient:
        // Of 5 glyphs, index 2 lies at 2 / 4 = 0.5, halfway between the fills; a lone glyph lies
        // at 0 and gets `fill`.
        return layerTint(state, mixed(fill, fill2, alongText(glyph, glyphCount)), 1);
    case FillMode::AlternateCharacters: return alternate(glyph.index);
    case FillMode::AlternateWords: return alternate(glyph.word);
    case FillMode::AlternateLines: return alternate(glyph.line);
    default: return;
    }
}

} // namespace text
