#include "plugin/TextFeed.h"

#include "textinput/Placeholders.h"

namespace text {

const SharedText& TextFeed::frameText(Parameters& params, Playback& playback, const Moment& now) {
    const SharedText& text = currentText(params, playback, now);
    const bool showsCues = params.source() == Source::Cue;
    if (slides.noteChanges(params)) {
        playback.slideStartBeats = now.beats;
        if (!showsCues)
            playback.startPlayback();
    }
    playback.updateEnding(params, *text, now.beats);
    if (showsCues && osc.receiver())
        cues.sendCueState(*osc.receiver(), cues.cuePhase(params, playback, now.beats), playback.leaving,
                          now.seconds);
    return playback.ending == Ending::Done ? noText : text;
}

const SharedText& TextFeed::currentText(Parameters& params, Playback& playback, const Moment& now) {
    const SharedText& raw = sourceText(params);
    noteTable(params);
    if (params.source() == Source::Cue) {
        slides.showOne();
        return expandLive(cues.cueText(params, osc.receiver(), playback, now.beats), now);
    }
    const SharedText& shown = slides.choose(params, raw, fileIsCsv, playback, now.beats);
    if (params.source() != Source::ClockAndTimer)
        return expandLive(shown, now);
    const std::optional<TimerValue> value = timerValue(params, timer.timerElapsed(now.seconds), now.local);
    timerMistakes.tell(value ? timerMistake(params, *value, now.local) : "");
    return value ? expandLive(timed.keep(expandTimeTemplate(*shown, *value, now.local)), now) : noText;
}

const SharedText& TextFeed::sourceText(const Parameters& params) {
    if (params.source() != Source::File)
        return lines.text(params);
    file.pollTextFile();
    return file.text();
}

/// Whoever picks a table for the first time most likely wants one row at a time.
void TextFeed::noteTable(Parameters& params) {
    fileIsCsv = params.source() == Source::File && file.isTable();
    if (fileIsCsv && !csvSeen && params.display() == Display::Static)
        params.set(Param::Display, Display::SlideLines);
    csvSeen |= fileIsCsv;
}

/// A placeholder's value may change in any frame, so a text that holds one is filled in every frame. Only
/// its result is compared with the last, and only when it holds one.
const SharedText& TextFeed::expandLive(const SharedText& text, const Moment& now) {
    if (text != liveFrom) {
        liveFrom = text;
        holdsPlaceholders = hasPlaceholders(*text);
    }
    if (!holdsPlaceholders)
        return text;
    return expanded.keep(expandPlaceholders(
        *text, {now.local, slides.index() + 1, slides.count(), now.tempo, osc.receiver().get()}));
}

} // namespace text
