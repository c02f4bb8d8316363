#include "textinput/OscState.h"

#include <gtest/gtest.h>

namespace text {
namespace {

void store(OscState& state, OscMessage message, std::uint16_t fromPort = 1) {
    state.store(message, {0x7F000001, fromPort});
}

TEST(OscState, AFullTableTakesNoNewAddressButKeepsUpdating) {
    OscState state;
    const auto address = [](int channel) { return cueTickerAddress(std::to_string(channel)); };
    for (int channel = 1; channel <= 4097; ++channel)
        store(state, {address(channel), {"old"}});
    EXPECT_TRUE(state.values.find(address(4096)));
    EXPECT_FALSE(state.values.find(address(4097)));
    EXPECT_TRUE(state.tickers.find(address(256)) && state.senders.find(address(256)));
    EXPECT_FALSE(state.tickers.find(address(257)) || state.senders.find(address(257)));

    store(state, {address(1), {"new"}}, 2);
    EXPECT_EQ(*state.values.find(address(1)), OscArguments{"new"});
    EXPECT_EQ(state.senders.find(address(1))->port, 2);
}

TEST(OscState, HugeMessagesCannotPileUpOrPushOutACue) {
    OscState state;
    store(state, {cueAddress("1"), {"1", "on air"}});
    store(state, {cueTickerAddress("1"), {"1", "0", "0", "1", "on air"}});

    constexpr int kAddresses = 40;
    const OscArguments mostArguments(65000, "1");
    const std::string largestChunk(65000, 'x');
    const auto junk = [](int n) { return cueTickerAddress("junk" + std::to_string(n)); };
    for (int n = 0; n < kAddresses; ++n) {
        for (int chunk = 0; chunk < 63; ++chunk)
            store(state, {junk(n), {"1", "0", std::to_string(chunk), "64", largestChunk}});
        store(state, {junk(n), mostArguments});
    }

    std::size_t bytes = 0;
    for (int n = 0; n < kAddresses; ++n) {
        bytes += state.values.find(junk(n)) ? mostArguments.size() * sizeof(std::string) : 0;
        bytes += state.tickers.find(junk(n)) ? 63 * largestChunk.size() : 0;
    }
    EXPECT_LE(bytes, 48u << 20);
    EXPECT_TRUE(state.values.find(cueAddress("1")));
    EXPECT_TRUE(state.tickers.find(cueTickerAddress("1")));
}

} // namespace
} // namespace text
