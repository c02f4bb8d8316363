#pragma once

#include "plugin/playback/Replay.h"
#include "plugin/playback/Scroller.h"

#include <string_view>

namespace text {

enum class Ending {
    No,
    /// A ticker or roll finishes its pass first.
    AfterPass,
    PlayingOut,
    /// Nothing is drawn until the next text.
    Done,
};

/// The life of the text on screen: it enters, stays or scrolls, and leaves or ends.
struct Playback {
    /// The text starts over, neither ending nor scrolled.
    void startPlayback();
    void onClipStart(double beats);
    /// Adds a frame of `dt` seconds; `scale` is that of the output.
    void advance(const Parameters& params, double dt, float scale);
    /// Should the beat count have fallen back, what began at a later beat begins now instead of never.
    void followBeats(double beats);

    /// Whether the text has not begun to play out.
    bool isUp() const { return ending == Ending::No || ending == Ending::AfterPass; }
    /// Takes the text out to make way for another. Call in every frame until it gives true: it has left.
    bool leave(const Replay& replay, double beats);
    /// Ends the text now, or has the animators play it out.
    void beginEnding(const Parameters& params, double beats);
    /// Ends `text` when "Auto Out" says so, and notes when it has played out.
    void updateEnding(const Parameters& params, std::string_view text, double beats);

    /// The progress that the replay gives sequence animator `k`.
    float replayProgress(const Replay& replay, int k, double beats) const;

    /// Seconds since the text started.
    double playTime = 0;
    double slideStartBeats = 0;
    bool leaving = false;
    double leaveStartBeats = 0;
    Ending ending = Ending::No;
    double endingStartBeats = 0;
    Scroller scroller;
};

} // namespace text
