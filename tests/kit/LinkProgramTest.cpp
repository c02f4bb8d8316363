/*
 * Links shader programs in a real context and checks what is left in GL and what is reported. Each
 * failing case is captured both in the host's log and on standard error, and the count of live GL
 * objects shows whether anything stayed behind.
 */
#include "kit/LinkProgram.h"

#include "host/GlContext.h"
#include "tests/support/GlState.h"
#include "tests/support/HostLogCapture.h"

#include <gmock/gmock.h>

namespace ffglkit {
namespace {

constexpr const char* kVertex = "#version 410 core\nvoid main() { gl_Position = vec4(0.0); }";
constexpr const char* kFragment = "#version 410 core\nout vec4 color; void main() { color = vec4(1.0); }";

TEST(LinkProgramTest, AProgramTakesItsShadersWithIt) {
    const host::GlContext context;
    {
        const GlProgram program = linkProgram(kVertex, kFragment, "demo");
        EXPECT_TRUE(glIsProgram(program.get()));
        // The program and its two shaders, which live on while attached and go when the program is
        // deleted.
        EXPECT_EQ(support::liveGlObjects(), 3);
    }
    EXPECT_EQ(support::liveGlObjects(), 0);
}

TEST(LinkProgramTest, FailuresAreReportedOnBothChannelsAndLeaveNothingBehind) {
    using testing::ContainsRegex;
    // The undeclared names north and south can be found again in the driver's message, whatever
    // its wording.
    const char* badVertex = "#version 410 core\nvoid main() { gl_Position = north; }";
    const char* badFragment = "#version 410 core\nvoid main() { gl_FragDepth = south; }";
    // Declared but not defined, so the shader compiles and only the link fails.
    const char* unresolved = "#version 410 core\nvoid west(); void main() { west(); }";
    const struct {
        const char* vertex;
        const char* fragment;
        std::vector<testing::Matcher<std::string>> lines;
    } cases[] = {
        {badVertex, kFragment, {ContainsRegex("^demo shader error: .*north")}},
        {badVertex,
         badFragment,
         {ContainsRegex("^demo shader error: .*north"), ContainsRegex("^demo shader error: .*south")}},
        {kVertex, unresolved, {ContainsRegex("^demo link error: .*west")}},
    };

    const host::GlContext context;
    for (const auto& each : cases) {
        const support::HostLogCapture log;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(linkProgram(each.vertex, each.fragment, "demo"));
        // Ends the capture before the next case, since googletest allows one at a time.
        const std::string printed = testing::internal::GetCapturedStderr();

        EXPECT_THAT(log.lines(), testing::ElementsAreArray(each.lines));
        for (const std::string& line : log.lines())
            EXPECT_THAT(printed, testing::HasSubstr(line + '\n'));
        EXPECT_EQ(support::liveGlObjects(), 0);
    }
}

} // namespace
} // namespace ffglkit
