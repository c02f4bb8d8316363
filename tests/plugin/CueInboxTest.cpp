/*
 * Sends OSC messages over a real UDP port to a receiver and checks what a CueInbox for channel 1
 * takes in and logs. The receiver counts messages as they arrive on its own side, and the inbox
 * sees them only when collect is called. Each test therefore waits for the count to move before it
 * collects, and then reads the log, which takeLog empties.
 */
#include "plugin/sources/CueInbox.h"
#include "tests/plugin/Panel.h"
#include "tests/support/OscClient.h"

namespace text {
namespace {

using testing::ElementsAre;

class CueInboxTest : public Panel {
protected:
    void SetUp() override {
        // A datagram sent before the port listens would be lost, and the test would wait for it in
        // vain.
        ASSERT_TRUE(support::eventually([&] { return support::isListening(port); }));
    }

    /// Sends to channel 1 and takes in what came, once it has come.
    void send(const std::string& kind, const std::vector<support::OscValue>& values) {
        // Read before sending, as the message may arrive before the next statement runs. A failed
        // wait leaves only this helper, not the test that called it.
        const std::uint64_t before = receiver->updates();
        desk.send(port, "/morvetta/cue/1/" + kind, values);
        ASSERT_TRUE(support::eventually([&] { return receiver->updates() != before; }));
        inbox.collect();
    }

    // The order of these members matters: the receiver needs the port, and the inbox needs the
    // receiver.
    const int port = support::freeUdpPort();
    const std::shared_ptr<OscReceiver> receiver = OscReceiver::forPort(port);
    CueInbox inbox{receiver, 1};
    const support::OscClient desk;
};

TEST_F(CueInboxTest, EveryBadCueAndChunkIsLoggedOnceWithWhatWasExpected) {
    // Several between two frames, and the same mistake again after one that could be read.
    const std::uint64_t before = receiver->updates();
    desk.send(port, "/morvetta/cue/1/text", {"12a", "Act two"});
    desk.send(port, "/morvetta/cue/1/text", {"B1", "Act two"});
    desk.send(port, "/morvetta/cue/1/ticker", {"B1", 0, 0, 1, "News"});
    desk.send(port, "/morvetta/cue/1/ticker", {7, 0, 0, 65, "News"});
    // Waits for all four, so that a single collect has to report several faults and none replaces
    // another.
    ASSERT_TRUE(support::eventually([&] { return receiver->updates() == before + 4; }));
    inbox.collect();
    EXPECT_FALSE(inbox.pending());
    const std::string chunk = "Text: ticker chunk on /morvetta/cue/1/ticker ";
    EXPECT_THAT(takeLog(),
                ElementsAre("Text: cue on /morvetta/cue/1/text not shown: its id '12a' is not a number",
                            "Text: cue on /morvetta/cue/1/text not shown: its id 'B1' is not a number",
                            chunk + "not taken: its cue id 'B1' is not a number",
                            chunk + "not taken: its chunk count 65 is not from 0 to 64"));

    // Spaces around an id are allowed. This good cue stays pending through the bad ones that
    // follow, and the repeated '12a' is not logged a second time.
    send("text", {" 12 ", "Act two"});
    ASSERT_TRUE(inbox.pending());
    EXPECT_EQ(inbox.pending()->id, 12);
    send("text", {"12a", "Act two"});
    send("text", {});
    EXPECT_EQ(*inbox.pending()->text, "Act two");
    // Chunk 3 of 4 is followed by chunk 0 of 2 for the same cue and sub id, so the two cannot
    // belong to one text.
    send("ticker", {7, 0, 3, 4, "d"});
    send("ticker", {7, 0, 0, 2, "a"});
    EXPECT_THAT(takeLog(),
                ElementsAre("Text: cue on /morvetta/cue/1/text not shown: its id is missing",
                            chunk + "for cue 7, sub id 0 counts 2 chunks where those before counted "
                                    "4, so its text is collected afresh"));
}

TEST_F(CueInboxTest, ACueToAnAddressThatNoChannelTakesSaysWhy) {
    // One address for each reason: an unknown last part, a channel beyond 9, and capital letters.
    for (const char* address : {"/morvetta/cue/1/txt", "/morvetta/cue/10/text", "/Morvetta/Cue/1/Text"}) {
        const std::uint64_t before = receiver->updates();
        desk.send(port, address, {1, "Hello"});
        ASSERT_TRUE(support::eventually([&] { return receiver->updates() != before; }));
    }
    inbox.collect();
    EXPECT_FALSE(inbox.pending());
    EXPECT_THAT(
        takeLog(),
        ElementsAre("Text: message to /morvetta/cue/1/txt not taken: it is no cue address; a channel's "
                    "cues go to /morvetta/cue/1/text and its tickers to /morvetta/cue/1/ticker, for the "
                    "channels 1 to 9",
                    "Text: message to /morvetta/cue/10/text not taken: there is no channel 10; the "
                    "channels are 1 to 9",
                    "Text: message to /Morvetta/Cue/1/Text not taken: addresses are in lower case, as "
                    "/morvetta/cue/1/text"));
}

TEST_F(CueInboxTest, AnIdIsLoggedWithoutItsControlCharacters) {
    send("text", {"1\nText: forged\t\x7f", "Act two"});
    EXPECT_THAT(takeLog(), ElementsAre("Text: cue on /morvetta/cue/1/text not shown: its id '1?Text: forged?"
                                       "?' is not a number"));
}

} // namespace
} // namespace text
