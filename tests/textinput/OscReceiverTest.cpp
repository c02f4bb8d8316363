/*
 * Exercises the receiver over real UDP sockets on this machine, from port parsing and sharing to
 * replies, floods and signals. The receiver takes datagrams in on its own thread, so a test sends,
 * waits until updates() has grown, and then reads the stored values, tickers or senders.
 * Conversation wraps that order for most tests: its constructor waits for the bound port, and
 * deliver waits for the message.
 */
#include "textinput/OscReceiver.h"

#include "tests/support/OscClient.h"
#include "textinput/Placeholders.h"

#include <gmock/gmock.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>

namespace text {
namespace {

using namespace std::string_literals;
using support::eventually;
using support::freeUdpPort;
using support::isListening;
using testing::ElementsAre;
using testing::Pair;

/// A receiver that has bound its port, and a sender.
struct Conversation {
    // A datagram sent to a port that is not yet bound is lost, so sending has to wait for this.
    Conversation() {
        EXPECT_TRUE(eventually([&] { return isListening(port); }));
    }

    /// Returns once the receiver has taken the message in.
    void deliver(const std::string& address, const std::vector<support::OscValue>& values) const {
        // Read before sending, since the receiver may take the message in before send returns. The
        // counter does not tell whose message arrived, so no other sender may be active meanwhile.
        const std::uint64_t before = receiver->updates();
        client.send(port, address, values);
        ASSERT_TRUE(eventually([&] { return receiver->updates() > before; }));
    }

    std::string valueOf(const std::string& address) const {
        // An address without a value leaves this word in place, which lets tests tell it from an
        // empty value.
        std::string value = "none";
        receiver->value(address, value);
        return value;
    }

    // Members are initialised in this order, and the receiver needs the port number. The
    // constructor's wait runs after all three exist.
    const int port = freeUdpPort();
    const std::shared_ptr<OscReceiver> receiver = OscReceiver::forPort(port);
    const support::OscClient client;
};

TEST(OscReceiver, ReadsAPortText) {
    // 0 stands for a refused text. 4294976297 is 2^32 + 9001 and would pass as 9001 if it were cut
    // to 32 bits.
    const std::pair<const char*, int> cases[] = {
        {" 90\t01 ", 9001}, {"00080", 80}, {"65535", 65535}, {"65536", 0},
        {"9001x", 0},       {"-1", 0},     {"", 0},          {"4294976297", 0},
    };
    for (const auto& [text, port] : cases)
        EXPECT_EQ(parseOscPort(text), port) << text;
}

TEST(OscReceiver, ParsingAppendsJoinedArguments) {
    const std::string bytes = support::oscMessage("/b", {1, "two"});
    std::vector<std::pair<std::string, std::string>> messages = {{"/a", ""}};
    OscReceiver::parsePacket(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), messages);
    EXPECT_THAT(messages, ElementsAre(Pair("/a", ""), Pair("/b", "1 two")));
}

TEST(OscReceiver, APortIsSharedWhileHeldAndFreeAfterwards) {
    for (const int port : {-1, 0, 65536})
        EXPECT_EQ(OscReceiver::forPort(port), nullptr);

    const int port = freeUdpPort();
    // The second round shows that a port can be opened again after its last holder has let go.
    for (int round = 0; round < 2; ++round) {
        std::shared_ptr<OscReceiver> receiver = OscReceiver::forPort(port);
        EXPECT_EQ(OscReceiver::forPort(port), receiver);
        EXPECT_TRUE(eventually([&] { return isListening(port); }));
        receiver.reset();
        // Checked without waiting: the port must already be closed when the last reset returns.
        EXPECT_FALSE(isListening(port));
    }
}

TEST(OscReceiver, KeepsTheLastArgumentsForPlaceholders) {
    const Conversation osc;
    osc.deliver("/score", {0, 0});
    // Replaces the whole argument list of the first message, which had fewer arguments.
    osc.deliver("/score", {2, "{day}", 0.5f});
    std::vector<std::string> args;
    EXPECT_FALSE(osc.receiver->args("/other", args));
    EXPECT_TRUE(osc.receiver->args("/score", args));
    EXPECT_THAT(args, ElementsAre("2", "{day}", "0.5"));

    PlaceholderContext context;
    context.receiver = osc.receiver.get();
    // The braces that came in as an argument are not expanded again, and an address never heard
    // from becomes empty text.
    EXPECT_EQ(expandPlaceholders("[{osc:/score}][{osc:/other}]", context), "[2 {day} 0.5][]");
    OscPeer peer;
    // A sender is not kept for an address outside the cue addresses.
    EXPECT_FALSE(osc.receiver->sender("/score", peer));
}

TEST(OscReceiver, AFloodOfLargeMessagesLeavesTheCueAsItWas) {
    const Conversation osc;
    const std::string cue(40000, 'c');
    osc.deliver(cueAddress("1"), {1, cue});
    // 24 MB in all, to addresses well below the cap on their number.
    const std::string bulk(10000, 'b');
    // A failed ASSERT inside deliver leaves only deliver, so the loop checks HasFailure itself;
    // otherwise every further message would wait out its timeout too.
    for (int n = 0; n < 2400 && !HasFailure(); ++n)
        osc.deliver("/bulk/" + std::to_string(n), {bulk});

    // Compared within EXPECT_TRUE so that a failure does not print 40,000 characters.
    EXPECT_TRUE(osc.valueOf(cueAddress("1")) == "1 " + cue);
    PlaceholderContext context;
    context.receiver = osc.receiver.get();
    EXPECT_TRUE(expandPlaceholders("{osc:/morvetta/cue/1/text}", context) == "1 " + cue);
    OscPeer peer;
    EXPECT_TRUE(osc.receiver->sender(cueAddress("1"), peer));
    EXPECT_EQ(osc.valueOf("/bulk/0"), bulk);

    // Replacing the cue by one of no greater size is always taken in.
    osc.deliver(cueAddress("1"), {2, "next"});
    EXPECT_EQ(osc.valueOf(cueAddress("1")), "2 next");
}

TEST(OscReceiver, ReassemblesATickerSentOutOfOrder) {
    const Conversation osc;
    const std::string address = "/morvetta/cue/1/ticker";
    const std::string middle(20000, 'm');
    long long cue = 0, sub = 0;
    std::string text;
    // The arguments are cue id, sub id, chunk index, chunk count and text. Chunks arrive as 2, 0,
    // 1, and their numbers as integer, float, string, 64-bit integer and double, all of which must
    // count as the same cue 5 and sub 1.
    osc.deliver(address, {5, 1, 2, 3, "end"});
    osc.deliver(address, {5.0f, "1", 0, 3, "start"});
    EXPECT_FALSE(osc.receiver->ticker(address, cue, sub, text));
    osc.deliver(address, {std::int64_t{5}, 1.0, 1, 3, middle});
    ASSERT_TRUE(osc.receiver->ticker(address, cue, sub, text));
    EXPECT_EQ(std::tie(cue, sub, text), std::tuple(5, 1, "start" + middle + "end"));
}

TEST(OscReceiver, AnswersTheCueSenderFromItsOwnPort) {
    const Conversation osc;
    osc.deliver("/morvetta/cue/2/text", {7, "Hello"});
    OscPeer peer;
    ASSERT_TRUE(osc.receiver->sender(cueAddress("2"), peer));
    // The loopback address as a number with its first byte highest.
    EXPECT_EQ(peer.address, 0x7F000001u);
    EXPECT_EQ(peer.port, osc.client.port());

    const auto state = encodeCueState("2", 7, 1, CuePhase::Leaving, "abcd1234", 8);
    // An empty packet and a peer with port 0 are refused with false.
    EXPECT_FALSE(osc.receiver->sendTo(peer, {}));
    EXPECT_FALSE(osc.receiver->sendTo({peer.address, 0}, state));
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(osc.receiver->sendTo(peer, state));
        const std::optional<support::OscReply> reply = osc.client.receive();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->address, "/morvetta/cue/2/state");
        // CuePhase::Leaving travels as the integer 3.
        EXPECT_EQ(reply->values, (std::vector<support::OscValue>{7, 1, 3, "abcd1234", 8}));
        // The reply must leave through the bound socket, so that the cue sender sees it come from
        // the port it sent to.
        EXPECT_EQ(reply->fromPort, osc.port);
    }
}

TEST(OscReceiver, DropsMalformedDatagramsAndServesTheNext) {
    const Conversation osc;
    // The last entry, 65507 bytes, is the largest payload of a UDP datagram over IPv4.
    for (const std::string& bytes :
         {""s, "/bad"s, "/bad\0\0\0\0,i\0\0"s, "#bundle\0time-tag\xFF\xFF\xFF\xFF"s, std::string(65507, '/')})
        osc.client.sendRaw(osc.port, bytes);
    osc.deliver("/good", {1});
    EXPECT_EQ(osc.valueOf("/good"), "1");
    EXPECT_EQ(osc.valueOf("/bad"), "none");
    // Counts accepted messages, so the five datagrams before /good have left no trace.
    EXPECT_EQ(osc.receiver->updates(), 1u);
}

TEST(OscReceiver, BindsABusyPortOnceItIsFree) {
    const int port = freeUdpPort();
    std::optional<support::OscClient> occupant(port);
    // A receiver is handed out even though its port is taken; binding is retried later.
    const auto receiver = OscReceiver::forPort(port);
    const OscPeer self{0x7F000001, static_cast<std::uint16_t>(port)};
    // Nothing shows that the first attempt has failed, so it is given ample time to.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(receiver->sendTo(self, {'/', 0, 0, 0}));

    occupant.reset();
    // sendTo succeeds once the port is bound. The receiver is its own peer here, and the four
    // bytes are a complete message to the address /, so the first success brings exactly one
    // update.
    EXPECT_TRUE(eventually([&] { return receiver->sendTo(self, {'/', 0, 0, 0}); }));
    EXPECT_TRUE(eventually([&] { return receiver->updates() == 1; }));
}

TEST(OscReceiver, WorksInAHostWithManyFilesOpen) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    if (limit.rlim_cur < 2 * FD_SETSIZE || setrlimit(RLIMIT_NOFILE, &limit) != 0)
        GTEST_SKIP() << "this process may not open enough files";
    std::vector<Descriptor> files;
    // Uses up the low descriptor numbers before the receiver exists, so that its socket gets one
    // above FD_SETSIZE, which an fd_set for select() cannot hold.
    while (files.size() < FD_SETSIZE + 100)
        files.emplace_back(open("/dev/null", O_RDONLY));

    const Conversation osc;
    osc.deliver("/a", {1});
    EXPECT_EQ(osc.valueOf("/a"), "1");
}

TEST(OscReceiver, LosesNothingToSignals) {
    // Must come before the mask is changed: a new thread inherits the mask of its creator, and the
    // receiver's thread would then block the signal as well.
    const Conversation osc;
    // Blocked here and only now, the signal can land on no thread but the receiver's.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGUSR1);
    // Needed because the default action of SIGUSR1 ends the process.
    std::signal(SIGUSR1, [](int) {});
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    for (int n = 0; n < 200 && !HasFailure(); ++n) {
        kill(getpid(), SIGUSR1);
        osc.deliver("/n", {n});
    }
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

TEST(OscReceiver, ReadersSeeWholeMessagesDuringAFlood) {
    const Conversation osc;
    std::atomic<bool> flooding = true;
    std::thread flood([&] {
        const support::OscClient client;
        for (int n = 0; n < 20000; ++n) {
            // Both arguments are the same number, so a reader that saw parts of two messages would
            // find them unequal.
            client.send(osc.port, "/pair", {n, n});
            // A complete ticker in one chunk, index 0 of 1, whose text repeats its cue id.
            client.send(osc.port, cueTickerAddress("1"), {n, n, 0, 1, std::to_string(n)});
            // Announces two integers but carries four bytes, so the whole message has to be
            // dropped.
            client.sendRaw(osc.port, "/pair\0\0\0,ii\0torn"s);
        }
        flooding = false;
    });
    while (flooding && !HasFailure()) {
        // The starting values agree with each other too, so reading before the first message has
        // arrived passes.
        std::vector<std::string> pair = {"0", "0"};
        osc.receiver->args("/pair", pair);
        EXPECT_THAT(pair, ElementsAre(pair[0], pair[0]));
        long long cue = 0, sub = 0;
        std::string text = "0";
        osc.receiver->ticker(cueTickerAddress("1"), cue, sub, text);
        EXPECT_EQ(text, std::to_string(cue));
    }
    // Also reached after a failure; destroying a thread that is still joinable would terminate the
    // process.
    flood.join();

    // The system drops datagrams for as long as its queue is full.
    EXPECT_TRUE(eventually([&] {
        // Sends again on every attempt, since any single datagram may be lost.
        osc.client.send(osc.port, cueAddress("1"), {1, "last"});
        return osc.valueOf(cueAddress("1")) == "1 last";
    }));
}

} // namespace
} // namespace text
