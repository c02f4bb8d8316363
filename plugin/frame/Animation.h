#pragma once

#include "plugin/playback/Playback.h"
#include "typeset/motion/Animator.h"

namespace text {

/// Whether anything is left to draw of a glyph or a plate.
inline bool isVisible(const GlyphState& state) {
    constexpr float kLeast = 0.001f;
    return state.opacity > kLeast && state.scale > kLeast && state.clip.x0 < state.clip.x1 &&
           state.clip.y0 < state.clip.y1;
}

/// The four animators in one frame, shared out between the glyphs and the plates.
class Animation {
public:
    /// Reads the frame's settings. Without plates, an animator that is meant for them moves the glyphs.
    void begin(const Parameters& params, float scale, const Playback& playback, double beats, bool hasPlates);

    bool movesGlyphs() const { return !glyphSettings.empty(); }
    bool movesPlates() const { return !plateSettings.empty(); }

    /// Ranks the units of the text on screen, whose item boxes are grown by `pad`.
    void prepareGlyphs(const Copies& copies, float pad);
    /// May then be given any of its glyphs.
    void animateGlyphs(std::span<const AnimItem> items, std::span<GlyphState> states) const;
    void animatePlates(std::span<const AnimItem> items, std::vector<GlyphState>& states) const;

private:
    std::span<const AnimItem> itemsOfBothTexts(const Copies& copies, float pad);

    std::vector<AnimatorParams> glyphSettings;
    std::vector<AnimatorParams> plateSettings;
    std::array<Animator, kAnimators> glyphAnimators;
    std::vector<AnimItem> joinedItems;
};

} // namespace text
