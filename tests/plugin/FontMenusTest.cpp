/*
 * Plays the plug-in in a `Deck` and checks that font texts and font menus keep each other in step,
 * that a font file takes over from the chosen family, and that a second instance given the first
 * one's values shows the same picture. The tests set parameters by name, let the deck draw, then
 * read back texts, menu labels or pictures. `labels` and `picked` turn a menu's numeric value into
 * the name it stands for.
 */
#include "host/Idle.h"
#include "tests/plugin/Show.h"
#include "tests/support/Fonts.h"
#include "tests/support/Sandbox.h"

#include <filesystem>

namespace support {
namespace {

using FontMenus = Show;
using testing::Contains;
using testing::Pair;

std::vector<std::string> labels(const Deck& deck, const std::string& menu) {
    std::vector<std::string> result;
    for (const host::MenuItem& item : deck.menu(menu))
        result.push_back(item.label);
    return result;
}

// The value is used as a position counted from 0, so 2 in Regular, Italic, Bold, Bold Italic gives
// Bold. `at` throws for a position past the end.
std::string picked(const Deck& deck, const std::string& menu) {
    return labels(deck, menu).at(static_cast<std::size_t>(deck.value(menu)));
}

TEST_F(FontMenus, FillAfterTheScanAndPicksWriteNamesBack) {
    Deck deck(module);
    deck.set("Font", "liberation sans / bold");
    // The menus fill from the font scan, so a frame drawn before it ends might not raise the
    // events expected below.
    host::waitForOtherThreads();
    EXPECT_THAT(deck.frame(), testing::IsSupersetOf({Pair("Font", 4u), Pair("Style", 8u | 4u)}));
    EXPECT_EQ(deck.text("Font"), "Liberation Sans / Bold");
    EXPECT_EQ(picked(deck, "Family"), "Liberation Sans");
    EXPECT_THAT(labels(deck, "Style"), testing::ElementsAre("Regular", "Italic", "Bold", "Bold Italic"));
    EXPECT_EQ(picked(deck, "Style"), "Bold");
    EXPECT_EQ(picked(deck, "C3 Weight"), "Bold");

    // A new family starts at Regular; the Bold picked before is not carried over.
    deck.with({{"Video", "Off"}, {"Family", "Liberation Serif"}});
    EXPECT_EQ(deck.text("Font"), "Liberation Serif / Regular");
    EXPECT_THAT(deck.with({{"Style", "Italic"}}),
                Shows(typed("Text", {{"Font", "Liberation Serif / Italic"}})));

    // No family was set for this layer, so its font text holds the weight alone, while `C1 Font`
    // below keeps its family and changes only what follows the slash.
    deck.set("L2 Weight", "Bold");
    EXPECT_THAT(deck.collectEvents(), Contains(Pair("L2 Font", 4u)));
    EXPECT_EQ(deck.text("L2 Font"), "Bold");
    deck.with({{"C1 Font", "Cantarell / Thin"}});
    EXPECT_EQ(picked(deck, "C1 Weight"), "Thin");
    deck.set("C1 Weight", "Bold");
    EXPECT_EQ(deck.text("C1 Font"), "Cantarell / Bold");
}

TEST_F(FontMenus, AFontFileOverridesTheFamilyAndABadOneIsTriedAgain) {
    const TempDir folder;
    const std::string path = folder.write("show.ttf", "not a font");
    Deck deck(module, {{"Font File", path}});
    EXPECT_THAT(deck.still(), Shows(typed("Text")));

    // The path stays the same and no parameter is set, so the plug-in has to try the file again by
    // itself, which may take some frames.
    std::filesystem::copy_file(kLiberationSerif, path, std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(deck.playUntilShowing(typed("Text", {{"Font", "Liberation Serif"}})));
    EXPECT_THAT(labels(deck, "Style"), testing::ElementsAre("Regular"));
    deck.with({{"Font", ""}});
    deck.with({{"Family", "Cantarell"}});
    EXPECT_EQ(deck.text("Font"), "Liberation Serif / Regular");
}

TEST_F(FontMenus, SavedValuesRestoreThePictureWithoutFiringAnyCommand) {
    // If restoring `A3 Preset` applied the preset again, it could overwrite the progress and
    // offset values set here, and the pictures would differ.
    Deck original(module, {{"Text", "Saved"},
                           {"Text 2", "show"},
                           {"Font", "Cantarell / Bold"},
                           {"L2 Style", "Own"},
                           {"L2 Font", "Thin"},
                           {"Look", "Sticker"},
                           {"Outline Width", "0"},
                           {"Glow Radius", "50"},
                           {"A3 Preset", "Lower Third In (both animators)"},
                           {"A1 Progress", "0.3"},
                           {"A2 Offset X", "90"},
                           {"A2 Progress", "0.6"}});
    const host::Image saved = original.still();

    Deck restored(module);
    for (const host::Parameter& parameter : module.parameters()) {
        if (ffgl::holdsText(parameter.type))
            restored.setText(parameter.name, original.text(parameter.name));
        else
            restored.setValue(parameter.name, original.value(parameter.name));
    }
    // Fonts have been installed since, so the saved position in the menu means another family.
    restored.setValue("Family", original.value("Family") + 1);
    EXPECT_THAT(restored.still(), Shows(saved));
    // This takes in `Family`, which must show the original's name again in spite of the position
    // moved by one.
    for (const host::Parameter& parameter : module.parameters())
        EXPECT_EQ(restored.display(parameter.name), original.display(parameter.name)) << parameter.name;
}

} // namespace
} // namespace support
