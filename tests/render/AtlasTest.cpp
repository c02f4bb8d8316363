#include "render/Atlas.h"

#include "host/GlContext.h"
#include "kit/StateGuard.h"
#include "render/Texture.h"
#include "tests/support/GlState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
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

    static Texels stored(const Atlas& atlas, const AtlasSlot& slot) {
        const ffglkit::StateGuard guard;
        const int x = static_cast<int>(slot.u0), y = static_cast<int>(slot.v0);
        const int width = static_cast<int>(slot.u1) + 1 - x, height = static_cast<int>(slot.v1) + 1 - y;
        Texels field(static_cast<std::size_t>(width) * height * 4);
        const ffglkit::GlFramebuffer page = makeLayerFramebuffer(atlas.texture(), slot.page);
        glReadPixels(x, y, width, height, GL_RGBA, GL_HALF_FLOAT, field.data());
        return field;
    }
    Texels stored(const AtlasSlot& slot) const { return stored(atlas, slot); }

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

TEST_F(AtlasTest, AFieldTakesASlotOfTheLeastSetSizesThatHoldIt) {
    // Set sizes are whole parts of 4096, gutters included: 409 (a tenth), 31, 21, 20 and 11 among them.
    EXPECT_EQ(place(400, 20), std::pair(0, 0));
    EXPECT_EQ(place(380, 20), std::pair(0, 21)) << "the same sizes, on a row of their own as 512 holds one";
    EXPECT_EQ(place(30, 20), std::pair(0, 42));
    EXPECT_EQ(place(30, 19), std::pair(31, 42)) << "a slot one texel higher than its own";
    EXPECT_EQ(place(10, 10), std::pair(0, 63)) << "rather than a slot five times as large";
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
    // Rows of a half and of the whole of the side.
    ASSERT_NE(add(2, 8, 2047), nullptr);
    EXPECT_EQ(add(3, 8, 2048), nullptr);
    EXPECT_EQ(add(4, 4096, 1), nullptr);
    EXPECT_EQ(atlas.size(), 4096);
    EXPECT_EQ(atlas.pages(), 1);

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

TEST_F(AtlasTest, AFieldThatAFullPageLacksRoomForOpensAnotherWhereAllowed) {
    // Pages of 512 a side: a field 400 wide and 500 high fills one.
    Atlas paged(512);
    ASSERT_TRUE(paged.init(256));
    // With leave to open pages, as a frame that lacks room opens them for what it lacks.
    const auto addTo = [&](std::uint64_t key, int width, int height, bool mayOpenPage) {
        const Texels texels = pattern(key, width, height);
        const FieldBitmapView field{width, height, texels.data(), 0, 0, 1, 1, 4, 3};
        const AtlasSlot* slot = paged.add(key, field);
        const Atlas::FieldSize size{width, height};
        if (!slot && mayOpenPage && paged.openPagesFor({&size, 1}))
            slot = paged.add(key, field);
        return slot;
    };
    const AtlasSlot* first = addTo(1, 400, 500, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((std::vector{paged.size(), paged.pages()}), (std::vector{512, 1})) << "grows before opening";
    EXPECT_EQ(addTo(2, 200, 20, false), nullptr) << "unless allowed";
    EXPECT_EQ(paged.pages(), 1);

    const AtlasSlot* second = addTo(2, 200, 20, true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ((std::vector<float>{second->u0, second->v0, static_cast<float>(second->page)}),
              (std::vector{0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(paged.find(1), first);
    EXPECT_EQ(first->page, 0);
    EXPECT_EQ(stored(paged, *first), pattern(1, 400, 500)) << "the first page keeps its texels";
    EXPECT_EQ(stored(paged, *second), pattern(2, 200, 20));

    EXPECT_EQ(addTo(3, 512, 1, true), nullptr) << "no page is wide enough";
    for (std::uint64_t key = 4; paged.pages() < Atlas::kMaxPages; ++key)
        ASSERT_NE(addTo(key, 400, 500, true), nullptr);
    EXPECT_EQ(addTo(99, 400, 500, true), nullptr) << "at the last page";
    EXPECT_EQ(paged.pages(), Atlas::kMaxPages);
    EXPECT_EQ(stored(paged, *paged.find(2)), pattern(2, 200, 20)) << "after all the pages opened since";

    // Cleared, it keeps its pages and fills them again from the first, without leave to open one.
    paged.clear();
    EXPECT_EQ(paged.pages(), Atlas::kMaxPages);
    EXPECT_EQ(addTo(4, 400, 500, false)->page, 0);
    EXPECT_EQ(addTo(5, 400, 500, false)->page, 1);
    EXPECT_EQ(stored(paged, *paged.find(5)), pattern(5, 400, 500));
    paged.release();
}

TEST_F(AtlasTest, KnowsWhatTheFramesDrewFromAndKeepsOnlyThatWithItsTexels) {
    // Pages of 512 a side: a field 400 wide and 500 high fills one.
    Atlas paged(512);
    ASSERT_TRUE(paged.init(256));
    const auto addTo = [&](std::uint64_t key, int width, int height) {
        const Texels texels = pattern(key, width, height);
        const FieldBitmapView field{width, height, texels.data(), 0, 0, 1, 1, 4, 3};
        const AtlasSlot* slot = paged.add(key, field);
        const Atlas::FieldSize size{width, height};
        return slot || !paged.openPagesFor({&size, 1}) ? slot : paged.add(key, field);
    };
    const auto area = [](int width, int height) { return std::int64_t{width + 1} * (height + 1); };
    for (std::uint64_t key = 1; key <= 3; ++key)
        ASSERT_EQ(addTo(key, 400, 500)->page, static_cast<int>(key) - 1);
    // The rows of the large ones are as high as a page, so the small one needs a page of its own.
    const AtlasSlot* small = addTo(4, 30, 20);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->page, 3);
    const std::int64_t all = 3 * area(400, 500) + area(30, 20);
    EXPECT_EQ(paged.room().held, all);
    EXPECT_EQ(paged.room().drawnNow, all);
    EXPECT_EQ(paged.room().pages, 4 * 512 * 512);

    // The next frame draws from two of them; the one before still counts as lately.
    paged.beginFrame();
    EXPECT_EQ(paged.use(3)->page, 2);
    EXPECT_EQ(paged.use(4), small);
    EXPECT_EQ(paged.use(99), nullptr);
    EXPECT_EQ(paged.find(1)->page, 0) << "a look that draws nothing";
    EXPECT_EQ((std::vector{paged.room().drawnNow, paged.room().drawnLately}),
              (std::vector{area(400, 500) + area(30, 20), all}));
    EXPECT_TRUE(paged.roomierThanNeeded()) << "two pages of four would do";

    // Kept at the same size, they are packed anew, the tallest first.
    const AtlasSlot* tall = paged.find(3);
    ASSERT_TRUE(paged.keepOnlyThisFrame(false));
    EXPECT_EQ((std::vector{paged.size(), paged.pages()}), (std::vector{512, 4}));
    EXPECT_EQ(paged.find(1), nullptr);
    EXPECT_EQ(paged.find(3), tall) << "a slot keeps its address";
    EXPECT_EQ((std::vector<float>{tall->u0, tall->v0, static_cast<float>(tall->page)}),
              (std::vector{0.5f, 0.5f, 0.0f}));
    EXPECT_EQ((std::vector<float>{small->u0, small->v0, static_cast<float>(small->page)}),
              (std::vector{0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(stored(paged, *tall), pattern(3, 400, 500));
    EXPECT_EQ(stored(paged, *small), pattern(4, 30, 20));
    EXPECT_EQ(paged.room().held, area(400, 500) + area(30, 20));

    // A frame that draws from the small one alone finds the atlas roomier than it needs, and shrinks it to
    // the least side that holds what it drew from.
    paged.beginFrame();
    paged.use(4);
    EXPECT_TRUE(paged.roomierThanNeeded());
    ASSERT_TRUE(paged.keepOnlyThisFrame(true));
    EXPECT_EQ((std::vector{paged.size(), paged.pages()}), (std::vector{256, 1}));
    EXPECT_EQ(paged.find(4), small);
    EXPECT_EQ(stored(paged, *small), pattern(4, 30, 20));
    EXPECT_FALSE(paged.roomierThanNeeded()) << "the least side it started at";
    EXPECT_EQ(addTo(5, 400, 500)->page, 1) << "and grows again when it must";
    EXPECT_EQ((std::vector{paged.size(), paged.pages()}), (std::vector{512, 2}));
    EXPECT_EQ(stored(paged, *small), pattern(4, 30, 20));
    paged.release();
}

TEST_F(AtlasTest, WhatFitsAsTheFieldsCameInFitsPackedAnew) {
    // On the page of 512, rows of two slots of 256 (a sixteenth of 4096): 32 fields that take slots 30 high,
    // 16 rows, and one a texel higher, whose row of 31 fits above them. The others may share a row of 31, a
    // sixteenth larger at most, but 16 such rows fill the page, so packed anew they must open their own rows
    // first.
    std::vector<const AtlasSlot*> held;
    for (int field = 0; field < 32; ++field)
        held.push_back(add(++lastKey, 250, 29));
    const std::uint64_t higher = ++lastKey;
    held.push_back(add(higher, 250, 30));
    for (const AtlasSlot* slot : held)
        ASSERT_NE(slot, nullptr);
    ASSERT_EQ(atlas.size(), 512);
    EXPECT_EQ(held.back()->v0, 480.5f);

    ASSERT_TRUE(atlas.keepOnlyThisFrame(false));
    EXPECT_EQ(atlas.size(), 512);
    for (std::uint64_t key = higher - 32; key <= higher; ++key) {
        const AtlasSlot* slot = atlas.find(key);
        ASSERT_NE(slot, nullptr) << key;
        EXPECT_EQ(stored(*slot), pattern(key, 250, key == higher ? 30 : 29)) << key;
    }
}

TEST_F(AtlasTest, FieldsLetGoOfLeaveSlotsThatNewOnesTakeWhereTheyLieOrABandOfRowsPacksAnewWithTheirTexels) {
    // One page of 256, whose set sizes are parts of 256: rows of eight slots of 32, and fields as high as
    // a quarter of the page above them, up to 10 texels below the top.
    Atlas paged(256);
    ASSERT_TRUE(paged.init(256));
    const auto addTo = [&](std::uint64_t key, int width, int height) {
        return paged.add(key, {width, height, pattern(key, width, height).data(), 0, 0, 1, 1, 4, 3});
    };
    const auto fill = [&](std::initializer_list<std::pair<std::uint64_t, int>> rows) {
        std::map<std::uint64_t, const AtlasSlot*> held;
        for (const auto& [first, height] : rows)
            for (std::uint64_t key = first; key < first + 8; ++key)
                held[key] = addTo(key, 30, height);
        for (std::uint64_t key = 97; key < 100; ++key)
            held[key] = addTo(key, 250, 63);
        for (const auto& [key, slot] : held)
            EXPECT_NE(slot, nullptr) << key;
        return held;
    };
    // A frame that draws all but `gone`, which make way.
    const auto keepAllBut = [&](const std::map<std::uint64_t, const AtlasSlot*>& held,
                                std::initializer_list<std::uint64_t> gone) {
        paged.beginFrame();
        for (const auto& [key, slot] : held)
            if (std::find(gone.begin(), gone.end(), key) == gone.end())
                paged.use(key);
        EXPECT_TRUE(paged.letGoOfTheRest());
    };
    const auto texelsStay = [&](const std::map<std::uint64_t, const AtlasSlot*>& held) {
        for (const auto& [key, slot] : held) {
            if (paged.find(key) != nullptr) {
                EXPECT_EQ(paged.find(key), slot) << key << " keeps its address";
                const int width = static_cast<int>(slot->u1 - slot->u0) + 1;
                EXPECT_EQ(stored(paged, *slot),
                          pattern(key, width, static_cast<int>(slot->v1 - slot->v0) + 1))
                    << key;
            }
        }
    };

    {
        // Two fields go, and two of other sizes in the same set take their slots.
        const auto held = fill({{1, 20}, {11, 20}});
        const AtlasSlot two = *held.at(2), fifteen = *held.at(15);
        keepAllBut(held, {2, 15});
        EXPECT_EQ(paged.room().gaps, 2 * 32 * 21);
        const AtlasSlot before = *paged.find(1);
        const AtlasSlot* first = addTo(50, 28, 19);
        const AtlasSlot* second = addTo(51, 31, 17);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(std::tuple(first->u0, first->v0), std::tuple(two.u0, two.v0));
        EXPECT_EQ(std::tuple(second->u0, second->v0), std::tuple(fifteen.u0, fifteen.v0));
        EXPECT_EQ(std::tuple(paged.find(1)->u0, paged.find(1)->v0), std::tuple(before.u0, before.v0));
        EXPECT_EQ(stored(paged, *first), pattern(50, 28, 19));
        EXPECT_EQ(stored(paged, *second), pattern(51, 31, 17));
        EXPECT_EQ(paged.room().gaps, 0);
        texelsStay(held);
    }
    paged.clear();
    {
        // Three low rows with gaps, and a field higher than they are: packed anew, one of them holds their
        // fields and gives the others' height to a row for it. The rows below and above do not move.
        const auto held = fill({{1, 20}, {11, 10}, {21, 10}, {31, 10}});
        keepAllBut(held, {12, 13, 14, 15, 16, 17, 22, 23, 24, 25, 26, 27, 32, 33, 34, 35, 36, 37});
        const std::vector<Atlas::FieldSize> high{{30, 15}};
        EXPECT_EQ(addTo(50, 30, 15), nullptr);
        const AtlasSlot before1 = *paged.find(1), before99 = *paged.find(99);
        ASSERT_TRUE(paged.repackBand(high));
        EXPECT_EQ(std::tuple(paged.find(1)->u0, paged.find(1)->v0), std::tuple(before1.u0, before1.v0));
        EXPECT_EQ(std::tuple(paged.find(99)->u0, paged.find(99)->v0), std::tuple(before99.u0, before99.v0));
        texelsStay(held);
        const AtlasSlot* tall = addTo(50, 30, 15);
        ASSERT_NE(tall, nullptr);
        EXPECT_EQ(stored(paged, *tall), pattern(50, 30, 15));
        texelsStay(held);
    }
    paged.release();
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
