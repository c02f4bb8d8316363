/*
 * Compares the glyphs of layoutText with what HarfBuzz makes of the same text, and checks how
 * feature lists are read. Several tests hand expectAsHarfBuzz a list of runs, each with the face
 * that must set it; it shapes every run by itself and expects the layout of the joined text to
 * switch faces at the same places. The others read glyphs, advances or colours straight from the
 * layout.
 */
#include "typeset/layout/Shaper.h"

#include "tests/support/Sandbox.h"
#include "tests/typeset/TestFonts.h"
#include "typeset/fonts/FontFallback.h"

namespace text {
namespace {

using namespace support;
using testing::ElementsAre;

/// A stretch of text and the face that should set it.
struct FaceRun {
    std::string text;
    const FontFace* face;
};

/// Lays the runs out as one text and compares with what HarfBuzz makes of each. They hold no spaces.
void expectAsHarfBuzz(const FontFace& face, LayoutParams params, const std::vector<FaceRun>& runs,
                      const std::vector<hb_feature_t>& features = {}) {
    std::vector<LaidGlyph> expected;
    float pen = 0;
    for (const FaceRun& run : runs) {
        params.text += run.text;
        const HbBuffer buffer(hb_buffer_create());
        hb_buffer_add_utf8(buffer.get(), run.text.c_str(), -1, 0, -1);
        // Takes script and direction from the run, which is why each run has a buffer of its own.
        // Arabic comes out in visual order, so the pen can grow from left to right.
        hb_buffer_guess_segment_properties(buffer.get());
        hb_shape(run.face->hbFont(), buffer.get(), features.data(), features.size());
        // Positions come in font units: at 100 px and 2048 units per em an advance of 1024 becomes
        // 50 px.
        const float pxPerUnit = params.size / static_cast<float>(run.face->unitsPerEm());
        for (unsigned i = 0; i < hb_buffer_get_length(buffer.get()); ++i) {
            const hb_glyph_position_t position = hb_buffer_get_glyph_positions(buffer.get(), nullptr)[i];
            // HarfBuzz measures y upwards and the layout downwards, hence the minus. A glyph of
            // the main face has a null face, and only glyphs of other faces name theirs.
            expected.push_back({.glyph = hb_buffer_get_glyph_infos(buffer.get(), nullptr)[i].codepoint,
                                .x = pen + position.x_offset * pxPerUnit,
                                .y = -position.y_offset * pxPerUnit,
                                .advance = position.x_advance * pxPerUnit,
                                .face = run.face == &face ? nullptr : run.face});
            pen += expected.back().advance;
        }
    }

    SCOPED_TRACE(params.text);
    const std::vector<LaidGlyph> laid = layoutText(face, params).glyphs;
    EXPECT_EQ(each(laid, &LaidGlyph::glyph), each(expected, &LaidGlyph::glyph));
    EXPECT_EQ(each(laid, &LaidGlyph::face), each(expected, &LaidGlyph::face));
    for (float LaidGlyph::*length : {&LaidGlyph::x, &LaidGlyph::y, &LaidGlyph::advance})
        EXPECT_THAT(each(laid, length), areAt(each(expected, length)));
}

hb_feature_t feature(const char* tag, std::uint32_t value) {
    return {hb_tag_from_string(tag, -1), value, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
}

TEST(Shaper, KernsLigatesJoinsAndPlacesMarks) {
    for (const char* path : {kDejaVuSans, kLiberationSerif, kCantarell, kInterVariable})
        expectAsHarfBuzz(faceOf(path), plainParams(""), {{"AVATAR-office-Q\u0301\u0308", &faceOf(path)}});
    const FontFace& face = faceOf(kDejaVuSans);
    expectAsHarfBuzz(face, plainParams(""), {{"سَلام", &face}});
    // The letters ffi form one ligature, so six characters give four glyphs.
    EXPECT_EQ(layoutText(face, plainParams("office")).glyphCount, 4);
}

TEST(Shaper, SwitchesFeatures) {
    const FontFace& face = faceOf(kDejaVuSans);
    const std::vector<FaceRun> sample = {{"AVofficeIa", &face}};
    LayoutParams params = plainParams("");
    params.kerning = false;
    expectAsHarfBuzz(face, params, sample, {feature("kern", 0)});
    params.kerning = true;
    params.ligatures = false;
    expectAsHarfBuzz(face, params, sample, {feature("liga", 0)});
    // The list wins over the switches: params has kerning on and ligatures off, but -kern and liga
    // reverse both. The expectation therefore turns kern off and needs no entry for liga.
    params.features = readFeatures(", salt;;not!a!feature -kern,liga").features;
    expectAsHarfBuzz(face, params, sample, {feature("salt", 1), feature("kern", 0)});
}

TEST(Shaper, ReadsFeaturesUpToTheMostThatALayoutTakes) {
    const auto spelled = [](const Features& features) {
        std::vector<std::string> names;
        for (hb_feature_t f : features.list) {
            char name[128];
            hb_feature_to_string(&f, name, sizeof name);
            names.emplace_back(name);
        }
        return names;
    };
    const auto repeated = [](std::string_view words, int times) {
        std::string list;
        for (int k = 0; k < times; ++k)
            list += words;
        return list;
    };
    const std::vector<std::string> smcp(kMostFeatures, "smcp");
    const struct {
        std::string list;
        std::vector<std::string> read;
        // The byte where the first feature past the limit starts, or the length of the list if all
        // fit. After kMostFeatures times "smcp " and the separators ", ;" that is 5 *
        // kMostFeatures + 3.
        std::size_t leftOutFrom;
    } cases[] = {
        {"", {}, 0},
        {" ,; ", {}, 4},
        {"smcp, ss01 -kern;liga[3:5]=0 aalt=2", {"smcp", "ss01", "-kern", "-liga[3:5]", "aalt=2"}, 35},
        {"not!a!feature,,x", {"x"}, 16},
        {repeated("smcp ", kMostFeatures), smcp, 5 * kMostFeatures},
        {repeated("smcp ", kMostFeatures) + ", ;kern", smcp, 5 * kMostFeatures + 3},
        // Words that name no feature do not count.
        {repeated("not!a!feature ", 1000) + "smcp", {"smcp"}, 14'004},
    };
    for (const auto& c : cases) {
        const FeaturesRead read = readFeatures(c.list);
        EXPECT_EQ(spelled(read.features), c.read) << c.list.substr(0, 40);
        EXPECT_EQ(read.leftOutFrom, c.leftOutFrom) << c.list.substr(0, 40);
    }
}

TEST(Shaper, KeepsEmojiSequencesTogetherInTheEmojiFace) {
    const FontFace& face = faceOf(kDejaVuSans);
    const FontFace* emoji = emojiFace().get();
    for (const char* sequence :
         {"😀", "👍🏽", "👨\u200D👩\u200D👧", "🇩🇪", "\u2764\uFE0F", "1\uFE0F\u20E3", "#\u20E3"})
        expectAsHarfBuzz(face, plainParams(""), {{"a", &face}, {sequence, emoji}, {"b", &face}});
    // A heart without U+FE0F, a plain digit, and a # whose U+FE0F has no U+20E3 after it all stay
    // in the text face. The escape ends after four digits, so the 1 is a character.
    expectAsHarfBuzz(face, plainParams(""), {{"\u27641#\uFE0F", &face}});
}

TEST(Shaper, SetsMissingCharactersInFallbackFaces) {
    const FontFace& face = faceOf(kLiberationSans);
    const FontFace* chinese = fallbackFaceFor(kIdeograph, face).get();
    const FontFace* arabic = fallbackFaceFor(0x0633, face).get();
    ASSERT_TRUE(chinese && arabic);
    expectAsHarfBuzz(face, plainParams(""),
                     {{"AV", &face}, {"漢字", chinese}, {"سلام", arabic}, {"\u0378.", &face}});
    EXPECT_THAT(each(layoutText(face, plainParams("\u0378")).glyphs, &LaidGlyph::glyph), ElementsAre(0));
}

TEST(Shaper, LaysOutInvalidUtf8) {
    const FontFace& face = faceOf(kDejaVuSans);
    const std::uint32_t replacement = face.nominalGlyph(0xFFFD);
    // 0xFF never occurs in UTF-8, and 0xC3 opens a two-byte character that the end cuts off. Each
    // becomes one replacement glyph.
    EXPECT_THAT(each(layoutText(face, plainParams("\xFFz\xC3")).glyphs, &LaidGlyph::glyph),
                ElementsAre(replacement, face.nominalGlyph('z'), replacement));
}

TEST(Shaper, TabularDigitsUseTheFontsOwnWhereItHasThem) {
    LayoutParams params = plainParams("");
    params.tabularDigits = true;
    expectAsHarfBuzz(faceOf(kInterVariable), params, {{"1170", &faceOf(kInterVariable)}},
                     {feature("tnum", 1)});
}

TEST(Shaper, TabularDigitsAreCentredInTheWidestAdvanceOtherwise) {
    // A font with proportional digits and no feature for tabular ones.
    std::string bytes = contentsOf(kInterVariable);
    // Renames the feature in the raw bytes without changing their length, so offsets in the file
    // still hold. A changed tag no longer matches, so the search moves on from the same place.
    for (std::size_t at = 0; (at = bytes.find("tnum", at)) != std::string::npos;)
        bytes[at + 3] = 'n';
    const TempDir folder;
    const FontFace& face = faceOf(folder.write("proportional.ttf", bytes));

    LayoutParams params = plainParams("1023456789x");
    params.kerning = false;
    const std::vector<float> natural = each(layoutText(face, params).glyphs, &LaidGlyph::advance);
    const float widest = *std::max_element(natural.begin(), natural.end() - 1);
    // The digit 1 must be clearly narrower than the widest, or the test would pass without any
    // centring.
    ASSERT_LT(natural[0], widest - 5);

    params.tabularDigits = true;
    const std::vector<LaidGlyph> laid = layoutText(face, params).glyphs;
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(laid[i].advance, widest, kPxTolerance);
        // Digit i has the cell from i * widest to (i + 1) * widest: at a width of 60 the third
        // digit is centred on 150, whatever its own advance.
        EXPECT_NEAR(laid[i].x + natural[i] / 2, (i + 0.5f) * widest, kPxTolerance);
    }
    EXPECT_EQ(laid.back().advance, natural.back());
}

TEST(Shaper, GlyphsTakeTheColourOfTheirFirstCharacter) {
    LayoutParams params = plainParams("f{#f00}iß{/}a|{#00f}b");
    const FontFace& face = faceOf(kDejaVuSans);
    // The f and the i join into one glyph across the start of the markup, and it takes the -1 of
    // the f, which has no colour set. Other numbers index layout.colors.
    EXPECT_THAT(each(layoutText(face, params).glyphs, &LaidGlyph::color), ElementsAre(-1, 0, -1, 1));
    params.textCase = TextCase::Upper;
    const LayoutResult layout = layoutText(face, params);
    EXPECT_THAT(linesOf(layout, face), ElementsAre("FISSA", "B"));
    // Capitals do not join here, and both letters made from ß keep its colour.
    EXPECT_THAT(each(layout.glyphs, &LaidGlyph::color), ElementsAre(-1, 0, 0, 0, -1, 1));
    EXPECT_THAT(layout.colors, ElementsAre(Rgb{1, 0, 0}, Rgb{0, 0, 1}));
}

} // namespace
} // namespace text
