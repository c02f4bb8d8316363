/*
 * Takes one text from its entrance through its stay to its end, timing Auto Out in seconds and the
 * replays in beats. Each phase stores the beat it began at, and replayProgress turns the beats
 * since then into the progress of an animator. Leaving for another text and ending are separate
 * states; where both hold, leaving sets the progress.
 */
#include "plugin/playback/Playback.h"

#include "base/Ascii.h"

namespace text {

void Playback::startPlayback() {
    ending = Ending::No;
    playTime = 0;
    scroller.restart();
}

void Playback::onClipStart(double beats) {
    // A new scroller also sets its clip time back to 0, which restart() alone would leave running.
    scroller = {};
    slideStartBeats = beats;
    startPlayback();
}

void Playback::advance(const Parameters& params, double dt, float scale) {
    playTime += dt;
    scroller.advance(params, dt, scale);
}

void Playback::followBeats(double beats) {
    // If a start is 40 and the count falls to 3, the start becomes 3 and the elapsed beats 0, not
    // -37.
    for (double* start : {&slideStartBeats, &leaveStartBeats, &endingStartBeats})
        *start = std::min(*start, beats);
}

bool Playback::leave(const Replay& replay, double beats) {
    if (leaving)
        return beats - leaveStartBeats >= replay.replayOutLength();
    leaving = true;
    leaveStartBeats = beats;
    return false;
}

void Playback::beginEnding(const Parameters& params, double beats) {
    const Replay replay(params);
    // With no sequence animator there is nothing to play out, so the text is Done at once.
    ending =
        replay.outThenIn && replay.hasSequence && params.textsTakeTurns() ? Ending::PlayingOut : Ending::Done;
    endingStartBeats = beats;
}

void Playback::updateEnding(const Parameters& params, std::string_view text, double beats) {
    // A standing text or an endless loop has no next text that would lift an ending left from another
    // display.
    const bool canEnd = params.textsTakeTurns() || (params.scrolls() && !params.on(Param::RollLoop));
    if (ending != Ending::No && !canEnd)
        startPlayback();
    if (ending == Ending::PlayingOut && beats - endingStartBeats >= Replay(params).replayOutLength())
        ending = Ending::Done;

    const float autoOut = params[Param::AutoOut];
    const bool due = autoOut > 0 && playTime >= autoOut && params.textsTakeTurns();
    if (ending != Ending::No || !due || base::isBlank(text))
        return;
    if (params.scrolls())
        ending = Ending::AfterPass;
    else
        beginEnding(params, beats);
}

float Playback::replayProgress(const Replay& replay, int k, double beats) const {
    if (leaving)
        return replay.leaving(k, beats - leaveStartBeats);
    if (ending == Ending::PlayingOut)
        return replay.leaving(k, beats - endingStartBeats);
    return replay.entering(k, beats - slideStartBeats);
}

} // namespace text
