/*
 * Polls a shared OSC receiver for the plain cue and the ticker of one channel, and keeps the
 * newest that differs from the last of its kind. The addresses are fixed at construction, so
 * another receiver or channel needs a new inbox.
 */
#include "plugin/sources/CueInbox.h"

#include "ffgl/HostLog.h"
#include "textinput/CueProtocol.h"

#include <utility>

namespace text {

CueInbox::CueInbox(const std::shared_ptr<OscReceiver>& receiver, int channelNumber)
    : cueReceiverSeen(receiver), cueChannel(std::to_string(channelNumber)), cueAddr(cueAddress(cueChannel)),
      tickerAddr(cueTickerAddress(cueChannel)) {}

bool CueInbox::listensTo(const std::shared_ptr<OscReceiver>& receiver, int channelNumber) const {
    // Compares ownership, not addresses: a new receiver at the address of a destroyed one still
    // counts as another.
    const bool sameReceiver =
        !cueReceiverSeen.owner_before(receiver) && !receiver.owner_before(cueReceiverSeen);
    return sameReceiver && cueChannel == std::to_string(channelNumber);
}

void CueInbox::collect() {
    const std::shared_ptr<OscReceiver> receiver = cueReceiverSeen.lock();
    // With the receiver gone, the count equals the one seen, so the return below is taken and
    // `receiver` is not null after it.
    const std::uint64_t updates = receiver ? receiver->updates() : cueUpdatesSeen;
    if (std::exchange(cueUpdatesSeen, updates) == updates)
        return;

    // The receiver judges every message as it comes, and the log is written here, on the render thread.
    for (const std::string& refusal : receiver->takeRefusals())
        FFGLLog::LogToHost(("Text: " + refusal).c_str());

    std::vector<std::string> args;
    Cue plain;
    std::string words;
    if (receiver->args(cueAddr, args) && parseCueText(args, plain.id, words)) {
        plain.text = shareText(std::move(words));
        if (plain != lastCueText)
            pendingCue = lastCueText = std::move(plain);
    }

    // Read after the plain text, so when both are new in one call the ticker is left pending.
    Cue ticker{.isTicker = true};
    if (receiver->ticker(tickerAddr, ticker.id, ticker.subId, words) &&
        lastTicker != std::pair(ticker.id, ticker.subId)) {
        ticker.text = shareText(std::move(words));
        lastTicker = {ticker.id, ticker.subId};
        pendingCue = std::move(ticker);
    }
}

std::optional<OscPeer> CueInbox::sender() const {
    const std::shared_ptr<OscReceiver> receiver = cueReceiverSeen.lock();
    // The address of the pending kind is asked first, the other only if that one gives no sender.
    const bool tickerFirst = pendingCue && pendingCue->isTicker;
    OscPeer peer;
    if (receiver && (receiver->sender(tickerFirst ? tickerAddr : cueAddr, peer) ||
                     receiver->sender(tickerFirst ? cueAddr : tickerAddr, peer)))
        return peer;
    return std::nullopt;
}

} // namespace text
