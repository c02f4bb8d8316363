/*
 * Checks how typed font names and font files become faces, and what is logged when they do not.
 * Text is stored in the panel's parameters and announced to the fonts, the catalogue is filled
 * from a fixed list of files, and update() is called once for each simulated frame. Faces may be
 * asked for before the catalogue is ready, so the tests choose on which side of scan() they type.
 * The log is emptied as it is read, which is how a message told twice would show.
 */
#include "plugin/TextFonts.h"
#include "tests/plugin/Panel.h"
#include "tests/support/Fonts.h"
#include "tests/support/Sandbox.h"

namespace text {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TextFontsTest : public Panel {
protected:
    // A failed assertion here returns from this helper only; the calling test is marked as failed
    // but runs on. The override has to be set before the wait, so that the catalogue is built from
    // these files.
    void scan(std::vector<std::string> files) {
        database.setFileListOverride(std::move(files));
        ASSERT_TRUE(database.waitUntilReady(20000));
    }

    // The notice carries only the parameter, not the text, so the text must be stored first.
    void type(Param param, const std::string& text) {
        params.storeText(param, text);
        fonts.textChanged(param);
    }

    // Reads the menu entries through the plugin's own parameter info, so it shows what was
    // published there and not what the catalogue holds.
    std::vector<std::string> labels(Param menu) const {
        std::vector<std::string> result;
        for (const ffgl::Element& element : plugin.FindParamInfo(indexOf(menu))->elements)
            result.push_back(element.label);
        return result;
    }

    // Declared before the fonts that are given it: members are built in this order and destroyed
    // in reverse, so the database outlives them.
    FontDatabase database;
    TextFonts fonts{params, database};
};

TEST_F(TextFontsTest, OnlyAFontFileWorksBeforeTheCatalogueWhoseArrivalIsReportedOnce) {
    EXPECT_FALSE(fonts.update());
    EXPECT_EQ(fonts.mainFace(), nullptr);

    // The font file supplies the main face without the catalogue. Of "whatever / BLACK" only the
    // style counts then, matched without regard to case, and " thin " is matched despite its
    // spaces. The column names another family, which has to wait for the catalogue.
    type(Param::FontFile, support::kInterVariable);
    type(Param::Font, "whatever / BLACK");
    type(lineParam(0, LineSlot::Font), " thin ");
    type(columnParam(1, ColumnSlot::Font), "DejaVu Sans / Bold");
    EXPECT_FALSE(fonts.update());
    EXPECT_EQ(fonts.mainFace()->entry().style, "Black");
    EXPECT_EQ(params.text(Param::Font), "whatever / BLACK");
    EXPECT_EQ(fonts.lineFace(0)->entry().style, "Thin");
    EXPECT_EQ(fonts.columnFace(1), nullptr);

    scan({support::kDejaVuSans, support::kDejaVuSansBold});
    // True on the one call that takes in the finished catalogue, false again on the next.
    EXPECT_TRUE(fonts.update());
    EXPECT_FALSE(fonts.update());
    EXPECT_THAT(labels(Param::Family), ElementsAre("DejaVu Sans"));
    // Room for a single event, so this looks at the first one queued: the family menu's new
    // entries.
    ffgl::Event first{};
    plugin.TakeParamEvents({&first, 1});
    EXPECT_EQ(first.index, indexOf(Param::Family));
    EXPECT_EQ(first.flags, ffgl::ElementsChanged);
    EXPECT_EQ(fonts.columnFace(1)->entry().displayName(), "DejaVu Sans / Bold");
    EXPECT_THAT(takeLog(), IsEmpty());
}

TEST_F(TextFontsTest, WhatIsNotFoundIsLoggedOnceAndLeftAsTyped) {
    scan({support::kLiberationSerif});
    type(Param::FontFile, "/no/such.ttf");
    type(Param::Font, "Zqx");
    type(lineParam(1, LineSlot::Font), "Zqx / Bold");
    type(columnParam(0, ColumnSlot::Font), "Zqx / Thin");
    // Many frames with unchanged text must add nothing to the four messages of the first.
    for (int frame = 0; frame < 50; ++frame)
        fonts.update();
    EXPECT_THAT(takeLog(), ElementsAre("Text: cannot read font file /no/such.ttf, so Liberation Serif / "
                                       "Regular is used instead",
                                       "Text: font 'Zqx' not found, using Liberation Serif / Regular",
                                       "Text: line font 'Zqx / Bold' not found, using the main font",
                                       "Text: column font 'Zqx / Thin' not found, using the main font"));
    EXPECT_EQ(params.text(Param::Font), "Zqx");
    // Compared by address: the line gets the main face itself, not merely one with the same name.
    EXPECT_EQ(&fonts.styleFace(2), fonts.mainFace());
}

TEST_F(TextFontsTest, AFontFileThatGivesNoFaceIsToldOnceWithTheFontUsedInstead) {
    const support::TempDir folder;
    const std::string notes = folder.write("notes.txt", "Doors open at eight");
    // The length is given because the bytes contain zeros: 8 of signature, 4 of length and 4 of
    // chunk name make 16. Without it the string would end at the first zero.
    const std::string picture = folder.write("logo.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    const std::string missing = (folder.path() / "gone.ttf").string();
    const std::string noFont =
        " is no font that can be opened, so Liberation Serif / Regular is used instead";
    const std::string unread = ", so Liberation Serif / Regular is used instead";

    type(Param::FontFile, notes);
    for (int frame = 0; frame < 5; ++frame)
        fonts.update();
    EXPECT_THAT(takeLog(), IsEmpty()) << "told once the catalogue can say what is used instead";
    scan({support::kLiberationSerif});
    // The cases run in order on the same fonts, each starting from what the last one left. The
    // missing file is told twice because a file that opens comes between, while typing a font name
    // does not repeat the message about the notes.
    const struct {
        Param param;
        std::string text;
        std::vector<std::string> told;
    } cases[] = {
        {Param::FontFile, notes, {"Text: font file " + notes + noFont}},
        {Param::Font, "Liberation Serif / Bold", {}},
        {Param::FontFile, picture, {"Text: font file " + picture + noFont}},
        {Param::FontFile,
         folder.path().string(),
         {"Text: cannot read font file " + folder.path().string() + unread}},
        {Param::FontFile, missing, {"Text: cannot read font file " + missing + unread}},
        {Param::FontFile, support::kDejaVuSans, {}},
        {Param::FontFile, missing, {"Text: cannot read font file " + missing + unread}},
    };
    for (const auto& c : cases) {
        type(c.param, c.text);
        for (int frame = 0; frame < 5; ++frame)
            fonts.update();
        EXPECT_EQ(takeLog(), c.told) << c.text;
    }
    // The last case leaves a missing file, and the face is the Regular named in the message,
    // although Bold was typed as the font in the second case.
    EXPECT_EQ(fonts.mainFace()->entry().displayName(), "Liberation Serif / Regular");
}

TEST_F(TextFontsTest, ABareNameThatIsNoStyleOfTheMainFamilyIsLoggedAndTakesTheMainFace) {
    scan({support::kLiberationSerif, support::kDejaVuSans, support::kDejaVuSansBold});
    type(Param::Font, "DejaVu Sans / Bold");
    struct Case {
        const char* name;
        // Null where nothing may be logged; it is tested before a string is made of it, as a
        // string cannot be built from null.
        const char* told;
    };
    const Case cases[] = {
        {"Nonesuch", "Text: line font 'Nonesuch' not found, using the main font"},
        {"Liberation Serif", "Text: line font 'Liberation Serif' is no style of DejaVu Sans, using the main "
                             "font; a font of another "
                             "family is named with a slash, as 'Liberation Serif / Regular'"},
        // Styles it has, and weights and slants by which the nearest is found.
        {"book", nullptr},
        {"Semibold", nullptr},
        {"Oblique", nullptr},
        {"Nonesuch", "Text: line font 'Nonesuch' not found, using the main font"},
    };
    // "Nonesuch" comes first and last: once other names have been typed in between, it counts as
    // new and is logged again.
    for (const Case& c : cases) {
        type(lineParam(0, LineSlot::Font), c.name);
        for (int frame = 0; frame < 3; ++frame)
            fonts.update();
        EXPECT_EQ(takeLog(), c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{})
            << c.name;
        // Only a name that was refused must give the main face; the others may resolve to a
        // different style of the family.
        if (c.told) {
            EXPECT_EQ(&fonts.styleFace(1), fonts.mainFace()) << c.name;
        }
    }
    EXPECT_EQ(fonts.mainFace()->entry().style, "Bold");
}

TEST_F(TextFontsTest, AnEmptyCatalogueGivesNoFace) {
    // A list without a readable file still has to end in a ready catalogue, or the wait in scan()
    // fails. The menu then holds a placeholder entry instead of being empty.
    scan({"/no/such.ttf"});
    fonts.update();
    EXPECT_THAT(labels(Param::Family), ElementsAre("(no fonts found)"));
    EXPECT_EQ(fonts.mainFace(), nullptr);
}

} // namespace
} // namespace text
