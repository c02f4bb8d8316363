#pragma once

#include "textinput/MarkedText.h"
#include "typeset/motion/Charset.h"
#include "typeset/motion/Ease.h"

#include <cstdint>

namespace text {

enum class AnimMode { Off, SequenceIn, SequenceOut, Wave, Random, Constant, SequenceInOut };
enum class AnimUnit { Character, Word, Line };
enum class AnimOrder { Forward, Reverse, FromCenter, FromEdges, Random, LeftToRight, TopToBottom };
/// The side that stays visible longest.
enum class WipeSide { Left, Right, Center, Top, Bottom };

/// Whether the mode moves the units one after another, from a start to an end.
constexpr bool isSequence(AnimMode mode) {
    return mode == AnimMode::SequenceIn || mode == AnimMode::SequenceOut || mode == AnimMode::SequenceInOut;
}

/// One animator's settings for one frame.
struct AnimatorParams {
    AnimMode mode = AnimMode::Off;
    AnimUnit unit = AnimUnit::Character;
    AnimOrder order = AnimOrder::Forward;
    Ease ease = Ease::Linear;
    /// A fraction for the sequences and Constant, a phase in cycles for Wave and Random.
    float progress = 0;
    /// In ranks: one unit's transition, or the wave's length. For Random, the keys in a cycle.
    float spread = 3;

    // What happens to a glyph at full effect. Lengths are px, y down.
    float offsetX = 0;
    float offsetY = 0;
    float scale = 1;
    /// Degrees.
    float rotation = 0;
    float opacity = 1;
    float colorAmount = 0;
    Rgb color{1, 1, 1};
    /// A tangent.
    float skew = 0;
    /// For each glyph of distance from the middle of the row.
    float spacing = 0;
    float thickness = 0;
    float blur = 0;

    /// The units affected, as fractions of all, in either order.
    float rangeStart = 0;
    float rangeEnd = 1;
    /// The fraction of each unit's box that is wiped away at full effect.
    float wipe = 0;
    WipeSide wipeSide = WipeSide::Left;
    /// The fraction of the glyphs that are scrambled at full effect.
    float scramble = 0;
    Charset charset = Charset::Letters;
    /// The fraction of a `SequenceInOut` cycle spent fully shown.
    float hold = 0;
    /// The host's beat position; scrambled glyphs change every quarter beat.
    double beats = 0;
    std::uint32_t seed = 1;
};

} // namespace text
