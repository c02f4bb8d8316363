#pragma once

#include "plugin/params/Parameters.h"

namespace text {

/// How the sequence animators play by themselves when a slide or a cue changes. Times are in beats.
struct Replay {
    explicit Replay(const Parameters& params);

    /// From the start of a replay until its last animator has finished.
    double replayOutLength() const { return stagger * last + length; }

    /// The progress of animator `k` so long after the start. The first animator enters first and leaves last.
    float entering(int k, double elapsed) const;
    float leaving(int k, double elapsed) const;

    bool on;
    /// On, and the old text leaves before the new one enters.
    bool outThenIn;
    bool hasSequence = false;
    /// How long each animator takes, and how much later the next one starts.
    double length;
    double stagger;
    /// The last animator in a sequence mode, counted from 0.
    int last = 0;
};

} // namespace text
