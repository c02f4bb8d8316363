/*
 * Plays a host that mixes parameter changes, clock and beat calls, resizes and frames over one to
 * three decks. Each step() picks a deck and an action, and the helpers pick the values, all from
 * one generator, so an added or removed draw changes everything that follows for a seed. The first
 * deck is never erased, which is what lets survivor() hand it out at the end. Frames are drawn
 * into one shared output surface, and each is checked for changes to the GL state.
 */
#include "tests/plugin/RandomHost.h"

#include "tests/support/Fonts.h"
#include "tests/support/GlState.h"
#include "tests/support/OscClient.h"

#include <cmath>

namespace support {
namespace {

using ffgl::Call;
using ffgl::fromPointer;

// Besides what is not finite, there is a value that overflows when doubled (3e38), a denormal
// (1e-40) and one beyond a signed 32-bit integer (3e9).
const std::vector<float> kWildValues = {NAN,    INFINITY, -INFINITY, 1e30f, -1e30f, 3e38f,
                                        1e-40f, 0,        -1,        1e5f,  3e9f};

// Scraps are joined at random, so lone braces, bars and backslashes can also form markup across a
// joint. The long row of nines does not fit into 64 bits, and some scraps are not complete UTF-8.
const std::vector<std::string> kScraps = {"Hello ",
                                          "W",
                                          "|",
                                          "||",
                                          "\n\n",
                                          "\t",
                                          "\\t",
                                          "\\",
                                          "{",
                                          "}",
                                          "{#f80}",
                                          "{/}",
                                          "{HH:MM:SS.ff}",
                                          "{time}",
                                          "{slide}",
                                          "{osc:/a}",
                                          "{1}",
                                          "1:30",
                                          "24.12.",
                                          "99999999999999999999",
                                          "\xFF\xC3",
                                          "\xF0\x9F",
                                          "\U0001F600",
                                          "\u6F22",
                                          "\u0633\u0644\u0627\u0645",
                                          "e\u0301",
                                          "Bold",
                                          "Inter / Black",
                                          "Liberation Serif",
                                          "smcp,liga=0"};

} // namespace

// The initialisers run in the order in which the class declares its members: the folder has to
// exist before the file list writes into it. The decks come last and are therefore destroyed
// first, while the clip and the output still exist.
RandomHost::RandomHost(const host::Module& plugin, unsigned seed, int hugeOneIn)
    : module(plugin), random(seed),
      hugeOdds(hugeOneIn), files{"",
                                 "/no/such/file",
                                 folder.path(),
                                 folder.write("lines.txt", "one\ntwo words\n\n\xE9"),
                                 folder.write("rows.csv", "a,b\n1,\"2\n3,4"),
                                 kCantarell,
                                 kMicroHei},
      ports{"", "x", "99999", std::to_string(freeUdpPort()), std::to_string(freeUdpPort())},
      clip(host::Image(16, 16, kClipColor)), output(host::Image(3840, 2160)) {
    decks.push_back(std::make_unique<Deck>(module, Settings{}));
}

void RandomHost::step() {
    // Deck and parameter are drawn on each step, even where the action does not use the parameter.
    Deck& deck = *oneOf(decks);
    const host::Parameter& parameter = oneOf(module.parameters());
    const std::size_t dice = below(100);
    // Of 100 steps, about 60 set a parameter, 10 ask for a display text, 6 set the time, 2 the
    // beat, 2 connect or disconnect, 4 resize and 15 draw. Only a dice of exactly 84 adds or
    // removes a deck.
    if (dice < 60) {
        // Half of the changes go to the text's own group, which holds the sources and displays.
        const host::Parameter& chosen = dice < 30 ? module.parameters()[below(48)] : parameter;
        if (ffgl::holdsText(chosen.type))
            deck.setText(chosen.name, anyText(chosen));
        else
            deck.setValue(chosen.name, anyValue(deck, chosen));
    } else if (dice < 70) {
        deck.display(parameter.name);
        deck.collectEvents();
    } else if (dice < 76) {
        // A relative step goes from 1 second back to 1.9 seconds ahead. From NAN it gives NAN
        // again.
        deck.time = below(2) ? deck.time + 0.1 * below(30) - 1 : oneOf(kWildValues);
        deck.setTime(deck.time, 0);
    } else if (dice < 78) {
        const ffgl::Beat beat{below(2) ? 120 : oneOf(kWildValues),
                              below(2) ? 0.1f * below(10) : oneOf(kWildValues)};
        deck.call(Call::SetBeat, fromPointer(&beat));
    } else if (dice < 80) {
        deck.call(below(2) ? Call::Connect : Call::Disconnect);
    } else if (dice < 84) {
        resize(deck);
    } else if (dice > 84) {
        drawFrame(deck);
    } else if (decks.size() < 3) {
        // This constructor draws no frame, so later calls can reach an instance that has never
        // drawn.
        decks.push_back(std::make_unique<Deck>(module));
    } else {
        // With three decks the second goes, never the first, which survivor() needs.
        decks.erase(decks.begin() + 1);
    }
}

// One value in five is wild, and a quarter of the rest, again one in five, is the default. The
// others come from the deck's menu, which must not be empty, or from 101 even steps that include
// both ends of the range.
float RandomHost::anyValue(const Deck& deck, const host::Parameter& parameter) {
    if (below(5) == 0)
        return oneOf(kWildValues);
    if (below(4) == 0)
        return parameter.defaultValue;
    if (parameter.type == ffgl::ParamType::Option)
        return oneOf(deck.menu(parameter.name)).value;
    return std::lerp(parameter.min, parameter.max, static_cast<float>(below(101)) / 100);
}

std::string RandomHost::anyText(const host::Parameter& parameter) {
    if (parameter.type == ffgl::ParamType::File)
        return oneOf(files);
    if (parameter.name == "OSC Port")
        return oneOf(ports);
    std::string text;
    // One text in 30 is made of 2000 scraps; the others have none to five, so an empty text is
    // common.
    for (std::size_t count = below(30) == 0 ? 2000 : below(6); count > 0; --count)
        text += oneOf(kScraps);
    return text;
}

void RandomHost::resize(Deck& deck) {
    const std::vector<FFGLViewportStructTag> sizes = {{0, 0, 0, 0},   {0, 0, 1, 1},    {0, 0, 0, 50},
                                                      {5, 7, 64, 36}, {0, 0, 160, 90}, {9, 0, 3, 200}};
    // The odds must not be zero, since below() divides by them.
    const bool huge = below(hugeOdds) == 0;
    const FFGLViewportStructTag viewport = huge ? FFGLViewportStructTag{0, 0, 3840, 2160} : oneOf(sizes);
    deck.call(Call::Resize, fromPointer(&viewport));
    // One such frame is enough for a software driver.
    if (huge) {
        drawFrame(deck);
        // Without this the deck would go on drawing its later frames at 4K.
        deck.call(Call::Resize, fromPointer(&sizes.back()));
    }
}

void RandomHost::drawFrame(Deck& deck) {
    // A sound texture, one that gives its hardware size as zero, and one that is all zero. The
    // inputs point into this vector, so it must not grow after they are set.
    std::vector<FFGLTextureStructTag> textures = {
        {16, 16, 16, 16, clip.texture}, {9, 5, 0, 0, clip.texture}, {}};
    std::vector<FFGLTextureStructTag*> inputs = {&textures[0], &textures[0], &textures[1], &textures[2],
                                                 nullptr};
    // The count and the array are spoiled independently, so a frame can claim one texture and pass
    // no array, or the reverse.
    const ProcessOpenGLStructTag frame{
        below(8) == 0 ? 0u : 1u, below(8) == 0 ? nullptr : &inputs[below(inputs.size())], output.framebuffer};
    glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer);
    // Read after the output is bound, so that the binding itself does not count as a change made
    // by the draw.
    const GlState before = glState();
    deck.draw(frame);
    EXPECT_EQ(glChangesSince(before), "");
}

Deck& RandomHost::survivor() {
    const FFGLViewportStructTag viewport{0, 0, kWidth, kHeight};
    decks.front()->call(Call::Resize, fromPointer(&viewport));
    decks.front()->time = 0;
    return *decks.front();
}

} // namespace support
