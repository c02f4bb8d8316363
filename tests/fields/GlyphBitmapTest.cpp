/*
 * Generates glyph bitmaps from real font files and checks their boxes, their distances and how
 * well the drawn shape matches an oracle that works from the same face. A character becomes a
 * nominal glyph index, and a ThreadFreeType then serves the generator for the requested level.
 * Further tests cover glyphs without an outline, the release of faces that are no longer used and
 * fonts with scrambled outline tables. The last suite goes through whole glyph sets and adds up
 * the errors, so that many small ones cannot hide.
 */
#include "tests/fields/MeasuredGlyphs.h"
#include "tests/fields/Oracle.h"
#include "tests/support/Sandbox.h"
#include "typeset/fields/DistanceField.h"
#include "typeset/fields/GenerateGlyphBitmap.h"
#include "typeset/fields/Half.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using namespace text;
using measured::faceOf;

class GlyphBitmapTest : public testing::Test {
protected:
    std::shared_ptr<const GlyphBitmap> fieldOf(const std::shared_ptr<FontFace>& face, std::uint32_t codePoint,
                                               int level = 0) {
        return generateGlyphBitmap(freeType, face, face->nominalGlyph(codePoint), level);
    }

    // GoogleTest makes a new fixture for each test, so no face opened in one test stays open in
    // the next.
    ThreadFreeType freeType;
};

TEST(FieldLevels, TheLowestThatReachesFarEnoughIsChosen) {
    // The limits 0.125, 0.25 and 0.5 belong to the lower level, so 0.126 already needs level 1.
    // What lies above 0.5 takes level 3, and so does NaN.
    const std::pair<float, int> cases[] = {{-1, 0},   {0.125f, 0}, {0.126f, 1}, {0.25f, 1},
                                           {0.5f, 2}, {0.51f, 3},  {2, 3},      {std::nanf(""), 3}};
    for (const auto& [spread, level] : cases)
        EXPECT_EQ(spreadLevelFor(spread), level) << spread;
}

TEST_F(GlyphBitmapTest, TheBoxHoldsTheOutlineAndTheMarginOfItsLevel) {
    // This "I" is the rectangle from (201, 0) to (403, 1493) at 2048 units to the em.
    const auto face = faceOf(support::kDejaVuSans);
    // At 64 px to the em the left edge is at 201 * 64 / 2048 = 6.28. Level 0 has a margin of 9,
    // which gives -2.72 and, rounded outwards, -3; on the right 12.59 + 9 = 21.59 becomes 22. The
    // margins of levels 1 to 3 are 17, 29 and 49. Levels -2 and 7 get the boxes of 0 and 3 but are
    // reported back as they were asked for.
    const struct {
        int level;
        float emPx, left, bottom, right, top;
    } cases[] = {
        {-2, 64, -3, -9, 22, 56},  {0, 64, -3, -9, 22, 56},   {1, 64, -11, -17, 30, 64},
        {2, 56, -24, -29, 41, 70}, {3, 48, -45, -49, 59, 84}, {7, 48, -45, -49, 59, 84},
    };
    for (const auto& box : cases) {
        SCOPED_TRACE(box.level);
        const auto bitmap = fieldOf(face, 'I', box.level);
        EXPECT_FALSE(bitmap->empty);
        EXPECT_EQ(bitmap->level, box.level);
        EXPECT_EQ(bitmap->width, box.right - box.left);
        EXPECT_EQ(bitmap->height, box.top - box.bottom);
        // Four channels are stored per pixel.
        EXPECT_EQ(std::ssize(bitmap->pixels), bitmap->width * bitmap->height * 4);
        // The bounds are in ems, so they stay comparable between levels that use different pixel
        // sizes.
        EXPECT_THAT(bitmap->bounds, testing::ElementsAre(box.left / box.emPx, box.bottom / box.emPx,
                                                         box.right / box.emPx, box.top / box.emPx));
    }
}

TEST_F(GlyphBitmapTest, AGlyphWithoutAnOutlineIsEmpty) {
    const auto face = faceOf(support::kDejaVuSans);
    // Font files count their glyphs in 16 bits, so the last index cannot exist in any of them.
    for (const unsigned glyph : {face->nominalGlyph(' '), 60'000u, 0xFFFFFFFFu}) {
        const auto bitmap = generateGlyphBitmap(freeType, face, glyph, 2);
        EXPECT_TRUE(bitmap->empty);
        EXPECT_EQ(bitmap->level, 2);
        EXPECT_EQ(bitmap->width + bitmap->height + std::ssize(bitmap->pixels), 0);
    }
}

TEST_F(GlyphBitmapTest, AlphaIsTheTrueDistanceToTheUnionOfTheContours) {
    constexpr int kBlackInstance = 9;
    const struct {
        std::string_view path;
        int instance;
        std::u32string_view text;
    } cases[] = {
        {support::kDejaVuSans, 0, U"@Ç"},   {support::kLiberationSerif, 0, U"&g"},
        {support::kCantarell, 0, U"ak"},    {support::kInterVariableItalic, 0, U"Ø#"},
        {support::kMicroHei, 0, U"龍"},     {support::kInterVariable, kBlackInstance, U"$e"},
        {kEmojiFontPath, 0, U"\U0001F602"},
    };
    for (const auto& [path, instance, characters] : cases) {
        const auto face = faceOf(path, instance);
        oracle::Font font(face);
        for (int level = 0; level <= kLastLevel; ++level) {
            // Alternates the characters over the levels: of two, the first is used at levels 0 and
            // 2 and the second at 1 and 3.
            const char32_t character = characters[level % characters.size()];
            const auto bitmap = fieldOf(face, character, level);
            ASSERT_FALSE(bitmap->empty);
            // The unary plus turns the character into a plain integer, so a failure shows its code
            // point as a number, such as 40845 for U+9F8D.
            EXPECT_LE(font.trueDistanceError(face->nominalGlyph(character), *bitmap), 0.05)
                << path << " character " << +character << " level " << level;
        }
    }
}

TEST_F(GlyphBitmapTest, FinerDetailThanTheTexelsSurvivesAtEveryLevel) {
    constexpr int kThinInstance = 1;
    const std::tuple<std::string_view, int, char32_t> cases[] = {
        {support::kLiberationSerif, 0, U'*'},
        {support::kCantarell, 0, U'k'},
        {support::kInterVariable, kThinInstance, U'@'},
        {support::kMicroHei, 0, U'鸍'},
    };
    for (const auto& [path, instance, character] : cases) {
        const auto face = faceOf(path, instance);
        oracle::Font font(face);
        for (int level = 0; level <= kLastLevel; ++level)
            EXPECT_LE(
                font.mismatch(face->nominalGlyph(character), *fieldOf(face, character, level)).percent(), 0.5)
                << path << " level " << level;
    }
}

TEST_F(GlyphBitmapTest, WorkersLetGoOfFacesThatTheyNoLongerUse) {
    ThreadFreeType otherWorker;
    const auto first = faceOf(support::kCantarell);
    // Copies of one font under different paths make separate faces whose pixels must all be equal.
    const std::string bytes(first->bytes().begin(), first->bytes().end());
    const auto expected = fieldOf(first, 'a')->pixels;

    const support::TempDir folder;
    std::vector<std::weak_ptr<FontFace>> used;
    // Twice as many faces as a worker may hold, so that each worker has to let some go.
    for (std::size_t i = 0; i < 2 * ThreadFreeType::kMaxOpenFaces; ++i) {
        const auto face = faceOf(folder.write(std::to_string(i) + ".otf", bytes));
        used.push_back(face);
        EXPECT_EQ(fieldOf(face, 'a')->pixels, expected);
        // The second worker uses the same faces in the same order. A face expires once both have
        // released it, as the loop's own pointer is gone by then.
        generateGlyphBitmap(otherWorker, face, 0, 0);
    }
    EXPECT_EQ(std::count_if(used.begin(), used.end(), [](const auto& face) { return !face.expired(); }),
              ThreadFreeType::kMaxOpenFaces);
    // The first face was last used before all the others, so this asks the worker for a face it
    // should have let go in the meantime.
    EXPECT_EQ(fieldOf(first, 'a')->pixels, expected);
}

/// The font file with every 29th byte of one of its tables scrambled.
std::string damaged(std::string bytes, std::string_view table) {
    // Reads a big-endian number: the bytes 0x01 0x02 give 1 * 256 + 2 = 258. The at() call throws
    // when a read runs past the end.
    const auto bigEndian = [&](std::size_t at, int size) {
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i)
            value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + i));
        return value;
    };
    // An OpenType file starts with a 12-byte header, with the number of tables at byte 4. Records
    // of 16 bytes follow, with the tag first, the table's offset at byte 8 and its length at byte
    // 12.
    constexpr std::size_t kFirstRecord = 12;
    constexpr std::size_t kRecordSize = 16;
    for (std::size_t record = 0; record < bigEndian(4, 2); ++record) {
        const std::size_t at = kFirstRecord + record * kRecordSize;
        if (std::string_view(bytes).substr(at, 4) != table)
            continue;
        const std::size_t start = bigEndian(at + 8, 4);
        const std::size_t end = start + bigEndian(at + 12, 4);
        // Changes the bytes at 11, 40, 69 and so on from the table's start. The mask depends on
        // the position alone, so the damage is the same in every run.
        for (std::size_t i = start + 11; i < end; i += 29)
            bytes.at(i) = static_cast<char>(bytes.at(i) ^ (i * 37 + 91));
        return bytes;
    }
    // Without this, a misspelt tag would let the test run on an intact font.
    throw std::runtime_error("No table " + std::string(table));
}

TEST_F(GlyphBitmapTest, OutlinesOfADamagedFontGiveAFieldOrNone) {
    const support::TempDir folder;
    constexpr unsigned kGlyphsTried = 300;
    const std::tuple<std::string_view, std::string_view, const char*> cases[] = {
        {support::kDejaVuSans, "glyf", "quadratic.ttf"},
        {support::kCantarell, "CFF ", "cubic.otf"},
    };
    for (const auto& [path, table, copy] : cases) {
        SCOPED_TRACE(path);
        const auto intact = faceOf(path);
        const auto face = faceOf(
            folder.write(copy, damaged(std::string(intact->bytes().begin(), intact->bytes().end()), table)));
        int changed = 0;
        for (unsigned glyph = 0; glyph < kGlyphsTried; ++glyph) {
            // The remainder takes the glyphs through levels 0 to 3 in turn.
            const auto bitmap = generateGlyphBitmap(freeType, face, glyph, glyph % 4);
            ASSERT_EQ(std::ssize(bitmap->pixels), bitmap->width * bitmap->height * 4);
            ASSERT_EQ(bitmap->empty, bitmap->pixels.empty());
            ASSERT_LE(std::max(bitmap->width, bitmap->height), field::kMaxFieldSize);
            // A half float can also hold infinity and NaN, which wild outlines might otherwise
            // bring into the texture.
            for (const std::uint16_t half : bitmap->pixels)
                ASSERT_TRUE(std::isfinite(halfToFloat(half))) << "glyph " << glyph;
            // Comparing with the intact font shows that the damage reached the outlines, so that
            // the checks above mean something.
            changed += bitmap->pixels != generateGlyphBitmap(freeType, intact, glyph, glyph % 4)->pixels;
        }
        // Most glyphs no longer load, and many of the others have wild outlines.
        EXPECT_GT(changed, kGlyphsTried / 2);
    }
}

class Magnified : public testing::TestWithParam<measured::GlyphSet> {};

TEST_P(Magnified, TheMedianDrawsWhatFreeTypeDraws) {
    const auto face = faceOf(GetParam().path);
    ThreadFreeType freeType;
    oracle::Font font(face);
    oracle::Mismatch total;
    for (const unsigned glyph : measured::glyphsOf(GetParam())) {
        const auto bitmap = generateGlyphBitmap(freeType, face, glyph, 0);
        ASSERT_FALSE(bitmap->empty) << "glyph " << glyph;
        const oracle::Mismatch mismatch = font.mismatch(glyph, *bitmap);
        // A single glyph may be 0.5 percent off, since it can have little ink, while the set as a
        // whole is held to 0.01 percent below.
        EXPECT_LE(mismatch.percent(), 0.5) << "glyph " << glyph;
        EXPECT_EQ(mismatch.specks, 0) << "glyph " << glyph;
        total.wrong += mismatch.wrong;
        total.ink += mismatch.ink;
    }
    // A set that drew next to nothing would meet the percentage without proving much.
    EXPECT_GT(total.ink, 1'000'000);
    EXPECT_LE(total.percent(), 0.01);
}

// The set's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Fields, Magnified, testing::ValuesIn(measured::kAll),
                         [](const auto& each) { return each.param.name; });

} // namespace
