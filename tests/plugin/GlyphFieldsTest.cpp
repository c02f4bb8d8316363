#include "plugin/frame/GlyphFields.h"

#include "host/GlContext.h"
#include "kit/StateGuard.h"
#include "render/Texture.h"
#include "tests/support/Fonts.h"
#include "tests/support/HostLogCapture.h"
#include "typeset/fields/GlyphCache.h"
#include "typeset/fonts/FontDatabase.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <mutex>
#include <numeric>
#include <thread>
#include <tuple>

namespace text {
namespace {

const std::shared_ptr<FontFace>& dejaVu() {
    static const std::shared_ptr<FontFace> face =
        FontFace::get(FontDatabase::scanFile(support::kDejaVuSans).at(0));
    return face;
}

/// The level that a character is drawn from in a frame that draws only it; -1 for none.
int levelFor(GlyphFields& fields, char32_t character, int level) {
    fields.beginFrame();
    const sdfkit::AtlasSlot* slot = fields.slotFor(*dejaVu(), dejaVu()->nominalGlyph(character), level);
    const int drawn = slot ? slot->level : -1;
    fields.endFrame();
    return drawn;
}

class GlyphFieldsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fields.atlas.init(512)); }
    void TearDown() override { fields.atlas.release(); }

    int levelFor(char32_t character, int level) { return text::levelFor(fields, character, level); }

    host::GlContext context;
    GlyphFields fields;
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
    fields.prefetch(*dejaVu(), 1);
    GlyphCache::instance().waitIdle();
    for (const char32_t character : {U'!', U'~', U'\u00A1', U'\u00FF'})
        EXPECT_EQ(levelFor(character, 1), 1);
    EXPECT_EQ(levelFor(U'\u0100', 1), -1);
}

/// Pages of 512 texels a side, each of which holds 16 made-up fields of 120 x 120, and a glyph cache whose
/// budget holds only 10 of them, so that what frames draw cannot come from the cache again. From `kMixed` on,
/// the fields are of mixed heights and widths, each glyph's its own, as the glyphs of one font, look and size
/// are: a page holds 16 of those too, 4 rows of 4, since none is more than 121 texels with its gutter.
class FullPages : public testing::Test {
protected:
    static constexpr int kSide = 512;
    static constexpr int kField = 120;
    static constexpr int kPerPage = 16;
    static constexpr int kLevel = 3;
    static constexpr std::uint64_t kFieldBytes = std::uint64_t{kField} * kField * 4 * 2;
    static constexpr std::uint32_t kHeldBack = 900;
    static constexpr std::uint32_t kMixed = 10000;
    static constexpr std::uint32_t kRare = 20000;

    using Drawn = std::map<std::uint32_t, sdfkit::AtlasSlot>;

    FullPages() {
        EXPECT_TRUE(fields.atlas.init(kSide));
        EXPECT_TRUE(other->atlas.init(kSide));
    }
    ~FullPages() override {
        fields.atlas.release();
        if (other)
            other->atlas.release();
    }

    /// Texels, 104 to 120 each way from `kMixed` on, and 90 from `kRare` on.
    static std::pair<int, int> sizeOf(std::uint32_t glyph) {
        if (glyph >= kRare)
            return {90, 90};
        if (glyph < kMixed)
            return {kField, kField};
        return {104 + static_cast<int>(glyph * 7 % 17),
                104 + static_cast<int>((glyph * 5 + glyph / 17) % 17)};
    }

    /// Texels that differ from glyph to glyph.
    static std::vector<std::uint16_t> pattern(std::uint32_t glyph) {
        const auto [width, height] = sizeOf(glyph);
        std::vector<std::uint16_t> texels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                          4);
        for (std::size_t i = 0; i < texels.size(); ++i)
            texels[i] = static_cast<std::uint16_t>(0x1000 + (glyph * 977 + i) % 0x3001);
        return texels;
    }

    GlyphCache::Bitmap build(unsigned glyph) {
        while (glyph >= heldFrom && holdBack)
            std::this_thread::yield();
        {
            const std::lock_guard lock(builtMutex);
            ++built[glyph];
            buildOrder.push_back(glyph);
        }
        auto bitmap = std::make_shared<GlyphBitmap>();
        std::tie(bitmap->width, bitmap->height) = sizeOf(glyph);
        bitmap->pixels = pattern(glyph);
        bitmap->bounds = {-1, -1, 1.5f, 1.5f};
        bitmap->level = kLevel;
        bitmap->empty = false;
        return bitmap;
    }

    /// A frame of `fields` that draws these glyphs, as the plug-in draws them, and the slots it drew from.
    static Drawn frame(GlyphFields& fields, std::span<const std::uint32_t> glyphs) {
        Drawn drawn;
        fields.beginFrame();
        for (bool again = true; again; again = fields.madeRoom()) {
            drawn.clear();
            for (const std::uint32_t glyph : glyphs)
                if (const sdfkit::AtlasSlot* slot = fields.slotFor(*dejaVu(), glyph, kLevel))
                    drawn.emplace(glyph, *slot);
        }
        fields.endFrame();
        return drawn;
    }

    /// Frames until the drawing stays the same for a frame, once the cache has nothing left to do.
    Drawn settle(GlyphFields& instance, std::span<const std::uint32_t> glyphs) {
        Drawn drawn;
        for (int round = 0; round < 30; ++round) {
            cache.waitIdle();
            Drawn next = frame(instance, glyphs);
            if (next.size() == drawn.size() && round > 0 &&
                std::equal(next.begin(), next.end(), drawn.begin(), [](const auto& a, const auto& b) {
                    return a.first == b.first && a.second.u0 == b.second.u0 && a.second.v0 == b.second.v0 &&
                           a.second.page == b.second.page;
                }))
                return next;
            drawn = std::move(next);
        }
        ADD_FAILURE() << "never stands still";
        return drawn;
    }

    static std::vector<std::uint32_t> glyphs(std::uint32_t first, int count) {
        std::vector<std::uint32_t> glyphs(static_cast<std::size_t>(count));
        std::iota(glyphs.begin(), glyphs.end(), first);
        return glyphs;
    }

    static std::vector<std::uint16_t> stored(const sdfkit::Atlas& atlas, const sdfkit::AtlasSlot& slot) {
        const ffglkit::StateGuard guard;
        // The slot is inset by half a texel each way.
        const auto width = static_cast<int>(slot.u1 - slot.u0) + 1,
                   height = static_cast<int>(slot.v1 - slot.v0) + 1;
        std::vector<std::uint16_t> field(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                         4);
        const ffglkit::GlFramebuffer page = sdfkit::makeLayerFramebuffer(atlas.texture(), slot.page);
        glReadPixels(static_cast<int>(slot.u0), static_cast<int>(slot.v0), width, height, GL_RGBA,
                     GL_HALF_FLOAT, field.data());
        return field;
    }

    int builds() {
        const std::lock_guard lock(builtMutex);
        int all = 0;
        for (const auto& [glyph, count] : built)
            all += count;
        return all;
    }

    host::GlContext context;
    std::mutex builtMutex;
    std::map<unsigned, int> built;
    std::vector<unsigned> buildOrder;
    GlyphCache cache{4, 10 * kFieldBytes, [this](const GlyphCache::Face&, unsigned glyph, int, const auto&) {
                         return build(glyph);
                     }};
    /// While it is set, the fields of the glyphs from `heldFrom` on wait to be made.
    std::atomic<bool> holdBack = false;
    std::atomic<std::uint32_t> heldFrom = kHeldBack;
    GlyphFields fields{&cache, kSide};
    std::optional<GlyphFields> other{std::in_place, &cache, kSide};
};

TEST_F(FullPages, EachFieldIsMadeOnceAndStaysWhileItsGlyphIsInSight) {
    // Seven pages' worth: far more than the cache holds.
    const std::vector<std::uint32_t> page = glyphs(1, 7 * kPerPage);
    const Drawn whole = settle(fields, page);
    EXPECT_EQ(whole.size(), page.size());
    EXPECT_EQ(fields.atlas.pages(), 7);
    EXPECT_THAT(built, testing::Each(testing::Pair(testing::_, 1)));
    EXPECT_EQ(builds(), 7 * kPerPage);

    for (int round = 0; round < 5; ++round) {
        const Drawn again = frame(fields, page);
        ASSERT_EQ(again.size(), whole.size());
        for (const auto& [glyph, slot] : whole)
            EXPECT_EQ(std::tuple(again.at(glyph).u0, again.at(glyph).v0, again.at(glyph).page),
                      std::tuple(slot.u0, slot.v0, slot.page));
    }
    EXPECT_EQ(builds(), 7 * kPerPage) << "nothing is made again";
    EXPECT_EQ(stored(fields.atlas, whole.at(5)), pattern(5));
}

TEST_F(FullPages, BeyondThePagesTheSameGlyphsAreLeftOutInEveryFrame) {
    const support::HostLogCapture log;
    const int most = sdfkit::Atlas::kMaxPages * kPerPage;
    const std::vector<std::uint32_t> page = glyphs(1, most + 20);
    const Drawn first = settle(fields, page);
    EXPECT_EQ(first.size(), static_cast<std::size_t>(most));
    const int made = builds();
    EXPECT_EQ(made, most + 20);

    for (int round = 0; round < GlyphFields::kLeftOutSettleFrames + 10; ++round) {
        cache.waitIdle();
        const Drawn again = frame(fields, page);
        EXPECT_TRUE(std::equal(again.begin(), again.end(), first.begin(), first.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }));
    }
    EXPECT_EQ(builds(), made) << "the fields left out are not made again and again";
    EXPECT_THAT(log.lines(),
                testing::ElementsAre(testing::StartsWith(
                    "Text: 20 glyphs in sight are left out, as the fields of the others fill all 8 "
                    "pages of the glyph atlas")));

    // A text that leaves room has them all.
    const std::vector<std::uint32_t> fewer(page.begin() + 30, page.end());
    EXPECT_EQ(settle(fields, fewer).size(), fewer.size());
}

TEST_F(FullPages, EachTextThatLeavesGlyphsOutIsToldOnceItStandsStill) {
    const support::HostLogCapture log;
    const int most = sdfkit::Atlas::kMaxPages * kPerPage;
    const std::vector<std::uint32_t> full = glyphs(1, most);
    settle(fields, full);
    const auto withMore = [&](std::uint32_t first, int count) {
        std::vector<std::uint32_t> page = full;
        const std::vector<std::uint32_t> more = glyphs(first, count);
        page.insert(page.end(), more.begin(), more.end());
        return page;
    };
    const auto told = [&](int count) {
        return "Text: " + std::to_string(count) +
               " glyphs in sight are left out, as the fields of the others fill all 8 pages of the glyph "
               "atlas; "
               "effects that reach less far beyond the letters take smaller fields";
    };

    // While a page fills in, what it leaves out grows frame by frame: nothing is told until it stands still,
    // however long that takes.
    const std::vector<std::uint32_t> filling = withMore(kHeldBack - 10, 20);
    holdBack = true;
    const std::uint64_t done = cache.completed();
    frame(fields, filling);
    while (cache.completed() < done + 10)
        std::this_thread::yield();
    for (int round = 0; round < 2 * GlyphFields::kLeftOutSettleFrames; ++round)
        EXPECT_EQ(frame(fields, filling).size(), full.size());
    EXPECT_THAT(log.lines(), testing::IsEmpty()) << "10 left out, while 10 are still being made";
    holdBack = false;
    for (int round = 0; round < 2 * GlyphFields::kLeftOutSettleFrames; ++round) {
        cache.waitIdle();
        frame(fields, filling);
    }
    EXPECT_THAT(log.lines(), testing::ElementsAre(told(20)));

    // Many more texts, each told once, with the count that it leaves out, far beyond what a log of mistakes
    // tells; and one that the glyphs left out change in every frame, as in a roll, is told once.
    std::vector<std::string> expected{told(20)};
    for (int text = 0; text < 60; ++text) {
        const int count = 1 + text % 7;
        const std::vector<std::uint32_t> page = withMore(2000 + 10 * static_cast<std::uint32_t>(text), count);
        for (int round = 0; round < GlyphFields::kLeftOutSettleFrames + 5; ++round) {
            cache.waitIdle();
            frame(fields, page);
        }
        expected.push_back(told(count));
    }
    EXPECT_THAT(log.lines(), testing::ElementsAreArray(expected));
    for (int round = 0; round < GlyphFields::kLeftOutMovingFrames + 60; ++round) {
        cache.waitIdle();
        frame(fields, withMore(3000 + static_cast<std::uint32_t>(round), 3));
    }
    ASSERT_EQ(log.lines().size(), expected.size() + 1);
    EXPECT_EQ(log.lines().back(), told(2)) << "one field of the three is still being made in each frame";
}

TEST_F(FullPages, FieldsOutOfSightMakeWayAndTheirRoomGoesBack) {
    settle(fields, glyphs(1, 6 * kPerPage + 5));
    ASSERT_EQ(fields.atlas.pages(), 7);

    // Another page as large: the first one's fields make way, and the atlas holds no more pages than either.
    const std::vector<std::uint32_t> next = glyphs(1000, 6 * kPerPage + 5);
    const Drawn whole = settle(fields, next);
    EXPECT_EQ(whole.size(), next.size());
    EXPECT_EQ(fields.atlas.pages(), 7);
    EXPECT_EQ(stored(fields.atlas, whole.at(1000)), pattern(1000));

    // A title that keeps one glyph of that page, the one on its last page, so that the others make way and
    // the page stays. The room goes back in the frame after 120 that have drawn only from so little and
    // awaited no field, after the first, which waits for the title's, before that frame draws, and that
    // glyph moves to the first page with its texels.
    const auto last = std::max_element(whole.begin(), whole.end(), [](const auto& a, const auto& b) {
        return a.second.page < b.second.page;
    });
    ASSERT_EQ(last->second.page, 6);
    std::vector<std::uint32_t> title = glyphs(2000, 3);
    title.push_back(last->first);
    int frames = 0;
    Drawn small;
    while (fields.atlas.pages() > 1 && frames < 200) {
        cache.waitIdle();
        small = frame(fields, title);
        ++frames;
    }
    EXPECT_EQ(frames, 122);
    EXPECT_EQ(fields.atlas.size(), kSide);
    for (const std::uint32_t glyph : title)
        EXPECT_EQ(stored(fields.atlas, small.at(glyph)), pattern(glyph)) << glyph;
}

TEST_F(FullPages, ARollTakesTheRoomOfWhatLeavesWhereItLiesAndNeverPacksAnew) {
    // Lines of 6 fields of mixed sizes, 21 lines in sight, which the 8 pages hold with 2 slots to spare, so
    // that each new line takes the room of the line that leaves: through 60 lines, 2.8 atlases of them.
    constexpr int kLine = 6, kInSight = 21 * kLine, kSteps = 60;
    const auto inSight = [](int step) {
        return glyphs(kMixed + static_cast<std::uint32_t>(step * kLine), kInSight);
    };
    Drawn before = settle(fields, inSight(0));
    ASSERT_EQ(before.size(), static_cast<std::size_t>(kInSight));
    ASSERT_EQ(fields.atlas.pages(), sdfkit::Atlas::kMaxPages);
    const auto placeOf = [](const sdfkit::AtlasSlot& slot) {
        return std::tuple(slot.u0, slot.v0, slot.page);
    };
    for (int step = 1; step <= kSteps; ++step) {
        const std::vector<std::uint32_t> page = inSight(step);
        const Drawn drawn = settle(fields, page);
        ASSERT_EQ(drawn.size(), page.size()) << "step " << step;
        ASSERT_EQ(fields.atlas.pages(), sdfkit::Atlas::kMaxPages) << "step " << step;
        for (const auto& [glyph, slot] : drawn) {
            if (const auto kept = before.find(glyph); kept != before.end())
                ASSERT_EQ(placeOf(slot), placeOf(kept->second)) << "glyph " << glyph << ", step " << step;
            else
                ASSERT_EQ(stored(fields.atlas, slot), pattern(glyph))
                    << "glyph " << glyph << ", step " << step;
        }
        before = drawn;
    }
    for (const auto& [glyph, slot] : before)
        EXPECT_EQ(stored(fields.atlas, slot), pattern(glyph)) << glyph;
    EXPECT_THAT(built, testing::Each(testing::Pair(testing::_, 1))) << "each made once";
    EXPECT_EQ(builds(), kInSight + kSteps * kLine);
}

TEST_F(FullPages, WhatAnInstanceShowedBeforeNeverLeavesOutAGlyphThatFits) {
    constexpr int kMost = sdfkit::Atlas::kMaxPages * kPerPage;
    using Next = std::function<std::vector<std::uint32_t>(const std::vector<std::uint32_t>&, const Drawn&)>;
    const auto movedOn = [](int by) {
        return [by](const std::vector<std::uint32_t>& page, const Drawn&) {
            return glyphs(page.front() + static_cast<std::uint32_t>(by), static_cast<int>(page.size()));
        };
    };
    const auto movedTo = [](int by, int count) {
        return [by, count](const std::vector<std::uint32_t>& page, const Drawn&) {
            return glyphs(page.front() + static_cast<std::uint32_t>(by), count);
        };
    };
    // Where `madeFirst` is set, the text changes while only the fields of that many glyphs of the first page
    // are made, and those of the others are still being made: they come in after the first move.
    const struct {
        const char* name;
        std::vector<std::uint32_t> first;
        Next next;
        int moves;
        int madeFirst = 0;
    } histories[] = {
        {"a full page moved on by a little", glyphs(1, kMost - 4), movedOn(4), 3},
        {"beyond the pages, then one that fits with most of what was drawn and some of what was left out",
         glyphs(1, kMost + 12),
         [](const std::vector<std::uint32_t>& page, const Drawn& drawn) {
             std::vector<std::uint32_t> next, leftOut;
             for (const std::uint32_t glyph : page)
                 (drawn.contains(glyph) ? next : leftOut).push_back(glyph);
             next.resize(kMost - 12);
             next.insert(next.end(), leftOut.begin(), leftOut.begin() + 10);
             return next;
         },
         1},
        {"beyond the pages, then shrunk from the start", glyphs(1, kMost + 12),
         [](const std::vector<std::uint32_t>& page, const Drawn&) {
             return std::vector<std::uint32_t>(page.begin() + 14, page.end());
         },
         1},
        {"a full page stepped through a taller text", glyphs(1, kMost - 8), movedOn(6), 30},
        {"beyond the pages, changed while fields of mixed sizes are still coming in, then one just under",
         glyphs(kMixed, kMost + 22), movedTo(10, kMost - 10), 1, kMost - 8},
    };
    // Each history on an instance of its own, to the end or to its first fault.
    const auto play = [&](const std::vector<std::uint32_t>& first, const Next& next, int moves,
                          int madeFirst) {
        GlyphFields instance(&cache, kSide);
        ASSERT_TRUE(instance.atlas.init(kSide));
        std::vector<std::uint32_t> page = first;
        Drawn drawn;
        if (madeFirst > 0) {
            // The cache would wait for the fields held back, so the frames do not.
            heldFrom = page[static_cast<std::size_t>(madeFirst)];
            holdBack = true;
            const std::uint64_t done = cache.completed();
            frame(instance, page);
            while (cache.completed() < done + static_cast<std::uint64_t>(madeFirst))
                std::this_thread::yield();
            drawn = frame(instance, page);
        } else {
            drawn = settle(instance, page);
        }
        for (int move = 0; move < moves; ++move) {
            page = next(page, drawn);
            const Drawn before = drawn;
            if (holdBack) {
                frame(instance, page);
                frame(instance, page);
                holdBack = false;
            }
            drawn = settle(instance, page);
            ASSERT_EQ(drawn.size(), page.size()) << "move " << move;
            for (const std::uint32_t glyph : page)
                ASSERT_TRUE(drawn.contains(glyph)) << glyph;
            // What stays in sight stays where it lies: the fields that come in take the room of those that
            // go, and nothing is copied.
            for (const auto& [glyph, slot] : drawn) {
                if (before.contains(glyph) && first.size() <= static_cast<std::size_t>(kMost)) {
                    EXPECT_EQ(std::tuple(slot.u0, slot.v0, slot.page),
                              std::tuple(before.at(glyph).u0, before.at(glyph).v0, before.at(glyph).page))
                        << glyph;
                }
            }
        }
        for (const auto& [glyph, slot] : drawn)
            ASSERT_EQ(stored(instance.atlas, slot), pattern(glyph)) << glyph;

        // As a new instance draws it.
        GlyphFields fresh(&cache, kSide);
        ASSERT_TRUE(fresh.atlas.init(kSide));
        const Drawn expected = settle(fresh, page);
        EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), expected.begin(), expected.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }));
        fresh.atlas.release();
        instance.atlas.release();
    };
    for (const auto& [name, first, next, moves, madeFirst] : histories) {
        SCOPED_TRACE(name);
        play(first, next, moves, madeFirst);
        holdBack = false;
    }
}

TEST_F(FullPages, AFieldOfARareSizeAmongOthersLeavesNoneOutWhereThePagesHoldThemAll) {
    // The rare one comes first and opens a row of its own that takes a row of the others' room, so that two
    // of them find none; packed anew once, with their room planned among the rest, all fit the 8 pages of 16.
    constexpr int kMost = sdfkit::Atlas::kMaxPages * kPerPage;
    std::vector<std::uint32_t> page{kRare};
    const std::vector<std::uint32_t> others = glyphs(1, kMost - 2);
    page.insert(page.end(), others.begin(), others.end());
    const Drawn drawn = settle(fields, page);
    EXPECT_EQ(drawn.size(), page.size());
    for (const auto& [glyph, slot] : drawn) {
        if (glyph != kRare) {
            ASSERT_EQ(stored(fields.atlas, slot), pattern(glyph)) << glyph;
        }
    }
}

TEST_F(FullPages, BeyondThePagesAPageMovedOnStandsStill) {
    constexpr int kMost = sdfkit::Atlas::kMaxPages * kPerPage;
    const support::HostLogCapture log;
    settle(fields, glyphs(1, kMost + 20));
    const std::vector<std::uint32_t> moved = glyphs(9, kMost + 20);
    const Drawn first = settle(fields, moved);
    EXPECT_EQ(first.size(), static_cast<std::size_t>(kMost)) << "every page full";
    const int made = builds();
    for (int round = 0; round < GlyphFields::kLeftOutSettleFrames + 10; ++round) {
        cache.waitIdle();
        const Drawn again = frame(fields, moved);
        EXPECT_TRUE(std::equal(again.begin(), again.end(), first.begin(), first.end(),
                               [](const auto& a, const auto& b) {
                                   return a.first == b.first && a.second.u0 == b.second.u0 &&
                                          a.second.v0 == b.second.v0 && a.second.page == b.second.page;
                               }))
            << "round " << round;
    }
    EXPECT_EQ(builds(), made) << "the fields left out are not made again and again";
    ASSERT_FALSE(log.lines().empty());
    EXPECT_THAT(log.lines().back(), testing::StartsWith("Text: 20 glyphs in sight are left out"));
}

TEST_F(FullPages, WhatLiesInThePictureIsAskedForFirstAndNearerBeforeFarther) {
    // One worker takes the jobs one at a time, in the order of their turns.
    GlyphCache oneWorker{
        1, 10 * kFieldBytes,
        [this](const GlyphCache::Face&, unsigned glyph, int, const auto&) { return build(glyph); }};
    GlyphFields instance(&oneWorker, kSide);
    ASSERT_TRUE(instance.atlas.init(kSide));
    // In the order of the text, with how far each lies beyond the picture: lines above it, the farther one
    // first, then the picture, then a line below. The second glyph comes again inside.
    const std::uint32_t first = kHeldBack;
    const std::pair<std::uint32_t, float> page[] = {
        {first, 30},    {first + 1, 30}, {first + 2, 12}, {first + 3, 12}, {first + 4, 0},
        {first + 5, 0}, {first + 1, 0},  {first + 6, 5},  {first + 6, 40},
    };
    const auto play = [&] {
        int drawn = 0;
        instance.beginFrame();
        for (std::uint32_t place = 0; place < std::size(page); ++place)
            drawn += instance.slotFor(*dejaVu(), page[place].first, kLevel, place) != nullptr;
        EXPECT_FALSE(instance.madeRoom());
        instance.orderAwaited([&](std::uint32_t place) { return page[place].second; });
        instance.endFrame();
        return drawn;
    };
    holdBack = true;
    EXPECT_EQ(play(), 0);
    holdBack = false;
    oneWorker.waitIdle();
    EXPECT_THAT(buildOrder, testing::ElementsAre(first + 4, first + 5, first + 1, first + 6, first + 2,
                                                 first + 3, first));
    EXPECT_EQ(play(), std::size(page)) << "each drawn once it is there";
    EXPECT_EQ(builds(), 7);
    instance.atlas.release();
}

TEST_F(FullPages, InstancesThatShareTheCacheAreEachWholeAndOutliveEachOther) {
    const std::vector<std::uint32_t> pages[] = {glyphs(1, 5 * kPerPage), glyphs(500, 5 * kPerPage)};
    for (int round = 0; round < 10; ++round) {
        cache.waitIdle();
        frame(fields, pages[0]);
        frame(*other, pages[1]);
    }
    EXPECT_EQ(frame(fields, pages[0]).size(), pages[0].size());
    EXPECT_EQ(frame(*other, pages[1]).size(), pages[1].size());
    EXPECT_EQ(builds(), 10 * kPerPage);

    // The other goes while it waits for fields that no one else wants: only those already in hand are made.
    holdBack = true;
    frame(*other, glyphs(kHeldBack, 40));
    other->atlas.release();
    other.reset();
    holdBack = false;
    cache.waitIdle();
    EXPECT_LE(builds(), 10 * kPerPage + 4) << "each of the four workers may have had one in hand";
    EXPECT_EQ(frame(fields, pages[0]).size(), pages[0].size());
}

} // namespace
} // namespace text
