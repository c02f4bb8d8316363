#pragma once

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
    /// The marked text to lay out; empty once it has ended. Starts the playback over for a new slide or cue,
    /// and reports to the sender of cues.
    std::string frameText(Parameters& params, Playback& playback, const Moment& now);

    /// Whether the text is that of a file that holds a table.
    bool showsTable() const { return fileIsCsv; }

    TypedLines lines;
    TextFile file;
    Timer timer;
    OscInput osc;
    CuePlayer cues;
    Slides slides;

private:
    std::string currentText(Parameters& params, Playback& playback, const Moment& now);
    const SharedText& sourceText(const Parameters& params);
    void noteTable(Parameters& params);
    std::string expandLive(std::string_view text, const Moment& now) const;

    bool fileIsCsv = false;
    bool csvSeen = false;
};

} // namespace text
