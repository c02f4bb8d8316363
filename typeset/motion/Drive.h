#pragma once

#include "typeset/motion/AnimatorParams.h"

namespace text {

/// How strongly an animator acts on one unit.
struct Drive {
    /// Moves, rotates and skews; swings to both sides in the looping modes.
    float swing = 0;
    /// Does everything else; 0 to 1, but for the eases that overshoot.
    float strength = 0;
};

/// An animator's mode at one moment: the drive of a unit, from its rank and its position in the range.
class DriveCurve {
public:
    DriveCurve(const AnimatorParams& params, float maxRank);

    Drive at(float rank, int position) const;

private:
    void startSequence(float progress, bool arrives, float maxRank);
    void startRandom(float progress, std::uint32_t seed);
    float sequenceAway(float rank) const;

    AnimMode mode;
    Ease ease;
    float spread;
    /// Constant: the drive. Wave: the cycles gone by. Random: the share of the next key.
    float phase = 0;
    /// Sequences: the rank whose turn is just beginning, and whether units come or go.
    float front = 0;
    bool arriving = false;
    /// Random: the noise at the keys before and after this moment.
    std::uint32_t streamBefore = 0;
    std::uint32_t streamAfter = 0;
};

} // namespace text
