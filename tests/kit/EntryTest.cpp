/*
 * Calls a plug-in that throws and checks that the exception comes back as a failed call. Both
 * instances share one module, whose log is a single string that reading empties, so the order of
 * calls and reads matters.
 */
#include "host/Instance.h"

#include <gtest/gtest.h>

namespace {

using ffgl::Call;

TEST(Entry, AnExceptionBecomesAFailedCallThatIsLoggedOnce) {
    const host::Module module(THROWING_PLUGIN);
    const host::Instance first(module, {0, 0, 1, 1});
    const host::Instance second(module, {0, 0, 1, 1});
    const ProcessOpenGLStructTag frame{};
    const double time = 0;
    // Longer than a log line may be: the case below expects its first 255 characters and a
    // newline.
    const std::string longLine = "Morvetta: call 20 failed and was skipped (" + std::string(300, 'x');
    const struct {
        Call call;
        FFMixed input;
        std::string line;
    } cases[] = {
        {Call::DrawFrame, ffgl::fromPointer(&frame),
         "Morvetta: call 17 failed and was skipped (out of memory)\n"},
        {Call::SetTime, ffgl::fromPointer(&time), longLine.substr(0, 255) + "\n"},
        {Call::SetSampleRate, ffgl::fromNumber(1),
         "Morvetta: call 40 failed and was skipped (unknown error)\n"},
        // The dispatcher's own refusals are no news.
        {Call::Resize, ffgl::fromPointer(nullptr), ""},
    };
    for (const auto& c : cases) {
        // Comparing all 64 bits shows that the half above the 32-bit failure code is zero.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(first.call(c.call, c.input)), 0xFFFFFFFFu);
        EXPECT_EQ(first.text("Log"), c.line);
        // The second instance fails alike but adds no line, so a failure is logged once for the
        // module, not per instance.
        EXPECT_EQ(second.call(c.call, c.input).number, FF_FAIL);
        EXPECT_EQ(first.text("Log"), "");
    }
}

TEST(Entry, AnInstanceThatCannotStartIsReleasedAndRefused) {
    const host::Module module(THROWING_PLUGIN);
    const FFGLViewportStructTag refused{};
    // A width of 0 makes InitGL fail, and DeInitGL must still run.
    EXPECT_TRUE(ffgl::isFailure(module.call(Call::Instantiate, ffgl::fromPointer(&refused)).pointer));
    EXPECT_EQ(host::Instance(module, {0, 0, 1, 1}).text("Log"), "released\n");
}

} // namespace
