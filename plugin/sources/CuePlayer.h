#pragma once

#include "plugin/params/Parameters.h"
#include "plugin/sources/CueInbox.h"
#include "textinput/CueProtocol.h"

namespace text {

struct Playback;

/// Decides which cue is on screen and when the next replaces it, and reports that to the sender.
class CuePlayer {
public:
    /// Takes in new cues and gives the text to show in this frame, the same for as long as the cue stays.
    const SharedText& cueText(const Parameters& params, const std::shared_ptr<OscReceiver>& receiver,
                              Playback& playback, double beats);

    /// Whether an update of the scrolling cue waits for the end of a pass.
    bool waiting() const { return cueWaiting; }
    /// Shows that update from the next frame on.
    void takeOverWaiting();

    CuePhase cuePhase(const Parameters& params, const Playback& playback, double beats) const;
    /// Tells the sender of each change, and once a second that there is none. `now` is the steady clock.
    void sendCueState(const OscReceiver& receiver, CuePhase phase, bool leaving, double now);

private:
    struct State {
        long long cueId, subId, nextId;
        CuePhase phase;

        bool operator==(const State&) const = default;
    };

    void updateShown(const Parameters& params, const Cue& pending);
    void show(const Cue& cue);

    CueInbox inbox;
    bool cueShown = false;
    Cue shownCue;
    bool cueWaiting = false;

    /// Lets the sender tell apart several instances that show its cues.
    std::string instanceTag;
    std::optional<State> sent;
    double sentTime = 0;
};

} // namespace text
