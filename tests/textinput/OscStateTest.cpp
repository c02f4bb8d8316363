/*
 * Checks the store behind the receiver without sockets, by handing it decoded messages. One
 * message may touch several tables under its address: values, tickers, senders and the list of
 * refusals. The tests fill these tables beyond their limits in number and in bytes, and then check
 * that cues held earlier survive and can still be replaced.
 */
#include "textinput/OscState.h"

#include <gtest/gtest.h>

namespace text {
namespace {

// All messages come from the loopback address; a different port marks a different sender.
void store(OscState& state, OscMessage message, std::uint16_t fromPort = 1) {
    state.store(message, {0x7F000001, fromPort});
}

TEST(OscState, AFullTableTakesNoNewAddressButKeepsUpdating) {
    OscState state;
    const auto address = [](int channel) { return cueTickerAddress(std::to_string(channel)); };
    // Ticker addresses go into three tables at once, and these fill at different points: values
    // after 4096 addresses, tickers and senders after 256.
    for (int channel = 1; channel <= 4097; ++channel)
        store(state, {address(channel), {"old"}});
    EXPECT_TRUE(state.values.find(address(4096)));
    EXPECT_FALSE(state.values.find(address(4097)));
    EXPECT_TRUE(state.tickers.find(address(256)) && state.senders.find(address(256)));
    EXPECT_FALSE(state.tickers.find(address(257)) || state.senders.find(address(257)));

    // The address is already held, so the full tables still take its new arguments and its new
    // sender port.
    store(state, {address(1), {"new"}}, 2);
    EXPECT_EQ(*state.values.find(address(1)), OscArguments{"new"});
    EXPECT_EQ(state.senders.find(address(1))->port, 2);
}

TEST(OscState, EachRefusalIsKeptOnceUntilTakenAndAFloodOfThemIsBounded) {
    OscState state;
    store(state, {cueAddress("1"), {"12a", "Act two"}});
    store(state, {cueAddress("1"), {"B1", "Act two"}});
    // Repeats the first refusal with another one in between, and must still not be listed twice.
    store(state, {cueAddress("1"), {"12a", "Act two"}});
    store(state, {cueAddress("1"), {"12", "Act two"}});
    store(state, {cueTickerAddress("2"), {"7", "0", "2", "2", "News"}});
    store(state, {"/morvetta/cue/10/text", {"1", "Hello"}});
    // Neither the numeric id just before the ticker nor this address outside the cues produces a
    // refusal.
    store(state, {"/score/home", {"3"}});
    EXPECT_EQ(
        state.refusals.take(),
        (std::vector<std::string>{
            "cue on /morvetta/cue/1/text not shown: its id '12a' is not a number",
            "cue on /morvetta/cue/1/text not shown: its id 'B1' is not a number",
            "ticker chunk on /morvetta/cue/2/ticker not taken: its chunk index 2 is not from 0 to 1, below "
            "its chunk count 2",
            "message to /morvetta/cue/10/text not taken: there is no channel 10; the channels are 1 to 9"}));
    EXPECT_EQ(state.refusals.take(), std::vector<std::string>{});

    for (int id = 0; id < 3 * static_cast<int>(CueRefusals::kMostKept); ++id)
        store(state, {cueAddress("1"), {"B" + std::to_string(id)}});
    const std::vector<std::string> kept = state.refusals.take();
    // Taking the list does not reset the count towards the limit: the four refusals taken above
    // still use up places. The extra one is the closing notice that no more will be told.
    ASSERT_EQ(kept.size(), CueRefusals::kMostKept + 1 - 4);
    EXPECT_EQ(kept.back(), "more messages to cue addresses were not taken, and are no longer told");
}

/// The bytes of text and of strings that a state holds for the addresses of `junk`.
std::size_t junkBytes(const OscState& state, const std::vector<std::string>& junk) {
    std::size_t bytes = 0;
    for (const std::string& address : junk) {
        if (const OscArguments* arguments = state.values.find(address)) {
            // The string objects are counted along with their characters, because for many tiny
            // arguments they make up nearly all of the memory.
            bytes += arguments->size() * sizeof(std::string);
            for (const std::string& argument : *arguments)
                bytes += argument.size();
        }
        if (const CueTickerAssembler* ticker = state.tickers.find(address))
            bytes += ticker->heldBytes();
    }
    return bytes;
}

TEST(OscState, FloodsCannotPileUpOrPushOutACue) {
    OscState state;
    // Cue texts and tickers are the largest entries that real senders keep.
    const std::string cue(40000, 'c');
    const std::string tickerChunk(60000, 't');
    store(state, {cueAddress("1"), {"1", cue}});
    // All 60 chunks arrive, so this ticker is complete: 60 * 60000 bytes, or 3.6 MB, which must
    // outlast everything below.
    for (int chunk = 0; chunk < 60; ++chunk)
        store(state, {cueTickerAddress("1"), {"1", "0", std::to_string(chunk), "60", tickerChunk}});

    std::vector<std::string> junk;
    // Many entries smaller than the cue's: 24 MB of values, 51 MB of tickers that never complete.
    const std::string bulk(10000, 'b');
    const std::string bulkChunk(50000, 'x');
    for (int n = 0; n < 2400; ++n) {
        // 255 ticker addresses together with the cue's own make 256, which fills the ticker table
        // exactly.
        junk.push_back(n < 255 ? cueTickerAddress("bulk" + std::to_string(n)) : "/bulk/" + std::to_string(n));
        // Four chunks of an announced 64 leave the ticker waiting for the rest: 255 * 4 * 50000
        // bytes is 51 MB.
        for (int chunk = 0; chunk < (n < 255 ? 4 : 0); ++chunk)
            store(state, {junk.back(), {"1", "0", std::to_string(chunk), "64", bulkChunk}});
        store(state, {junk.back(), {bulk}});
    }
    // A few of the largest that a datagram can hold.
    const OscArguments mostArguments(65000, "1");
    const std::string largestChunk(65000, 'x');
    for (int n = 0; n < 40; ++n) {
        junk.push_back(cueTickerAddress("huge" + std::to_string(n)));
        // Stops one short of the announced 64 chunks, so none of these tickers can complete.
        for (int chunk = 0; chunk < 63; ++chunk)
            store(state, {junk.back(), {"1", "0", std::to_string(chunk), "64", largestChunk}});
        store(state, {junk.back(), mostArguments});
    }

    // The bound is 50,331,648 bytes for values and tickers together, less than the 75 MB offered
    // by the smaller entries alone.
    EXPECT_LE(junkBytes(state, junk), 48u << 20);
    ASSERT_TRUE(state.values.find(cueAddress("1")));
    // EXPECT_TRUE keeps the long cue text out of a failure message.
    EXPECT_TRUE(*state.values.find(cueAddress("1")) == (OscArguments{"1", cue}));
    long long cueId = 0, subId = 0;
    std::string text;
    ASSERT_TRUE(state.tickers.find(cueTickerAddress("1")));
    EXPECT_TRUE(state.tickers.find(cueTickerAddress("1"))->complete(cueId, subId, text));
    EXPECT_EQ(text.size(), 60 * tickerChunk.size());
    EXPECT_TRUE(state.senders.find(cueAddress("1")));

    // What is held is always replaced by what is no larger.
    store(state, {cueAddress("1"), {"2", "next"}});
    EXPECT_EQ(*state.values.find(cueAddress("1")), (OscArguments{"2", "next"}));
}

} // namespace
} // namespace text
