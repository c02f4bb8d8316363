/*
 * Runs whole instances that listen for cues over OSC and checks both the picture and the state
 * messages sent back. The fixture's desk is sender and listener at once: it sends a cue, the deck
 * draws, and the replies waiting at the desk tell the phase. Pictures are compared with those of
 * the same text typed in. The later tests replace the receiver, block its port and flood it while
 * frames are drawn.
 */
#include "host/Idle.h"
#include "tests/plugin/Show.h"
#include "tests/support/OscClient.h"

#include <atomic>
#include <set>
#include <thread>

namespace support {
namespace {

using host::Image;
using namespace std::chrono_literals;

/// The cue id, the sub id, the phase and the next cue id of a state message.
using State = std::array<int, 4>;

class Cues : public Show {
protected:
    void SetUp() override {
        // The instance has to draw a frame before its port is waited for; cues sent earlier would
        // be lost.
        deck.frame();
        ASSERT_TRUE(eventually([&] { return isListening(port); }));
    }

    /// Sends, and draws once the receiver has gone back to sleep.
    Image send(const std::string& kind, const std::vector<OscValue>& values) {
        desk.send(port, "/morvetta/cue/" + kind, values);
        host::waitForOtherThreads();
        return deck.still();
    }

    /// The newest of the state messages that have come, all of which are taken.
    State lastState() {
        // Stays at -1 if no message has come, which no expected state matches. The tag, value 3,
        // is gathered apart, as it is text and names the sender.
        State state{-1, -1, -1, -1};
        while (const std::optional<OscReply> reply = desk.receive(0ms)) {
            const auto number = [&](int i) { return std::get<std::int32_t>(reply->values.at(i)); };
            state = {number(0), number(1), number(2), number(4)};
            address = reply->address;
            tags.insert(std::get<std::string>(reply->values.at(3)));
        }
        return state;
    }

    const int port = freeUdpPort();
    const Settings listening = {{"OSC Port", std::to_string(port)}, {"Source", "Cue"}};
    Deck deck{module, listening};
    OscClient desk;
    std::string address;
    std::set<std::string> tags;
};

TEST_F(Cues, ACueEntersIsUpdatedReplacedAndEndsAndTheSenderHearsOfIt) {
    deck.apply({{"A1 Preset", "Fade In"}, {"Replay on Slide Change", "2"}, {"Replay", "Out, then In"}});
    // As the states below show, phase 1 is entering, 2 shown, 3 leaving, 4 gone and 0 nothing to
    // show. The last number is the cue to come, or the current one if none waits.
    EXPECT_THAT(send("1/text", {1, "Ada", "Host"}), IsBlank());
    EXPECT_EQ(lastState(), (State{1, 0, 1, 1}));
    EXPECT_EQ(address, "/morvetta/cue/1/state");
    EXPECT_THAT(deck.atBeat(2), Shows(typed("Ada|Host")));
    EXPECT_EQ(lastState(), (State{1, 0, 2, 1}));

    EXPECT_THAT(send("1/text", {1, "Ada", "Guest"}), Shows(typed("Ada|Guest"))) << "an update has no replay";
    // Channel 2 does not disturb this deck, but its cue is kept and appears once the deck is
    // switched to that channel further down.
    EXPECT_THAT(send("2/text", {7, "Elsewhere"}), Shows(typed("Ada|Guest")));
    EXPECT_THAT(send("1/text", {2, "Bo"}), Shows(typed("Ada|Guest")));
    EXPECT_EQ(lastState(), (State{1, 0, 3, 2}));
    EXPECT_THAT(deck.atBeat(4), IsBlank());
    EXPECT_EQ(lastState(), (State{2, 0, 1, 2}));
    EXPECT_THAT(deck.atBeat(6), Shows(typed("Bo")));

    // The operator thinks again before the cue has left.
    send("1/text", {3, "Cy"});
    // Cue 2 is on its way out for cue 3 here. Sending 2 again brings it back at once and drops the
    // change.
    deck.atBeat(7);
    EXPECT_THAT(send("1/text", {2, "Bo"}), Shows(typed("Bo")));
    EXPECT_EQ(lastState(), (State{2, 0, 2, 2}));

    deck.set("Auto Out", "0.5");
    EXPECT_TRUE(deck.playUntil([&] { return lastState() == State{2, 0, 3, 2}; }));
    // Two beats pass in a second, so this is 2.1 beats from now, enough for the cue to leave.
    EXPECT_THAT(deck.atBeat(deck.time * 2 + 2.1), IsBlank());
    EXPECT_EQ(lastState(), (State{2, 0, 4, 2}));
    EXPECT_THAT(send("1/text", {4, " "}), IsBlank());
    EXPECT_EQ(lastState(), (State{4, 0, 0, 4}));
    // Nothing has changed since the last state, so only a repeated message can satisfy this.
    EXPECT_TRUE(deck.playUntil([&] { return lastState() == State{4, 0, 0, 4}; })) << "a heartbeat";

    EXPECT_THAT(deck.with({{"Cue Channel", "2"}, {"A1 Mode", "Off"}, {"Auto Out", "0"}}),
                Shows(typed("Elsewhere")));
    EXPECT_EQ(lastState(), (State{7, 0, 2, 7}));
    EXPECT_EQ(address, "/morvetta/cue/2/state");
    EXPECT_THAT(tags, testing::ElementsAre(testing::MatchesRegex("[0-9a-z]{8}")));

    // This instance starts after the cue was sent and still shows it, as the receiver on the port
    // holds it for both.
    EXPECT_THAT(Deck(module, listening + Settings{{"Cue Channel", "2"}}).still(), Shows(typed("Elsewhere")));
    lastState();
    EXPECT_EQ(tags.size(), 2u) << "a second instance on the port";
}

TEST_F(Cues, AChunkedTickerTakesOverAtTheEndOfThePass) {
    const host::Pixel red{255, 0, 0, 255}, green{0, 255, 0, 255};
    deck.apply({{"Display", "Ticker"}, {"Scroll Position", "0.5"}, {"Edge Fade", "0"}, {"Separator", " "}});
    // The numbers are cue id, sub id, chunk index and chunk count. Chunk 1 of 2 comes first, and
    // nothing shows until chunk 0 completes the text.
    EXPECT_THAT(send("1/ticker", {5, 1, 1, 2, "HHHH"}), IsBlank());
    const Image before = send("1/ticker", {5, 1, 0, 2, "{#f00}HHHH"});
    EXPECT_GT(boundsOf(before, red).width(), 100);
    EXPECT_THAT(send("1/ticker", {5, 2, 0, 1, "{#0f0}HHH"}), Shows(before));
    EXPECT_EQ(lastState(), (State{5, 1, 2, 5}));

    deck.set("Scroll Speed", "600");
    EXPECT_TRUE(deck.playUntil([&] { return boundsOf(deck.picture(), green).width() > 40; }));
    // With the scroll stopped, both texts stand in one picture. The expected gap is 1053 * 40 /
    // 2048 = 20.6 pixels, and 21.6 with the one added.
    const Image both = deck.with({{"Scroll Speed", "0"}});
    // Between the stems of the two texts lie a space and two side bearings of DejaVu Sans at 40 px.
    EXPECT_NEAR(boundsOf(both, green).left - boundsOf(both, red).right, (651 + 2 * 201) * 40.0 / 2048 + 1,
                1.5);
    EXPECT_EQ(lastState(), (State{5, 2, 2, 5}));
    deck.set("Scroll Speed", "2000");
    EXPECT_TRUE(deck.playUntil([&] { return boundsOf(deck.picture(), red).width() == 0; }));
    EXPECT_GT(boundsOf(deck.picture(), green).width(), 300);
}

TEST_F(Cues, ANewReceiverStartsEmptyAndABusyPortIsTakenOnceItIsFree) {
    EXPECT_THAT(send("1/text", {1, "Old"}), Shows(typed("Old")));
    // The receiver is replaced while no cue is read, so the new one may well get the old one's memory.
    deck.with({{"Source", "Input"}, {"OSC Port", ""}});
    {
        // Holds the port, so the new receiver cannot open it until this block ends. The picture
        // must be blank and not show the old cue.
        const OscClient squatter(port);
        EXPECT_THAT(deck.with(listening), IsBlank());
    }
    ASSERT_TRUE(deck.playUntil([&] { return isListening(port); }));
    EXPECT_THAT(send("1/text", {1, "New"}), Shows(typed("New")));

    // Sent while the deck still reads cues; the value is kept until a text asks for it.
    desk.send(port, "/score", {3, "all"});
    deck.apply({{"Source", "Input"}, {"Text", "Now {osc:/score}"}});
    EXPECT_TRUE(deck.playUntilShowing(typed("Now 3 all")));
}

TEST_F(Cues, FramesKeepComingThroughAFloodAndTheLastCueIsShown) {
    constexpr int kDatagrams = 40000;
    const Image last = typed("The last");
    std::atomic<int> frames = 0;
    std::atomic<bool> flooding = true;
    std::thread flood([&] {
        const OscClient sender;
        for (int i = 0; i < kDatagrams; ++i) {
            const std::string cue = oscMessage("/morvetta/cue/1/text", {i, "Cue " + std::to_string(i)});
            // In turn a whole cue, a cue cut short, an unrelated address, and a ticker chunk whose
            // index may be 5 or 6 although the count is 5.
            switch (i % 4) {
            case 0: sender.sendRaw(port, cue); break;
            case 1: sender.sendRaw(port, cue.substr(0, i % cue.size())); break;
            case 2: sender.send(port, "/noise/" + std::to_string(i), {std::string(i % 1000, 'x')}); break;
            default: sender.send(port, "/morvetta/cue/1/ticker", {i, i, i % 7, 5, "chunk"});
            }
            // The flood lasts for at least forty frames, however fast it can be sent.
            EXPECT_TRUE(eventually([&] { return frames >= i / 1000; }));
        }
        flooding = false;
    });
    // Counting here is what lets the sending thread go on, as it waits for one more frame with
    // each thousand messages.
    for (; flooding; ++frames)
        deck.frame();
    flood.join();
    host::waitForOtherThreads();
    // The id 40000 is one above the last of the flood, so this is a new cue whatever was lost.
    EXPECT_THAT(send("1/text", {kDatagrams, "The last"}), Shows(last));
}

} // namespace
} // namespace support
