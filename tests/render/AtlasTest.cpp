#include "render/Atlas.h"

#include "host/GlContext.h"
#include "kit/StateGuard.h"
#include "tests/support/GlState.h"

#include <gtest/gtest.h>

#include <utility>

namespace sdfkit {
namespace {

using Texels = std::vector<std::uint16_t>;

/// Every case runs in a disturbed context, and must leave it as it was.
class AtlasTest : public testing::Test {
protected:
    AtlasTest() {
        support::disturbGlState();
        state = support::glState();
        objects = support::liveGlObjects();
        EXPECT_TRUE(atlas.init(512));
    }
    ~AtlasTest() override {
        atlas.release();
        EXPECT_EQ(support::glChangesSince(state), "");
        EXPECT_EQ(support::liveGlObjects(), objects);
    }

    /// Finite half floats that differ from texel to texel and from key to key.
    static Texels pattern(std::uint64_t key, int width, int height) {
        Texels texels(static_cast<std::size_t>(width) * height * 4);
        for (std::size_t i = 0; i < texels.size(); ++i)
            texels[i] = static_cast<std::uint16_t>(0x1000 + (key * 977 + i) % 0x3001);
        return texels;
    }

    const AtlasSlot* add(std::uint64_t key, int width, int height) {
        return atlas.add(key, {width, height, pattern(key, width, height).data(), -0.25f, -0.5f, 1, 2, 4, 3});
    }

    /// The lower left texel of a new field.
    std::pair<int, int> place(int width, int height) {
        const AtlasSlot* slot = add(++lastKey, width, height);
        return {static_cast<int>(slot->u0), static_cast<int>(slot->v0)};
    }

    Texels stored(const AtlasSlot& slot) const {
        const ffglkit::StateGuard guard;
        Texels all(static_cast<std::size_t>(atlas.size()) * atlas.size() * 4), field;
        glBindTexture(GL_TEXTURE_2D, atlas.texture());
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_HALF_FLOAT, all.data());
        for (int y = static_cast<int>(slot.v0); y < slot.v1; ++y) {
            const auto row = all.begin() + 4 * y * atlas.size();
            field.insert(field.end(), row + 4 * static_cast<int>(slot.u0),
                         row + 4 * static_cast<int>(slot.u1 + 1));
        }
        return field;
    }

    host::GlContext context;
    support::GlState state;
    int objects = 0;
    Atlas atlas;
    std::uint64_t lastKey = 100;
};

TEST_F(AtlasTest, SlotsAreInsetByHalfATexelAndKeepTheFirstFieldOfAKey) {
    const AtlasSlot* slot = add(7, 5, 10);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ((std::vector{slot->u0, slot->v0, slot->u1, slot->v1}), (std::vector{0.5f, 0.5f, 4.5f, 9.5f}));
    EXPECT_EQ((std::vector{slot->left, slot->bottom, slot->right, slot->top}),
              (std::vector{-0.125f, -0.375f, 0.875f, 1.875f}));
    EXPECT_EQ(slot->level, 3);
    EXPECT_EQ(add(7, 20, 20), slot);
    EXPECT_EQ(stored(*slot), pattern(7, 5, 10));
    EXPECT_EQ(atlas.find(8), nullptr);
}

TEST_F(AtlasTest, AFieldTakesTheLowestShelfThatFits) {
    EXPECT_EQ(place(400, 20), std::pair(0, 0));
    EXPECT_EQ(place(400, 10), std::pair(0, 21));
    EXPECT_EQ(place(400, 10), std::pair(0, 32));
    EXPECT_EQ(place(110, 10), std::pair(401, 21)) << "fills the shelf up to its last gutter";
    EXPECT_EQ(place(1, 10), std::pair(401, 32));
    EXPECT_EQ(place(10, 11), std::pair(401, 0));
    EXPECT_EQ(place(10, 21), std::pair(0, 43));
}

TEST_F(AtlasTest, GrowthKeepsSlotsAndTexels) {
    const AtlasSlot* first = add(1, 301, 333);
    const AtlasSlot* wide = add(2, 1100, 40);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(atlas.size(), 2048);
    EXPECT_EQ(atlas.find(1), first);
    EXPECT_EQ(stored(*first), pattern(1, 301, 333));
    EXPECT_EQ(stored(*wide), pattern(2, 1100, 40));
}

TEST_F(AtlasTest, ReportsWhenFullAndStartsOverWhenCleared) {
    const AtlasSlot kept = *add(1, 8, 8);
    ASSERT_NE(add(2, 8, 4086), nullptr);
    EXPECT_EQ(add(3, 8, 4087), nullptr);
    EXPECT_EQ(add(4, 4096, 1), nullptr);
    EXPECT_EQ(atlas.size(), 4096);

    const std::uint32_t texture = atlas.texture();
    atlas.clear();
    EXPECT_EQ(atlas.find(1), nullptr);
    EXPECT_EQ(stored(kept), pattern(1, 8, 8)) << "the frame that cleared it still draws from it";
    EXPECT_EQ(place(8, 4087), std::pair(0, 0));
    EXPECT_EQ(atlas.texture(), texture);

    ASSERT_TRUE(atlas.init(256));
    EXPECT_EQ(atlas.size(), 256);
    EXPECT_EQ(atlas.find(lastKey), nullptr);
}

TEST_F(AtlasTest, RefusesFieldsWithoutPixelsOrWithoutATexture) {
    EXPECT_EQ(atlas.add(1, {.width = 4, .height = 4}), nullptr);
    const Texels texels = pattern(1, 4, 4);
    EXPECT_EQ(atlas.add(1, {4, -4, texels.data()}), nullptr);
    atlas.release();
    EXPECT_EQ(add(1, 4, 4), nullptr);
    EXPECT_EQ(atlas.size(), 0);
}

} // namespace
} // namespace sdfkit
