#pragma once

#include "ffgl/HostLog.h"

#include <string>
#include <utility>

namespace text {

/// Tells one kind of mistake in the host's log: a line when the mistake changes, never once a frame, and no
/// more than `kMostLines` in all, so that a host or a sender that makes a new mistake in every frame cannot
/// fill the log.
class LogOnce {
public:
    static constexpr int kMostLines = 50;

    /// Logs `line` unless it is the line told last. An empty line is no mistake: the one told last is
    /// forgotten, so that it is told again when it comes back.
    void tell(std::string line) {
        if (line == told)
            return;
        told = std::move(line);
        if (told.empty() || linesTold == kMostLines)
            return;
        const std::string shown = ++linesTold < kMostLines ? told : told + "; further ones are not told";
        FFGLLog::LogToHost(shown.c_str());
    }

private:
    std::string told;
    int linesTold = 0;
};

} // namespace text
