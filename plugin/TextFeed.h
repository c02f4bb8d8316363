#pragma once

#include "plugin/LogOnce.h"
#include "plugin/playback/Playback.h"
#include "plugin/sources/CuePlayer.h"
#include "plugin/sources/OscInput.h"
#include "plugin/sources/Slides.h"
#include "plugin/sources/TextFile.h"
#include "plugin/sources/Timer.h"
#include "plugin/sources/TypedLines.h"

namespace text {

/// A frame's time by each of the clocks that the text goes by.
struct Moment {
    /// The steady clock.
    double seconds = 0;
    double beats = 0;
    /// In beats per minute.
    float tempo = 0;
    LocalTime local;
};

/// The four sources and the slides, and the choice among them of the words for one frame.
class TextFeed {
public:
    /// The marked text to lay out; empty once it has ended. The same text for as long as its words stay, so
    /// that a long one is not compared again every frame. Starts the playback over for a new slide or cue,
    /// and reports to the sender of cues.
    const SharedText& frameText(Parameters& params, Playback& playback, const Moment& now);

    /// Whether the text is that of a file that holds a table.
    bool showsTable() const { return fileIsCsv; }

    TypedLines lines;
    TextFile file;
    Timer timer;
    OscInput osc;
    CuePlayer cues;
    Slides slides;

private:
    const SharedText& currentText(Parameters& params, Playback& playback, const Moment& now);
    const SharedText& sourceText(const Parameters& params);
    void noteTable(Parameters& params);
    const SharedText& expandLive(const SharedText& text, const Moment& now);

    LogOnce timerMistakes;
    bool fileIsCsv = false;
    bool csvSeen = false;

    /// The text last given to `expandLive`, and whether it holds a placeholder.
    SharedText liveFrom;
    bool holdsPlaceholders = false;
    MadeText expanded;
    MadeText timed;
    const SharedText noText = shareText();
};

} // namespace text
