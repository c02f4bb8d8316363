#include "plugin/sources/OscInput.h"

#include "ffgl/HostLog.h"

namespace text {

void OscInput::follow(const Parameters& params) {
    constexpr int kDefaultCuePort = 9001;
    int port = parseOscPort(params.text(Param::OscPort));
    if (port == 0 && params.source() == Source::Cue)
        port = kDefaultCuePort;
    if (port == oscPort)
        return;
    osc = OscReceiver::forPort(port);
    oscPort = port;
    if (port != 0)
        FFGLLog::LogToHost(("Text: listening for OSC on port " + std::to_string(port)).c_str());
}

} // namespace text
