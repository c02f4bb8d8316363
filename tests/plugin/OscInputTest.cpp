#include "plugin/sources/OscInput.h"
#include "tests/plugin/Panel.h"
#include "tests/support/OscClient.h"

namespace text {
namespace {

using OscInputTest = Panel;

TEST_F(OscInputTest, ListensWhereItIsToldAndForCuesByDefault) {
    OscInput input;
    input.follow(params);
    EXPECT_EQ(input.receiver(), nullptr);
    params.set(Param::Source, Source::Cue);
    input.follow(params);
    const std::string port = std::to_string(support::freeUdpPort());
    for (const std::string& typed : {port, " " + port}) {
        params.storeText(Param::OscPort, typed);
        input.follow(params);
    }
    EXPECT_THAT(takeLog(), testing::ElementsAre("Text: listening for OSC on port 9001",
                                                "Text: listening for OSC on port " + port));
}

TEST_F(OscInputTest, ATextThatIsNoPortIsToldOnceWithThePortUsed) {
    OscInput input;
    for (const char* typed : {"abc", "abc", "70000", "0", ""}) {
        params.storeText(Param::OscPort, typed);
        input.follow(params);
    }
    params.set(Param::Source, Source::Cue);
    for (const char* typed : {"9OO1", "9OO1", " "}) {
        params.storeText(Param::OscPort, typed);
        input.follow(params);
    }
    EXPECT_THAT(takeLog(),
                testing::ElementsAre(
                    "Text: OSC Port 'abc' is not a port number from 1 to 65535; not listening for OSC",
                    "Text: OSC Port '70000' is not a port number from 1 to 65535; not listening for OSC",
                    "Text: OSC Port '0' is not a port number from 1 to 65535; not listening for OSC",
                    "Text: OSC Port '9OO1' is not a port number from 1 to 65535; using port 9001",
                    "Text: listening for OSC on port 9001"));
}

} // namespace
} // namespace text
