#include "plugin/sources/CueInbox.h"

#include "ffgl/HostLog.h"
#include "plugin/LogOnce.h"
#include "textinput/CueProtocol.h"
#include "textinput/Utf8.h"

#include <utility>

namespace text {
namespace {

/// Logs the first of a run of messages that cannot be read; one that can be read ends the run.
void tellOnce(bool& told, bool readable, const std::string& line) {
    if (!readable && !told)
        FFGLLog::LogToHost(line.c_str());
    told = !readable;
}

} // namespace

CueInbox::CueInbox(const std::shared_ptr<OscReceiver>& receiver, int channelNumber)
    : cueReceiverSeen(receiver), cueChannel(std::to_string(channelNumber)), cueAddr(cueAddress(cueChannel)),
      tickerAddr(cueTickerAddress(cueChannel)) {}

bool CueInbox::listensTo(const std::shared_ptr<OscReceiver>& receiver, int channelNumber) const {
    const bool sameReceiver =
        !cueReceiverSeen.owner_before(receiver) && !receiver.owner_before(cueReceiverSeen);
    return sameReceiver && cueChannel == std::to_string(channelNumber);
}

void CueInbox::collect() {
    const std::shared_ptr<OscReceiver> receiver = cueReceiverSeen.lock();
    const std::uint64_t updates = receiver ? receiver->updates() : cueUpdatesSeen;
    if (std::exchange(cueUpdatesSeen, updates) == updates)
        return;

    std::vector<std::string> args;
    Cue plain;
    std::string words;
    if (receiver->args(cueAddr, args)) {
        const bool readable = parseCueText(args, plain.id, words);
        tellOnce(refusalTold.text, readable,
                 "Text: cue on " + cueAddr + " not shown: its id" +
                     (args.empty() ? " is missing" : " '" + quotedForLog(args[0]) + "' is not a number"));
        if (readable) {
            plain.text = shareText(std::move(words));
            if (plain != lastCueText)
                pendingCue = lastCueText = std::move(plain);
        }
    }
    // The receiver keeps only the tickers it could take, so the plug-in looks at the last message itself.
    if (receiver->args(tickerAddr, args))
        tellOnce(
            refusalTold.ticker, CueTickerAssembler().add(args),
            "Text: ticker chunk on " + tickerAddr +
                " not taken: it needs a cue id, a sub id, a chunk index and a chunk count of at most 64, "
                "all numbers");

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
    const bool tickerFirst = pendingCue && pendingCue->isTicker;
    OscPeer peer;
    if (receiver && (receiver->sender(tickerFirst ? tickerAddr : cueAddr, peer) ||
                     receiver->sender(tickerFirst ? cueAddr : tickerAddr, peer)))
        return peer;
    return std::nullopt;
}

} // namespace text
