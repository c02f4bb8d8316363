#include "plugin/frame/GlyphFields.h"
#include "host/GlContext.h"
#include "tests/support/Fonts.h"
#include "typeset/fields/GlyphCache.h"
#include "typeset/fonts/FontDatabase.h"

#include <gtest/gtest.h>

#include <array>

namespace text {
namespace {

class GlyphFieldsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fields.atlas.init(512)); }
    void TearDown() override { fields.atlas.release(); }

    /// The level that a character is drawn from; -1 for none.
    int levelFor(char32_t character, int level) {
        const sdfkit::AtlasSlot* slot = fields.slotFor(*face, face->nominalGlyph(character), level);
        return slot ? slot->level : -1;
    }

    host::GlContext context;
    GlyphFields fields;
    const std::shared_ptr<FontFace> face = FontFace::get(FontDatabase::scanFile(support::kDejaVuSans).at(0));
};

TEST_F(GlyphFieldsTest, AnotherLevelStandsInUntilTheFieldArrives) {
    EXPECT_EQ(levelFor(U'\u03A9', 3), -1);
    GlyphCache::instance().waitIdle();
    EXPECT_EQ(levelFor(U'\u03A9', 3), 3);
    EXPECT_EQ(levelFor(U'\u03A9', 0), 3);
    GlyphCache::instance().waitIdle();
    EXPECT_EQ(levelFor(U'\u03A9', 0), 0);
}

TEST_F(GlyphFieldsTest, PrefetchedCharactersAreThereAtOnce) {
    fields.prefetch(*face, 1);
    GlyphCache::instance().waitIdle();
    for (const char32_t character : {U'!', U'~', U'\u00A1', U'\u00FF'})
        EXPECT_EQ(levelFor(character, 1), 1);
    EXPECT_EQ(levelFor(U'\u0100', 1), -1);
}

TEST_F(GlyphFieldsTest, AFullAtlasMakesRoomForWhatTheFrameNeeds) {
    constexpr int kSide = sdfkit::Atlas::kMaxSize - 1;
    const std::vector<std::uint16_t> filler(std::size_t{4} * kSide * kSide);
    const auto fill = [&] {
        ASSERT_TRUE(fields.atlas.add(0, {.width = kSide, .height = kSide, .pixels = filler.data()}));
    };
    levelFor(U'A', 0);
    GlyphCache::instance().waitIdle();

    // Fields of an earlier frame make way: the atlas is emptied, and the frame starts over.
    fill();
    fields.endFrame();
    EXPECT_EQ(levelFor(U'A', 0), -1);
    EXPECT_TRUE(fields.startedOver());
    EXPECT_EQ(fields.atlas.find(0), nullptr);
    EXPECT_EQ(levelFor(U'A', 0), 0);
    EXPECT_FALSE(fields.startedOver());
    EXPECT_EQ(fields.atlas.pages(), 1);
    fields.endFrame();

    // The frame's own fields do not: another page opens.
    fields.atlas.clear();
    fields.endFrame();
    fill();
    EXPECT_EQ(levelFor(U'A', 0), 0);
    EXPECT_FALSE(fields.startedOver());
    EXPECT_EQ(fields.atlas.pages(), 2);
    EXPECT_NE(fields.atlas.find(0), nullptr);
}

TEST_F(GlyphFieldsTest, PagesGoBackOnceTheFramesHaveDoneWithoutThemForAWhile) {
    levelFor(U'A', 0);
    GlyphCache::instance().waitIdle();
    ASSERT_EQ(levelFor(U'A', 0), 0);
    const sdfkit::AtlasSlot first = *fields.atlas.find(glyphKey(face->id(), 0, face->nominalGlyph(U'A')));
    constexpr int kSide = sdfkit::Atlas::kMaxSize - 1;
    const std::vector<std::uint16_t> filler(std::size_t{4} * kSide * kSide);
    ASSERT_NE(fields.atlas.add(0, {.width = kSide, .height = kSide, .pixels = filler.data()}, true), nullptr);
    ASSERT_EQ(fields.atlas.pages(), 2);

    // Frames that draw only from the first page.
    constexpr int kFramesKept = 119;
    for (int frame = 0; frame < kFramesKept; ++frame) {
        EXPECT_EQ(levelFor(U'A', 0), 0);
        fields.endFrame();
    }
    EXPECT_EQ(fields.atlas.pages(), 2);
    EXPECT_EQ(levelFor(U'A', 0), 0);
    fields.endFrame();
    EXPECT_EQ(fields.atlas.pages(), 1);
    EXPECT_EQ(fields.atlas.find(0), nullptr);
    const sdfkit::AtlasSlot* kept = fields.atlas.find(glyphKey(face->id(), 0, face->nominalGlyph(U'A')));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ((std::array{kept->u0, kept->v0, static_cast<float>(kept->page)}),
              (std::array{first.u0, first.v0, 0.0f}));
}

} // namespace
} // namespace text
