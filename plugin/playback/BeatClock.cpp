#include "plugin/playback/BeatClock.h"

#include <algorithm>
#include <cmath>

namespace text {

void BeatClock::setBeatInfo(float bpm, float barPhase) {
    if (!(bpm > 0) || !std::isfinite(bpm) || !std::isfinite(barPhase))
        return;
    const float phase = std::clamp(barPhase, 0.0f, 1.0f);
    if (lastBarPhase > phase + 0.5f)
        bars += 1;
    lastBarPhase = phase;
    hostTempo = bpm;
}

double BeatClock::currentBeats(double hostSeconds) const {
    constexpr double kBeatsPerBar = 4;
    return hostTempo > 0 ? (lastBarPhase + bars) * kBeatsPerBar : hostSeconds * (kSteadyTempo / 60);
}

} // namespace text
