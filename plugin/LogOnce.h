#pragma once

#include "ffgl/HostLog.h"
#include "textinput/Utf8.h"

#include <string>
#include <utility>

namespace text {

/// Enough of a typed or received text to recognise it by. Anyone may put anything into one, so control
/// characters, which could break or forge lines of the host's log, are shown as "?".
inline std::string quotedForLog(std::string_view typed) {
    constexpr std::size_t kShown = 40;
    std::string shown(utf8Prefix(typed, kShown));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return shown + (shown.size() < typed.size() ? "..." : "");
}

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
