#include "textinput/CueProtocol.h"

#include "tests/support/CommaLocale.h"
#include "tests/support/OscClient.h"

#include <gtest/gtest.h>

namespace text {
namespace {

/// "cue.sub text" of the last completed ticker.
std::string completed(const CueTickerAssembler& ticker) {
    long long cue = 0, sub = 0;
    std::string text;
    return ticker.complete(cue, sub, text) ? std::to_string(cue) + '.' + std::to_string(sub) + ' ' + text
                                           : "none";
}

TEST(CueProtocol, ChannelsAreCleanedIntoAddresses) {
    EXPECT_EQ(cueAddress(" 2\t"), "/morvetta/cue/2/text");
    EXPECT_EQ(cueTickerAddress("//"), "/morvetta/cue/1/ticker");
    EXPECT_EQ(cueStateAddress("a/b"), "/morvetta/cue/ab/state");
    EXPECT_TRUE(isCueTicker("/morvetta/cue/x/ticker"));
    for (const char* address :
         {"/morvetta/cue//ticker", "/morvetta/cue/12345/text", "/somewhere/else/1/ticker"})
        EXPECT_FALSE(isCueTicker(address)) << address;
}

TEST(CueProtocol, AnIdIsAnyFiniteNumberRounded) {
    const support::CommaLocale locale;
    constexpr long long kUntouched = 77;
    const std::pair<const char*, long long> cases[] = {
        {"\n12 \t", 12},
        {"2.5", 3},
        {"-2.5", -3},
        {"9e15", 9'000'000'000'000'000},
        {" \t", 0},
        {"", kUntouched},
        {"-9.1e15", kUntouched},
        {"inf", kUntouched},
        {"nan", kUntouched},
        {"12ab", kUntouched},
        {"12\n", kUntouched},
        {"2,5", kUntouched},
    };
    for (const auto& [argument, expected] : cases) {
        long long id = kUntouched;
        std::string text = "old";
        EXPECT_EQ(parseCueText({argument}, id, text), expected != kUntouched) << argument;
        EXPECT_EQ(id, expected) << argument;
        EXPECT_EQ(text, expected == kUntouched ? "old" : "");
    }
}

TEST(CueProtocol, ACueTextLosesOnlyItsFinalBlankLines) {
    long long id = 0;
    std::string text;
    EXPECT_FALSE(parseCueText({}, id, text));
    ASSERT_TRUE(parseCueText({"1", "", "one", " ", "three ", " \r\n", ""}, id, text));
    EXPECT_EQ(text, "\none\n \nthree ");
}

TEST(CueProtocol, TheStateMessageIsWhatLibloWouldWrite) {
    for (const char* tag : {"abcd1234", "abc"}) {
        const auto bytes = encodeCueState("3", (1LL << 32) + 7, -2, CuePhase::Showing, tag, 0x01020304);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
                  support::oscMessage("/morvetta/cue/3/state", {7, -2, 2, tag, 0x01020304}));
    }
}

TEST(CueProtocol, ATickerIsAssembledOnceFromChunksInAnyOrder) {
    const struct {
        std::vector<std::string> message;
        const char* completedAfter;
    } steps[] = {
        {{"0", "0", "2", "3", "C"}, "none"},
        {{"0", "0", "0", "3", "A", "extra"}, "none"},
        {{"0", "0", "0", "3", "repeat"}, "none"},
        {{"0", "0", "1", "3", "B"}, "0.0 ABC"},
        {{"0", "0", "0", "1", "completed already"}, "0.0 ABC"},
        // Other ids, or another count, start afresh.
        {{"5", "1", "0", "2", "dropped"}, "0.0 ABC"},
        {{"5", "2", "1", "2", "dropped"}, "0.0 ABC"},
        {{"5", "2", "0", "3", "x"}, "0.0 ABC"},
        {{"5", "2", "2", "3", "z"}, "0.0 ABC"},
        {{"5", "2", "1", "3"}, "5.2 xz"},
        // No chunks at all is an empty text, and ends what was pending.
        {{"6", "0", "0", "2", "dropped"}, "5.2 xz"},
        {{"7", "0", "-1", "0", "ignored"}, "7.0 "},
        {{"6", "0", "1", "2", "half"}, "7.0 "},
        {{"8", "0", "63", "64", "last of many"}, "7.0 "},
    };
    CueTickerAssembler ticker;
    for (const auto& step : steps) {
        EXPECT_TRUE(ticker.add(step.message));
        EXPECT_EQ(completed(ticker), step.completedAfter) << testing::PrintToString(step.message);
    }
}

TEST(CueProtocol, AMalformedChunkDoesNotDisturbThePendingText) {
    const std::vector<std::string> malformed[] = {
        {"2", "0", "0"},       {"x", "0", "0", "1"}, {"2", "x", "0", "1"},
        {"2", "0", "x", "1"},  {"2", "0", "0", "x"}, {"2", "0", "0", "65"},
        {"2", "0", "0", "-1"}, {"2", "0", "3", "3"}, {"2", "0", "-1", "3"},
    };
    CueTickerAssembler ticker;
    ticker.add({"1", "0", "0", "2", "a"});
    for (const auto& message : malformed)
        EXPECT_FALSE(ticker.add(message)) << testing::PrintToString(message);
    ticker.add({"1", "0", "1", "2", "b"});
    EXPECT_EQ(completed(ticker), "1.0 ab");
}

} // namespace
} // namespace text
