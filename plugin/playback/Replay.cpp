/*
 * Turns elapsed beats into a progress from 0 to 1 for an animator, by lengths read once in the
 * constructor.
 */
#include "plugin/playback/Replay.h"

#include "typeset/motion/AnimatorParams.h"

namespace text {

// The floor of 0.05 keeps entering() from dividing by 0. The length must stay declared before the
// stagger, which is computed from it.
Replay::Replay(const Parameters& params)
    : on(params[Param::ReplayOnSlideChange] > 0),
      outThenIn(on && params.is(Param::Replay, ReplayMode::OutThenIn)),
      length(std::max(0.05f, params[Param::ReplayOnSlideChange])),
      stagger(base::clampSafe(params[Param::ReplayStagger], 0.0f, 100.0f) * length / 100) {
    for (int k = 0; k < kAnimators; ++k) {
        if (isSequence(params.choice<AnimMode>(animator(k, Slot::Mode)))) {
            hasSequence = true;
            last = k;
        }
    }
}

float Replay::entering(int k, double elapsed) const {
    return static_cast<float>(base::clampSafe((elapsed - stagger * k) / length, 0.0, 1.0));
}

float Replay::leaving(int k, double elapsed) const {
    // With `last` at 2, animator 2 leaves on the schedule by which animator 0 enters.
    return 1 - entering(last - k, elapsed);
}

} // namespace text
