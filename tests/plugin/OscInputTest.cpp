/*
 * Drives an OscInput from a Panel's parameters, much as a plugin does frame by frame, and judges
 * it by its receiver and by the lines it sends to the host's log. Source and OSC Port decide
 * whether there is a receiver and on which port. Binding finishes some time after the receiver is
 * made, so the tests go through a helper that waits for the result and follows once more to have
 * it logged. Taking the log empties it, so each check sees only the lines since the one before.
 */
#include "plugin/sources/OscInput.h"
#include "tests/plugin/Panel.h"
#include "tests/support/OscClient.h"

#include <optional>

namespace text {
namespace {

using OscInputTest = Panel;
using testing::ElementsAre;

/// Follows the parameters until the receiver has tried to bind its port, and once more to tell how it went.
void follow(OscInput& input, const Parameters& params) {
    input.follow(params);
    // No receiver exists while no port is wanted, and then there is nothing to wait for.
    if (input.receiver()) {
        EXPECT_TRUE(
            support::eventually([&] { return input.receiver()->bindResult() != OscReceiver::kBindPending; }));
    }
    input.follow(params);
}

/// Another program may hold the default port.
const auto kToldOf9001 = testing::AnyOf("Text: listening for OSC on port 9001",
                                        testing::StartsWith("Text: cannot listen for OSC on port 9001: "));

TEST_F(OscInputTest, ListensWhereItIsToldAndForCuesByDefault) {
    OscInput input;
    follow(input, params);
    EXPECT_EQ(input.receiver(), nullptr);
    params.set(Param::Source, Source::Cue);
    follow(input, params);
    const std::string port = std::to_string(support::freeUdpPort());
    // The space before the number is ignored: the second text means the same port, so it adds no
    // line to the log.
    for (const std::string& typed : {port, " " + port}) {
        params.storeText(Param::OscPort, typed);
        follow(input, params);
    }
    EXPECT_THAT(takeLog(), ElementsAre(kToldOf9001, "Text: listening for OSC on port " + port));
}

TEST_F(OscInputTest, APortHeldElsewhereIsToldOnceAndThenWhenItIsHad) {
    const int port = support::freeUdpPort();
    // Optional, so that the port can be given up halfway through the test.
    std::optional<support::OscClient> occupant(port);
    OscInput input;
    params.storeText(Param::OscPort, std::to_string(port));
    // Three failing rounds must leave one line, not three.
    for (int frame = 0; frame < 3; ++frame)
        follow(input, params);
    EXPECT_THAT(takeLog(), ElementsAre("Text: cannot listen for OSC on port " + std::to_string(port) +
                                       ": Address already in use; trying again every 2 seconds"));
    occupant.reset();
    EXPECT_TRUE(support::eventually([&] {
        input.follow(params);
        return input.receiver()->bindResult() == 0;
    }));
    // The bind can succeed after the last follow and before the check beside it, so one more
    // follow is needed to log it.
    input.follow(params);
    EXPECT_THAT(takeLog(), ElementsAre("Text: listening for OSC on port " + std::to_string(port)));
}

TEST_F(OscInputTest, ATextThatIsNoPortIsToldOnceWithThePortUsed) {
    OscInput input;
    // The repeated text is told once, and the empty one is no mistake and adds no line.
    for (const char* typed : {"abc", "abc", "70000", "0", ""}) {
        params.storeText(Param::OscPort, typed);
        follow(input, params);
    }
    // Cues need a port, so a bad text now falls back to 9001. The blank text at the end means 9001
    // too, so nothing changes and nothing is logged.
    params.set(Param::Source, Source::Cue);
    for (const char* typed : {"9OO1", "9OO1", " "}) {
        params.storeText(Param::OscPort, typed);
        follow(input, params);
    }
    EXPECT_THAT(
        takeLog(),
        ElementsAre("Text: OSC Port 'abc' is not a port number from 1 to 65535; not listening for OSC",
                    "Text: OSC Port '70000' is not a port number from 1 to 65535; not listening for OSC",
                    "Text: OSC Port '0' is not a port number from 1 to 65535; not listening for OSC",
                    "Text: OSC Port '9OO1' is not a port number from 1 to 65535; using port 9001",
                    kToldOf9001));
}

TEST_F(OscInputTest, EveryChangeOfThePortIsTold) {
    OscInput input;
    params.storeText(Param::OscPort, "abc");
    follow(input, params);
    // The text stays bad throughout and is not complained about again. Cue opens the default port
    // all the same, and going back to Input closes it.
    for (const Source source : {Source::Cue, Source::Input}) {
        params.set(Param::Source, source);
        follow(input, params);
    }
    EXPECT_THAT(
        takeLog(),
        ElementsAre("Text: OSC Port 'abc' is not a port number from 1 to 65535; not listening for OSC",
                    kToldOf9001, "Text: not listening for OSC"));
}

} // namespace
} // namespace text
