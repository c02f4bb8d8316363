#pragma once

namespace text {

/// The beat position: the host's once it has sent a tempo with a bar phase, and until then a steady one from
/// its time.
class BeatClock {
public:
    /// Ignores a tempo that is not above 0, and anything that is not finite. A bar phase outside -0.5 to 1.5
    /// counts for nothing, but its tempo is kept.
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
    /// Some tempo has come with a bar phase that counts.
    bool phaseKnown = false;
};

} // namespace text
