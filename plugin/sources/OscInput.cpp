#include "plugin/sources/OscInput.h"

#include "base/Ascii.h"
#include "ffgl/HostLog.h"

namespace text {

void OscInput::follow(const Parameters& params) {
    constexpr int kDefaultCuePort = 9001;
    const std::string& typed = params.text(Param::OscPort);
    int port = parseOscPort(typed);
    const bool unreadable = port == 0 && !base::isBlank(typed);
    if (port == 0 && params.source() == Source::Cue)
        port = kDefaultCuePort;
    if (typed != toldPortText) {
        toldPortText = typed;
        if (unreadable)
            FFGLLog::LogToHost(("Text: OSC Port '" + typed + "' is not a port number from 1 to 65535; " +
                                (port != 0 ? "using port " + std::to_string(port) : "not listening for OSC"))
                                   .c_str());
    }
    if (port == oscPort)
        return;
    osc = OscReceiver::forPort(port);
    oscPort = port;
    if (port != 0)
        FFGLLog::LogToHost(("Text: listening for OSC on port " + std::to_string(port)).c_str());
}

} // namespace text
