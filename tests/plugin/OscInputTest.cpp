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

} // namespace
} // namespace text
