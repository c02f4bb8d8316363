/*
 * Files each message under its address and collects reasons for refusing some. `OscState::store`
 * feeds tickers and checks cue texts first, and swaps the arguments into `values` last, because
 * the earlier steps still read them. It takes no lock itself; the caller provides that.
 */
#include "textinput/OscState.h"

#include "textinput/Utf8.h"

namespace text {
namespace {

/// One byte of a datagram can be a whole argument, so the strings themselves count as much as their text.
std::size_t heldBytes(const OscArguments& arguments) {
    // Capacity, not size, since unused slots take up memory too.
    std::size_t bytes = arguments.capacity() * sizeof(std::string);
    for (const std::string& argument : arguments)
        bytes += argument.size();
    return bytes;
}

/// An address as the log shows it.
std::string shown(std::string_view address) {
    constexpr std::size_t kLongestShown = 80;
    return excerpt(address, kLongestShown);
}

} // namespace

void CueRefusals::add(std::string sentence) {
    // The first 100 different sentences are kept as they are. The next new one is replaced by the
    // closing sentence, which makes 101, and from then on `full()` holds. `take` empties only
    // `waiting`, so a sentence already told is not told again.
    if (full() || kept.contains(sentence))
        return;
    if (kept.size() == kMostKept)
        sentence = "more messages to cue addresses were not taken, and are no longer told";
    kept.insert(sentence);
    waiting.push_back(std::move(sentence));
}

void OscState::store(OscMessage& message, const OscPeer& sender) {
    const std::string& address = message.first;
    OscArguments& arguments = message.second;
    // Once the refusals are full, the checks that only produce sentences are skipped, but messages
    // are stored as before.
    const bool judged = !refusals.full();
    if (const std::string why = judged ? cueAddressRefusal(address) : ""; !why.empty())
        refusals.add("message to " + shown(address) + " not taken: " + why);
    if (isCueTicker(address)) {
        std::string note;
        // The first function foretells the size after the change, and the second makes the change
        // and returns the real size.
        tickers.update(
            address, [&](const CueTickerAssembler& ticker) { return ticker.mostBytesAfter(arguments); },
            [&](CueTickerAssembler& ticker) {
                ticker.add(arguments, judged ? &note : nullptr);
                return ticker.heldBytes();
            });
        if (!note.empty())
            refusals.add("ticker chunk on " + shown(address) + " " + note);
    } else if (judged && isCueAddress(address) && address.ends_with("/text")) {
        if (const std::string why = cueTextRefusal(arguments); !why.empty())
            refusals.add("cue on " + shown(address) + " not shown: " + why);
    }
    if (isCueAddress(address)) {
        senders.update(
            address, [](const OscPeer& last) { return sizeof last; },
            [&](OscPeer& last) {
                last = sender;
                return sizeof last;
            });
    }
    // Measured before the swap, after which `arguments` holds the previous ones.
    const std::size_t argumentBytes = heldBytes(arguments);
    values.update(
        address, [&](const OscArguments&) { return argumentBytes; },
        [&](OscArguments& last) {
            last.swap(arguments);
            return argumentBytes;
        });
}

} // namespace text
