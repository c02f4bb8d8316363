#pragma once

#include "plugin/params/Parameters.h"
#include "textinput/OscReceiver.h"

namespace text {

/// The instance's share of the receiver on the port that "OSC Port" names.
class OscInput {
public:
    void follow(const Parameters& params);

    /// Null when no port is wanted.
    const std::shared_ptr<OscReceiver>& receiver() const { return osc; }

private:
    /// Logs whether the port is bound, once for each change.
    void tellBinding();

    std::shared_ptr<OscReceiver> osc;
    int oscPort = 0;
    /// The receiver's `bindResult` last logged for this port.
    int toldBinding = OscReceiver::kBindPending;
    /// The text of "OSC Port" last looked at, so that a text that is no port is told once.
    std::string toldPortText;
};

} // namespace text
