/*
 * Turns the text of "OSC Port" into a share of a receiver and logs what came of it. `follow`
 * compares the text, the port and the binding result with those it last acted on, so calling it
 * again with nothing changed neither swaps the receiver nor repeats a line.
 */
#include "plugin/sources/OscInput.h"

#include "base/Ascii.h"
#include "ffgl/HostLog.h"

#include <system_error>

namespace text {
namespace {

void logLine(const std::string& line) {
    FFGLLog::LogToHost(("Text: " + line).c_str());
}

} // namespace

void OscInput::follow(const Parameters& params) {
    constexpr int kDefaultCuePort = 9001;
    const std::string& typed = params.text(Param::OscPort);
    int port = parseOscPort(typed);
    const bool unreadable = port == 0 && !base::isBlank(typed);
    // The fallback comes after `unreadable` is settled, so a bad text is still told when the
    // default port takes over.
    if (port == 0 && params.source() == Source::Cue)
        port = kDefaultCuePort;
    bool toldPort = false;
    if (typed != toldPortText) {
        toldPortText = typed;
        toldPort = unreadable;
        if (unreadable)
            logLine("OSC Port '" + typed + "' is not a port number from 1 to 65535; " +
                    (port != 0 ? "using port " + std::to_string(port) : "not listening for OSC"));
    }
    if (port != oscPort) {
        osc = OscReceiver::forPort(port);
        // For an unreadable text the line above has just said the same.
        if (port == 0 && !toldPort)
            logLine("not listening for OSC");
        oscPort = port;
        // The new port's result is news even if it equals the old one's.
        toldBinding = OscReceiver::kBindPending;
    }
    if (osc)
        tellBinding();
}

/// The receiver's thread binds the port, and may not call the host's log itself.
void OscInput::tellBinding() {
    constexpr int kBound = 0;
    const int result = osc->bindResult();
    if (result == OscReceiver::kBindPending || result == toldBinding)
        return;
    toldBinding = result;
    const std::string port = std::to_string(oscPort);
    if (result == kBound)
        logLine("listening for OSC on port " + port);
    else
        logLine("cannot listen for OSC on port " + port + ": " + std::generic_category().message(result) +
                "; trying again every 2 seconds");
}

} // namespace text
