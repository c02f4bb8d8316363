/*
 * Puts the plug-in through senseless input and checks that the picture recovers. One test runs a
 * RandomHost, resets its surviving deck and compares it with a fresh instance. The others set
 * single parameters to values that are not finite or far out of range: one wants no trace after
 * the old value is back, one compares the wild picture with that of a legal value, and one repeats
 * two scenes with a limit on the inked area.
 */
#include "tests/plugin/RandomHost.h"
#include "tests/support/GlState.h"

#include <algorithm>
#include <cmath>

namespace support {
namespace {

class AnyInput : public Show, public testing::WithParamInterface<unsigned> {};

// Goes through the deck's own setters, so a reset is one more series of parameter changes and not
// a new instance.
void restoreDefaults(Deck& deck) {
    for (const host::Parameter& parameter : deck.module().parameters()) {
        if (ffgl::holdsText(parameter.type))
            deck.setText(parameter.name, parameter.defaultText);
        else
            deck.setValue(parameter.name, parameter.defaultValue);
    }
}

// The run stops at the first failed step, since later failures would tell little about its cause.
// The inner block destroys the host and its decks before the GL objects are counted; outside it, a
// count of zero would be impossible.
TEST_P(AnyInput, DoesNoHarmAndLeavesNoTrace) {
    {
        RandomHost host(module, GetParam(), 25);
        for (int step = 0; step < 1200 && !HasFailure(); ++step)
            host.step();

        Deck& deck = host.survivor();
        restoreDefaults(deck);
        // A text that has ended stays so until the clip restarts.
        deck.setTime(1e6, 0);
        // These two settings repeat what the constructor of the fresh deck behind typed() applies,
        // so that both sides draw under the same conditions.
        EXPECT_THAT(deck.with({{"Video", "Off"}, {"Font", "DejaVu Sans"}}), Shows(typed("Text")));
    }
    EXPECT_EQ(liveGlObjects(), 0);
}

INSTANTIATE_TEST_SUITE_P(Seed, AnyInput, testing::Values(1, 2, 3, 4));

class WildValue : public Show, public testing::WithParamInterface<float> {};

/// With everything switched on, so that no parameter goes unread.
TEST_P(WildValue, InAnyParameterLastsOnlyAsLongAsItIsSet) {
    // The two variants below are added to these: a roll that does not loop, and an extruded text
    // on an arc.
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
        // The picture that has to come back after each parameter.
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
            // The wild value has to be drawn once, or it would have no chance to leave anything
            // behind in the instance. The second frame then draws with the old value, and it is
            // that picture which is compared.
            deck.frame();
            deck.setValue(parameter.name, old);
            deck.frame();
            // Ends the test at the first mismatch, because a lasting trace would make the
            // parameters after it fail too.
            ASSERT_THAT(deck.picture(), Shows(sane)) << parameter.name;
        }
        EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    }
}

/// A slider that is sent no number draws what its default draws, and one sent a number past an end of its
/// range what that end draws. A hue goes round, so only its default stands in for it.
TEST_P(WildValue, DrawsAsTheDefaultOrTheNearerEndOfTheRange) {
    const float wild = GetParam();
    Deck deck(module,
              {{"Text", "Wild\nvalues"}, {"Outline", "One Band"}, {"Shadow", "Drop"}, {"3D", "Extrude"}});
    const FFGLViewportStructTag small{0, 0, 96, 54};
    deck.call(ffgl::Call::Resize, ffgl::fromPointer(&small));
    for (const host::Parameter& parameter : module.parameters()) {
        const bool repeated = parameter.group.ends_with('3') || parameter.group.ends_with('4') ||
                              parameter.group == "Animator 2";
        // The second half relies on the order of the enumerators: whatever lies between Saturation
        // and Alpha counts as a slider.
        const bool slider =
            parameter.type == ffgl::ParamType::Standard || parameter.type == ffgl::ParamType::Integer ||
            (parameter.type >= ffgl::ParamType::Saturation && parameter.type <= ffgl::ParamType::Alpha);
        const bool hue = parameter.type == ffgl::ParamType::Hue;
        if (repeated || !(slider || (hue && !std::isfinite(wild))))
            continue;
        const float old = deck.value(parameter.name);
        // For 1e30 this gives the upper end and for -1e30 the lower one. INFINITY gives the
        // default and not the upper end, so it must not reach the clamp.
        deck.setValue(parameter.name, std::isfinite(wild) ? std::clamp(wild, parameter.min, parameter.max)
                                                          : parameter.defaultValue);
        const host::Image expected = deck.still();
        deck.setValue(parameter.name, wild);
        // Compared by difference() because Shows rejects an empty expected picture, and a slider
        // at an end of its range may draw one.
        EXPECT_LE(difference(deck.still(), expected), kRounding) << parameter.name;
        // Each parameter is tried alone, so the next one starts from the old settings.
        deck.setValue(parameter.name, old);
    }
}

INSTANTIATE_TEST_SUITE_P(Any, WildValue, testing::Values(NAN, INFINITY, 1e30f, -1e30f));

class NoNumber : public Show {};

/// Scenes in which a value that is no number once filled the whole frame with one colour.
TEST_F(NoNumber, NeverFillsTheFrame) {
    std::string longLine;
    // 400 words of five characters each make a line of 2000 characters.
    for (int word = 0; word < 400; ++word)
        longLine += "word ";
    const struct {
        const char* name;
        Settings settings;
    } scenes[] = {
        {"a roll, extruded",
         {{"Size", "981"}, {"Display", "Roll"}, {"3D", "Extrude"}, {"Scroll Position", "0.5"}}},
        {"Retro 3D with a long tenth line",
         {{"Look", "Retro 3D"}, {"Text 10", longLine}, {"Position Y", "860"}}},
    };
    for (const auto& scene : scenes) {
        Deck deck(module, scene.settings);
        const host::Image expected = deck.still();
        ASSERT_FALSE(isEmpty(expected)) << scene.name;
        // The scenes set neither of these two, so reading them as their defaults must give the
        // expected picture again.
        deck.setValue("Edge Softness", INFINITY);
        deck.setValue("Position X", NAN);
        const host::Image wild = deck.still();
        EXPECT_THAT(wild, Shows(expected)) << scene.name;
        // Shows alone would pass if both pictures were full. The limit is 0.9 * 480 * 270 = 116640
        // pixels of ink.
        EXPECT_LT(inkArea(wild), 0.9 * kWidth * kHeight) << scene.name;
    }
}

} // namespace
} // namespace support
