#pragma once

#include "plugin/sources/SharedText.h"
#include "textinput/OscReceiver.h"

#include <optional>

namespace text {

/// A text from the show-control sender.
struct Cue {
    long long id = 0;
    /// Counts the updates of a ticker; 0 for a plain text.
    long long subId = 0;
    SharedText text = shareText();
    bool isTicker = false;

    bool operator==(const Cue& other) const {
        return id == other.id && subId == other.subId && isTicker == other.isTicker &&
               sameText(text, other.text);
    }
};

/// Picks the cues of one channel out of what one receiver hears.
class CueInbox {
public:
    CueInbox() = default;
    CueInbox(const std::shared_ptr<OscReceiver>& receiver, int channelNumber);

    bool listensTo(const std::shared_ptr<OscReceiver>& receiver, int channelNumber) const;
    const std::string& channel() const { return cueChannel; }

    /// Takes in what has arrived since the last call. A message that is only repeated counts for nothing.
    void collect();
    /// The newest cue; it stays until a newer one comes.
    const std::optional<Cue>& pending() const { return pendingCue; }
    /// Who sent the cues, and so should hear what became of them.
    std::optional<OscPeer> sender() const;

private:
    /// Weak, so that it keeps no port open, and yet no later receiver can be taken for this one.
    std::weak_ptr<OscReceiver> cueReceiverSeen;
    std::uint64_t cueUpdatesSeen = 0;
    std::string cueChannel;
    std::string cueAddr;
    std::string tickerAddr;

    std::optional<Cue> lastCueText;
    /// The id and the sub id.
    std::optional<std::pair<long long, long long>> lastTicker;
    std::optional<Cue> pendingCue;
};

} // namespace text
