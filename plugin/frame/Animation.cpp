/*
 * Turns the animator parameters into per-frame settings and applies them to glyphs and plates.
 * begin() sorts the active animators into two lists, prepareGlyphs() readies one Animator for each
 * glyph entry, and animateGlyphs() then applies them in list order. The calls must come in that
 * order within a frame, as entries and Animators are matched by index. Plates need no preparing.
 */
#include "plugin/frame/Animation.h"

#include "plugin/frame/Settings.h"

namespace text {

void Animation::begin(const Parameters& params, float scale, const Playback& playback, double beats,
                      bool hasPlates) {
    glyphSettings.clear();
    plateSettings.clear();
    for (int k = 0; k < kAnimators; ++k) {
        if (!params.animatorOn(k))
            continue;
        // A copy of its own, which is changed further down before it goes to the plates.
        AnimatorParams settings = animatorParams(params, k, scale, playback, beats);
        if (settings.mode == AnimMode::Off)
            continue;
        const AnimTarget target = hasPlates
                                      ? params.choiceUpTo(animator(k, Slot::Target), AnimTarget::TextAndPlate)
                                      : AnimTarget::Text;
        if (target != AnimTarget::Plate)
            glyphSettings.push_back(settings);
        // Cleared only after the glyph list has taken its copy: with TextAndPlate the glyphs keep
        // spacing and scramble, while the plates get neither.
        settings.spacing = settings.scramble = 0;
        if (target != AnimTarget::Text)
            plateSettings.push_back(settings);
    }
}

void Animation::prepareGlyphs(const Copies& copies, float pad) {
    const bool hasOutgoing = !copies.outgoing.offsets.empty();
    UnitCounts counts = unitCounts(copies.current.block->layout);
    // Two texts on screen share the larger count of each unit: 12 characters in 2 words and 8
    // characters in 3 words give 12 and 3.
    if (hasOutgoing) {
        const UnitCounts other = unitCounts(copies.outgoing.block->layout);
        counts = {std::max(counts.characters, other.characters), std::max(counts.words, other.words),
                  std::max(counts.lines, other.lines)};
    }
    for (std::size_t i = 0; i < glyphSettings.size(); ++i) {
        // Only an order that ranks by position needs the boxes of both texts; the others are
        // prepared from the current text alone.
        const bool seesBoth = hasOutgoing && ranksByPosition(glyphSettings[i].order);
        // The index is that of the list, not the animator's number: if only the third animator is
        // on, it uses glyphAnimators[0].
        glyphAnimators[i].prepare(seesBoth ? itemsOfBothTexts(copies, pad) : copies.current.block->items(pad),
                                  counts, glyphSettings[i]);
    }
}

/// The first copy of the current text and that of the outgoing one, where they stand in the ticker.
std::span<const AnimItem> Animation::itemsOfBothTexts(const Copies& copies, float pad) {
    // One buffer serves each call, so the span returned is good only until the next one.
    joinedItems.clear();
    for (const BlockCopies* text : {&copies.current, &copies.outgoing}) {
        if (text->offsets.empty())
            continue;
        // Blocks hold boxes in their own coordinates. With dx at 400, a box from 10 to 30 becomes
        // 410 to 430, which lets the two texts be ranked against each other; y stays as it is.
        const auto dx = static_cast<float>(text->offsets.front().dx);
        for (AnimItem item : text->block->items(pad)) {
            for (Box* box : {&item.charBox, &item.wordBox, &item.lineBox})
                *box = {box->x0 + dx, box->y0, box->x1 + dx, box->y1};
            joinedItems.push_back(item);
        }
    }
    return joinedItems;
}

void Animation::animateGlyphs(std::span<const AnimItem> items, std::span<GlyphState> states) const {
    for (std::size_t i = 0; i < glyphSettings.size(); ++i)
        glyphAnimators[i].apply(items, states);
}

void Animation::animatePlates(std::span<const AnimItem> items, std::vector<GlyphState>& states) const {
    // A plate counts as one character, one word and one line alike, so 5 plates give 5 units
    // whichever the animator goes by.
    const int count = static_cast<int>(items.size());
    for (const AnimatorParams& settings : plateSettings)
        applyAnimator(items, {count, count, count}, settings, states);
}

} // namespace text
