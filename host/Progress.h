#pragma once

#include <string>

namespace host {

/// What standard error shows of a sequence's progress. On a terminal one line tells the frame, rewritten
/// after each. In a log, where a carriage return would run the counts together, a whole line comes after each
/// tenth of the frames, after the first frame that ends `kLogInterval` seconds or more since the last line,
/// and after the last frame.
class Progress {
public:
    static constexpr double kLogInterval = 10;

    Progress(int frameCount, bool toTerminal) : frames(frameCount), terminal(toTerminal) {}

    /// What to write once `done` of the frames are drawn, `elapsed` seconds after the first began; empty for
    /// nothing.
    std::string after(int done, double elapsed);
    /// Whether what was written last leaves the line open.
    bool lineOpen() const { return terminal && shown > 0; }
    /// What ends the progress once the last frame is drawn.
    std::string end() const { return lineOpen() ? "\n" : ""; }

private:
    const int frames;
    const bool terminal;
    /// The frames and the time that the last line told.
    int shown = 0;
    double shownAt = 0;
};

} // namespace host
