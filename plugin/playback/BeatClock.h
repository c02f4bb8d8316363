#pragma once

namespace text {

/// The beat position: the host's once it has sent a tempo, and until then a steady one from its time.
class BeatClock {
public:
    /// Ignores a tempo that is not above 0, and anything that is not finite.
    void setBeatInfo(float bpm, float barPhase);

    double currentBeats(double hostSeconds) const;
    /// In beats per minute.
    float tempo() const { return hostTempo > 0 ? hostTempo : kSteadyTempo; }

private:
    static constexpr float kSteadyTempo = 120;

    /// 0 until the host sends one.
    float hostTempo = 0;
    float lastBarPhase = 0;
    double bars = 0;
};

} // namespace text
