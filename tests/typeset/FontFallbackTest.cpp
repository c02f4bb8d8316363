/*
 * Checks which face stands in for a character that the base font may lack. The fixture replaces
 * the system's choice with a settable offer and counts how often it is asked, so the tests can
 * tell a remembered answer from a new query. Candidates are the built-in emoji font, the system's
 * offer and the catalogue in the database, whose scan may still be running.
 */
#include "typeset/fonts/FontFallback.h"

#include "tests/typeset/TestFonts.h"

#include <future>

namespace text {
namespace {

constexpr int kPatienceMs = 60'000;
constexpr std::uint32_t kHeart = 0x2764;
constexpr std::uint32_t kAlef = 0x0627;

class Fallback : public testing::Test {
protected:
    std::string nameFor(std::uint32_t codePoint) {
        const std::shared_ptr<FontFace> face = fallback.faceFor(codePoint, base);
        return face ? face->entry().displayName() : "none";
    }

    const FontEntry base = support::faceOf(support::kLiberationSans).entry();
    std::optional<SystemFont> offer;
    int queries = 0;
    FontDatabase database;
    // Reads the offer at the time of each query, so a test can change it between characters. The
    // fallback refers to the database and is declared after it, so it is destroyed first.
    FontFallback fallback{database, [this](const FontEntry&, const std::string&) {
                              ++queries;
                              return offer;
                          }};
};

// The values sit on or next to the ends of the ranges: 0x1F0CF is the emoji itself, 0x1F0D0 its
// neighbour that is not.
TEST(CharacterClasses, EndWhereTheyShould) {
    for (const std::uint32_t c : {0x1F004, 0x1F0CF, 0x1F1E6, 0x1F251, 0x1F600, 0x1F6FF, 0x1F900, 0x1FAFF})
        EXPECT_TRUE(isEmojiPresentation(c)) << std::hex << c;
    for (const std::uint32_t c : {0x31, 0x2764, 0x1F003, 0x1F0D0, 0x1F252, 0x1F650, 0x1FB00})
        EXPECT_FALSE(isEmojiPresentation(c)) << std::hex << c;
    for (const std::uint32_t c : {0x301, 0x1AB0, 0x1DFF, 0x200D, 0x20E3, 0xFE0F, 0xFE20, 0x1F3FB, 0xE007F})
        EXPECT_TRUE(continuesCluster(c)) << std::hex << c;
    for (const std::uint32_t c : {0x61, 0x370, 0x200C, 0xFE10, 0x1F600, 0xE0080})
        EXPECT_FALSE(continuesCluster(c)) << std::hex << c;
}

TEST_F(Fallback, EmojiComeFromTheBuiltInFontAndOtherSymbolsFromTheSystemFirst) {
    offer = {support::kDejaVuSans, "DejaVuSans"};
    EXPECT_EQ(nameFor(0x1F600), "Noto Emoji / Regular");
    EXPECT_EQ(queries, 0);
    EXPECT_EQ(nameFor(kHeart), "DejaVu Sans / Book");
    EXPECT_EQ(nameFor(kHeart), "DejaVu Sans / Book");
    // Two lookups of the heart cost one query, so the answer was remembered; the emoji before it
    // cost none.
    EXPECT_EQ(queries, 1);
}

TEST_F(Fallback, PassesOverOffersThatAreOfNoUse) {
    // The first two are refused by name although the file is a good one, the third is the base
    // itself. Then come an empty path, a missing file, and a font that loads but has no heart.
    const SystemFont useless[] = {{support::kDejaVuSans, "AppleColorEmoji"},
                                  {support::kDejaVuSans, "LastResort"},
                                  {support::kDejaVuSans, base.postScriptName},
                                  {"", "DejaVuSans"},
                                  {"/missing.ttf", "Missing"},
                                  {support::kLiberationSerif, "LiberationSerif"}};
    for (const SystemFont& font : useless) {
        // Answers are remembered, so a fallback shared by all cases would repeat the first one's.
        FontFallback fresh(database, [&font](const FontEntry&, const std::string&) { return font; });
        EXPECT_EQ(fresh.faceFor(kHeart, base), emojiFace()) << font.postScriptName;
    }
}

TEST_F(Fallback, FindsTheOfferedFaceInItsFile) {
    // A file can hold several faces, so the PostScript name picks one; an unknown name gets the
    // regular face. Each step asks for a new character, because the fallback remembers its
    // answers.
    offer = {support::kMicroHei, "WenQuanYiMicroHeiMono"};
    EXPECT_EQ(nameFor('a'), "WenQuanYi Micro Hei Mono / Regular");
    offer = {support::kMicroHei, "Unknown"};
    EXPECT_EQ(nameFor('b'), "WenQuanYi Micro Hei / Regular");
    offer = {support::kInterVariable, FontDatabase::scanFile(support::kInterVariable).back().postScriptName};
    EXPECT_EQ(nameFor('c'), "Inter / Black");
    offer = {support::kInterVariable, "Unknown"};
    EXPECT_EQ(nameFor('d'), "Inter / Regular");
}

TEST_F(Fallback, ARefusalIsFinalOnlyOnceTheCatalogueIsReady) {
    // Nothing is catalogued yet, so this refusal must not be remembered: the same character has to
    // succeed below. The Book face then wins over Bold, though Bold is listed first.
    EXPECT_EQ(nameFor(kAlef), "none");
    database.setFileListOverride({support::kDejaVuSansBold, support::kDejaVuSans});
    ASSERT_TRUE(database.waitUntilReady(kPatienceMs));
    EXPECT_EQ(nameFor(kAlef), "DejaVu Sans / Book");

    queries = 0;
    EXPECT_EQ(nameFor(support::kUnassigned), "none");
    EXPECT_EQ(nameFor(support::kUnassigned), "none");
    // With the catalogue ready the refusal is final, and the second lookup does not ask the system
    // again.
    EXPECT_EQ(queries, 1);
}

TEST_F(Fallback, ThreadsGetTheSameFacesWhileTheScanRuns) {
    FontFallback real(database);
    const auto ask = [&] {
        database.ensureScanning();
        std::vector<const FontFace*> faces;
        // The u suffix gives the braced list one element type, without which it would not compile.
        for (const std::uint32_t c : {support::kIdeograph, kAlef, 0x1F600u, support::kUnassigned})
            faces.push_back(real.faceFor(c, base).get());
        return faces;
    };
    auto onOtherThread = std::async(std::launch::async, ask);
    const std::vector<const FontFace*> faces = ask();
    // Compares addresses, so both threads must have been given the same objects and not merely
    // equal fonts.
    EXPECT_EQ(onOtherThread.get(), faces);
    EXPECT_THAT(faces,
                testing::ElementsAre(testing::NotNull(), testing::NotNull(), emojiFace().get(), nullptr));
}

} // namespace
} // namespace text
