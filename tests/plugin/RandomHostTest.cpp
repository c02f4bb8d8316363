#include "tests/plugin/RandomHost.h"
#include "tests/support/GlState.h"

#include <cmath>

namespace support {
namespace {

class AnyInput : public Show, public testing::WithParamInterface<unsigned> {};

void restoreDefaults(Deck& deck) {
    for (const host::Parameter& parameter : deck.module().parameters()) {
        if (ffgl::holdsText(parameter.type))
            deck.setText(parameter.name, parameter.defaultText);
        else
            deck.setValue(parameter.name, parameter.defaultValue);
    }
}

TEST_P(AnyInput, DoesNoHarmAndLeavesNoTrace) {
    {
        RandomHost host(module, GetParam(), 25);
        for (int step = 0; step < 1200 && !HasFailure(); ++step)
            host.step();

        Deck& deck = host.survivor();
        restoreDefaults(deck);
        // A text that has ended stays so until the clip restarts.
        deck.setTime(1e6, 0);
        EXPECT_THAT(deck.with({{"Video", "Off"}, {"Font", "DejaVu Sans"}}), Shows(typed("Text")));
    }
    EXPECT_EQ(liveGlObjects(), 0);
}

INSTANTIATE_TEST_SUITE_P(Seed, AnyInput, testing::Values(1, 2, 3, 4));

class WildValue : public Show, public testing::WithParamInterface<float> {};

/// With everything switched on, so that no parameter goes unread.
TEST_P(WildValue, InAnyParameterLastsOnlyAsLongAsItIsSet) {
    const Settings everything = {
        {"Text", "A\tb|c\td|e"},   {"Look", "Neon"},           {"Plate", "Lines"},
        {"Plate Radius", "20"},    {"Shadow", "Drop + Inner"}, {"Fill Mode", "Stripes"},
        {"Wrap", "Box"},           {"Show Box", "on"},         {"L2 Style", "Own"},
        {"Columns", "2 Columns"},  {"A1 Preset", "Jitter"},    {"A1 Target", "Text + Plate"},
        {"Scroll Position", "0.5"}};
    const FFGLViewportStructTag small{0, 0, 96, 54};
    for (const Settings& variant :
         {Settings{{"Display", "Roll"}, {"Roll Loop", "off"}}, {{"Path", "Arc"}, {"3D", "Extrude"}}}) {
        Deck deck(module, everything + variant);
        deck.call(ffgl::Call::Resize, ffgl::fromPointer(&small));
        const host::Image sane = deck.still();
        for (const host::Parameter& parameter : module.parameters()) {
            // The other blocks are read by the same code as the first, and a menu may rightly set off
            // changes.
            const bool repeated = parameter.group.ends_with('3') || parameter.group.ends_with('4') ||
                                  parameter.group == "Animator 2";
            if (repeated || ffgl::holdsText(parameter.type) || parameter.type == ffgl::ParamType::Option)
                continue;
            const float old = deck.value(parameter.name);
            deck.setValue(parameter.name, GetParam());
            deck.frame();
            deck.setValue(parameter.name, old);
            deck.frame();
            ASSERT_THAT(deck.picture(), Shows(sane)) << parameter.name;
        }
        EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    }
}

INSTANTIATE_TEST_SUITE_P(Any, WildValue, testing::Values(NAN, INFINITY, 1e30f, -1e30f));

} // namespace
} // namespace support
