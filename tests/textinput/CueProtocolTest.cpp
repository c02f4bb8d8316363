/*
 * Checks the text side of the cue messages: the addresses made from channels, the ids and texts
 * read from arguments, the state message sent back, and the tickers put together from chunks.
 * Parsing and explaining go together, so most refusals are compared word for word. The assembler
 * keeps state between calls: it holds one pending text beside the last completed one, and the
 * order of the steps in its tests therefore matters.
 */
#include "textinput/CueProtocol.h"

#include "tests/support/CommaLocale.h"
#include "tests/support/OscClient.h"

#include <gtest/gtest.h>

namespace text {
namespace {

/// "cue.sub text" of the last completed ticker.
std::string completed(const CueTickerAssembler& ticker) {
    // complete() hands over the ids and the text of the last finished ticker, which stays
    // available while a later one is still being collected.
    long long cue = 0, sub = 0;
    std::string text;
    return ticker.complete(cue, sub, text) ? std::to_string(cue) + '.' + std::to_string(sub) + ' ' + text
                                           : "none";
}

// Blanks and slashes are dropped from a channel, and a channel with nothing left becomes 1.
TEST(CueProtocol, ChannelsAreCleanedIntoAddresses) {
    EXPECT_EQ(cueAddress(" 2\t"), "/morvetta/cue/2/text");
    EXPECT_EQ(cueTickerAddress("//"), "/morvetta/cue/1/ticker");
    EXPECT_EQ(cueStateAddress("a/b"), "/morvetta/cue/ab/state");
    EXPECT_TRUE(isCueTicker("/morvetta/cue/x/ticker"));
    for (const char* address :
         {"/morvetta/cue//ticker", "/morvetta/cue/12345/text", "/somewhere/else/1/ticker"})
        EXPECT_FALSE(isCueTicker(address)) << address;
}

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. A blank id counts as 0, but an
// empty one is refused. Space before the number may hold a line break, space after it may not, and
// the refusal shows that break as a question mark. The decimal sign stays a point under the comma
// locale.
TEST(CueProtocol, AnIdIsAnyFiniteNumberRoundedAndAnyOtherSaysWhy) {
    const support::CommaLocale locale;
    // Marks the refused cases, and is also the value that id must keep then, so no accepted case
    // may expect 77.
    constexpr long long kUntouched = 77;
    const std::string range =
        "' is out of range; ids run from -9,000,000,000,000,000 to 9,000,000,000,000,000";
    // A refusal quotes at most 40 characters of the argument: here a blank, the minus sign and 38
    // nines, followed by three dots.
    const std::string nines(400, '9');
    const struct {
        std::string argument;
        long long id;
        std::string refusal;
    } cases[] = {
        {"\n12 \t", 12, ""},
        {"2.5", 3, ""},
        {"-2.5", -3, ""},
        {"9e15", 9'000'000'000'000'000, ""},
        {" \t", 0, ""},
        {"", kUntouched, "its id '' is not a number"},
        {"-9.1e15", kUntouched, "its id '-9.1e15" + range},
        {"99999999999999999999", kUntouched, "its id '99999999999999999999" + range},
        {" -" + nines, kUntouched, "its id ' -" + nines.substr(0, 38) + "..." + range},
        {"inf", kUntouched, "its id 'inf' is not a number"},
        {"nan", kUntouched, "its id 'nan' is not a number"},
        {"12ab", kUntouched, "its id '12ab' is not a number"},
        {"12\n", kUntouched, "its id '12?' is not a number"},
        {"2,5", kUntouched, "its id '2,5' is not a number"},
    };
    // A refused message leaves both id and text as they were. An accepted one with nothing after
    // its id sets the text to empty, replacing "old".
    for (const auto& c : cases) {
        long long id = kUntouched;
        std::string text = "old";
        EXPECT_EQ(parseCueText({c.argument}, id, text), c.id != kUntouched) << c.argument;
        EXPECT_EQ(id, c.id) << c.argument;
        EXPECT_EQ(text, c.id == kUntouched ? "old" : "");
        EXPECT_EQ(cueTextRefusal({c.argument}), c.refusal);
    }
}

// Arguments after the id are lines. The empty first line and the blank third stay, since text
// follows them; the last two hold just white space and go.
TEST(CueProtocol, ACueTextLosesOnlyItsFinalBlankLines) {
    long long id = 0;
    std::string text;
    EXPECT_FALSE(parseCueText({}, id, text));
    ASSERT_TRUE(parseCueText({"1", "", "one", " ", "three ", " \r\n", ""}, id, text));
    EXPECT_EQ(text, "\none\n \nthree ");
}

// Ids are cut to their low 32 bits, so 2^32 + 7 is sent as 7. The tags try both paddings of an OSC
// string: eight characters need four more zero bytes, while three need just the one that ends
// them.
TEST(CueProtocol, TheStateMessageIsWhatLibloWouldWrite) {
    for (const char* tag : {"abcd1234", "abc"}) {
        const auto bytes = encodeCueState("3", (1LL << 32) + 7, -2, CuePhase::Showing, tag, 0x01020304);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
                  support::oscMessage("/morvetta/cue/3/state", {7, -2, 2, tag, 0x01020304}));
    }
}

// A chunk that came before keeps its first text, so "repeat" does not replace "A", and chunks for
// ids already completed are accepted without effect. A chunk without a text argument is empty: x,
// nothing and z give "xz". With a count of 0 the index is not looked at, so -1 passes there.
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
    // One assembler goes through all the steps, so each result depends on the messages before it.
    CueTickerAssembler ticker;
    for (const auto& step : steps) {
        EXPECT_TRUE(ticker.add(step.message));
        EXPECT_EQ(completed(ticker), step.completedAfter) << testing::PrintToString(step.message);
    }
}

// The refusals come in three kinds: an argument that is no number, one beyond the range named in
// the note, and numbers that do not fit together, as index 3 with count 3, where 2 is the last
// index.
TEST(CueProtocol, AMalformedChunkSaysWhatWasExpectedAndDoesNotDisturbThePendingText) {
    const std::string index = "not taken: its chunk index ";
    const std::pair<std::vector<std::string>, std::string> malformed[] = {
        {{"2", "0", "0"},
         "not taken: it holds 3 arguments, where a cue id, a sub id, a chunk index and a chunk count come "
         "before its text"},
        {{"x", "0", "0", "1"}, "not taken: its cue id 'x' is not a number"},
        {{"2", "x", "0", "1"}, "not taken: its sub id 'x' is not a number"},
        {{"2", "0", "x", "1"}, "not taken: its chunk index 'x' is not a number"},
        {{"2", "0", "0", "x\n"}, "not taken: its chunk count 'x?' is not a number"},
        {{"2", "1e16", "0", "1"},
         "not taken: its sub id '1e16' is out of range; sub ids run from -9,000,000,000,000,000 to "
         "9,000,000,000,000,000"},
        {{"2", "0", "12345678901234567890", "1"},
         "not taken: its chunk index '12345678901234567890' is out of range; chunk indices run from 0 to 63"},
        {{"2", "0", "0", "1e20"},
         "not taken: its chunk count '1e20' is out of range; chunk counts run from 0 to 64"},
        {{"2", "0", "0", "65"}, "not taken: its chunk count 65 is not from 0 to 64"},
        {{"2", "0", "0", "-1"}, "not taken: its chunk count -1 is not from 0 to 64"},
        {{"2", "0", "3", "3"}, index + "3 is not from 0 to 2, below its chunk count 3"},
        {{"2", "0", "-1", "3"}, index + "-1 is not from 0 to 2, below its chunk count 3"},
    };
    // Half of cue 1 is left pending. The malformed messages are for other cues, and one that was
    // taken would start afresh and lose the "a". That the final chunk still gives "ab" shows that
    // none of them did.
    CueTickerAssembler ticker;
    ticker.add({"1", "0", "0", "2", "a"});
    for (const auto& [message, expected] : malformed) {
        std::string note;
        EXPECT_FALSE(ticker.add(message, &note)) << testing::PrintToString(message);
        EXPECT_EQ(note, expected);
    }
    // An accepted chunk with nothing to report empties the note, so a caller may use the same
    // string again.
    std::string note = "old";
    ticker.add({"1", "0", "1", "2", "b"}, &note);
    EXPECT_EQ(completed(ticker), "1.0 ab");
    EXPECT_EQ(note, "");
}

// A different count under the same ids drops what was collected and is reported, though the chunk
// itself is taken. Under new ids it is no disagreement.
TEST(CueProtocol, ChunksThatDisagreeOnTheirCountSaySo) {
    CueTickerAssembler ticker;
    std::string note;
    ticker.add({"5", "2", "1", "2", "dropped"}, &note);
    EXPECT_EQ(note, "");
    ticker.add({"5", "2", "0", "3", "x"}, &note);
    EXPECT_EQ(note, "for cue 5, sub id 2 counts 3 chunks where those before counted 2, so its text is "
                    "collected afresh");
    ticker.add({"6", "0", "0", "2", "another text"}, &note);
    EXPECT_EQ(note, "") << "a new text may have any count";
}

// An empty reason means that there is nothing to explain: the address is a proper one, or, like
// /score/home, was not meant for the protocol. A near miss is explained, and for wrong capitals
// the reason gives the same address in lower case.
TEST(CueProtocol, AnAddressMeantForTheProtocolThatReachesNoChannelSaysWhy) {
    const std::string noCue =
        "it is no cue address; a channel's cues go to /morvetta/cue/1/text and its tickers "
        "to /morvetta/cue/1/ticker, for the channels 1 to 9";
    const std::pair<const char*, std::string> cases[] = {
        {"/morvetta/cue/1/text", ""},
        {"/morvetta/cue/9/ticker", ""},
        {"/morvetta/cue/1/state", ""},
        {"/score/home", ""},
        {"/morvetta/cue/1/txt", noCue},
        {"/morvetta/cue/text", noCue},
        {"/morvetta/1/text", noCue},
        {"/morvetta/cue/10/text", "there is no channel 10; the channels are 1 to 9"},
        {"/morvetta/cue/0/ticker", "there is no channel 0; the channels are 1 to 9"},
        {"/morvetta/cue/one/text", "there is no channel one; the channels are 1 to 9"},
        {"/Morvetta/Cue/1/Text", "addresses are in lower case, as /morvetta/cue/1/text"},
        {"/MORVETTA/CUE/2/TICKER", "addresses are in lower case, as /morvetta/cue/2/ticker"},
    };
    for (const auto& [address, why] : cases)
        EXPECT_EQ(cueAddressRefusal(address), why) << address;
}

} // namespace
} // namespace text
