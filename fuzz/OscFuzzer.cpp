// A datagram through the decoder, the receiver's state and the cue protocol. A bundle makes it a
// conversation.
#include "fuzz/Require.h"
#include "textinput/OscState.h"

#include <optional>

using namespace text;

// The state lives for one input only, so a failure depends on that input and not on those before
// it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<OscMessage> messages;
    decodeOscPacket({data, size}, messages);

    // Limits that one small input can reach.
    OscState state{.values{8, 512}, .tickers{3, 128}, .senders{3, 64}};
    for (OscMessage& message : messages) {
        // Copied first, because store() gets the message itself and the checks below need the
        // arguments as they arrived.
        const OscMessage sent = message;
        fuzz::require(sent.first.starts_with('/'), "an address starts with a slash");
        const OscArguments* held = state.values.find(sent.first);
        // Copied as well, since the pointer leads to what store() may overwrite.
        const std::optional<OscArguments> before = held ? std::optional(*held) : std::nullopt;
        state.store(message, {1, 1});

        const OscArguments* stored = state.values.find(sent.first);
        fuzz::require(stored || !before, "an entry once stored stays");
        // For a new address before is empty and equals no arguments, so a first entry must hold
        // exactly what was sent.
        fuzz::require(!stored || *stored == sent.second || *stored == before,
                      "the last arguments are kept, or those before when the new ones would not fit");

        // Both start at zero, so a message that is no cue still hands defined ids to the encoder.
        long long cueId = 0, subId = 0;
        std::string cue = joinArgs(sent.second);
        parseCueText(sent.second, cueId, cue);
        if (const CueTickerAssembler* ticker = state.tickers.find(sent.first))
            ticker->complete(cueId, subId, cue);

        const auto reply = encodeCueState("1", cueId, subId, CuePhase::Showing, "abcd1234", cueId);
        std::vector<OscMessage> readBack;
        decodeOscPacket(reply, readBack);
        // An id of 4294967297, which is 2^32 + 1, must come back as "1".
        fuzz::require(readBack.size() == 1 &&
                          readBack[0].second[0] == std::to_string(static_cast<int>(cueId)),
                      "the reply carries the low 32 bits of the id");
    }
    return 0;
}
