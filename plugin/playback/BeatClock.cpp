#include "plugin/playback/BeatClock.h"

#include <algorithm>
#include <cmath>

namespace text {

void BeatClock::setBeatInfo(float bpm, float barPhase) {
    if (!(bpm > 0) || !std::isfinite(bpm) || !std::isfinite(barPhase))
        return;
    hostTempo = bpm;
    // Even limited to the bar, a senseless phase would count as a bar line on the way back.
    if (!(barPhase > -0.5f && barPhase < 1.5f))
        return;
    const float phase = std::clamp(barPhase, 0.0f, 1.0f);
    if (lastBarPhase > phase + 0.5f)
        bars += 1;
    lastBarPhase = phase;
    phaseKnown = true;
}

double BeatClock::currentBeats(double hostSeconds) const {
    constexpr double kBeatsPerBar = 4;
    return phaseKnown ? (lastBarPhase + bars) * kBeatsPerBar : hostSeconds * (kSteadyTempo / 60);
}

} // namespace text
