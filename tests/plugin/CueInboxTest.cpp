#include "plugin/sources/CueInbox.h"
#include "tests/plugin/Panel.h"
#include "tests/support/OscClient.h"

namespace text {
namespace {

using testing::ElementsAre;

class CueInboxTest : public Panel {
protected:
    void SetUp() override {
        ASSERT_TRUE(support::eventually([&] { return support::isListening(port); }));
    }

    /// Sends to channel 1 and takes in what came, once it has come.
    void send(const std::string& kind, const std::vector<support::OscValue>& values) {
        const std::uint64_t before = receiver->updates();
        desk.send(port, "/morvetta/cue/1/" + kind, values);
        ASSERT_TRUE(support::eventually([&] { return receiver->updates() != before; }));
        inbox.collect();
    }

    const int port = support::freeUdpPort();
    const std::shared_ptr<OscReceiver> receiver = OscReceiver::forPort(port);
    CueInbox inbox{receiver, 1};
    const support::OscClient desk;
};

TEST_F(CueInboxTest, AnIdThatIsNoNumberIsLoggedOnceForEachRunOfThem) {
    send("text", {"12a", "Act two"});
    send("text", {"B1", "Act two"});
    send("ticker", {"B1", 0, 0, 1, "News"});
    send("ticker", {7, 0, 0, 65, "News"});
    EXPECT_FALSE(inbox.pending());
    EXPECT_THAT(takeLog(),
                ElementsAre("Text: cue on /morvetta/cue/1/text not shown: its id '12a' is not a number",
                            "Text: ticker chunk on /morvetta/cue/1/ticker not taken: it needs a cue "
                            "id, a sub id, a chunk index and a chunk count of at most 64, all numbers"));

    send("text", {" 12 ", "Act two"});
    ASSERT_TRUE(inbox.pending());
    EXPECT_EQ(inbox.pending()->id, 12);
    send("text", {});
    EXPECT_EQ(*inbox.pending()->text, "Act two");
    EXPECT_THAT(takeLog(), ElementsAre("Text: cue on /morvetta/cue/1/text not shown: its id is missing"));
}

TEST_F(CueInboxTest, AnIdIsLoggedWithoutItsControlCharacters) {
    send("text", {"1\nText: forged\t\x7f", "Act two"});
    EXPECT_THAT(takeLog(), ElementsAre("Text: cue on /morvetta/cue/1/text not shown: its id '1?Text: forged?"
                                       "?' is not a number"));
}

} // namespace
} // namespace text
