/*
 * Tests how a cache of glyph fields orders, shares, evicts and drops the jobs that its workers
 * build. Most tests hold the fixture's one worker on a blocking glyph, queue requests behind it,
 * release it, wait until the cache is idle and compare the recorded order of builds. That record
 * is written on the worker without a lock, so it may be read or cleared only while the cache is
 * idle or gone. The replaced allocation operators count down to one chosen failure on the calling
 * thread and otherwise pass through to malloc and free.
 */
#include "typeset/fields/GlyphCache.h"

#include "tests/fields/MeasuredGlyphs.h"
#include "typeset/fields/GenerateGlyphBitmap.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <future>
#include <new>

namespace {

/// How many more allocations of this thread succeed before one fails; none fails while it is negative.
thread_local int t_allocationsBeforeFailure = -1;

} // namespace

// Every allocation of the test program, in each form that a sanitizer would otherwise take for its own, so
// that one of those a call makes can fail.
[[gnu::noinline]] void* operator new(std::size_t size) {
    // The countdown disarms itself before it throws, so one setting gives one failure and whatever
    // handles the exception can allocate again. With 2 set, two allocations succeed (2 to 1, 1 to
    // 0) and the third throws.
    if (t_allocationsBeforeFailure == 0) {
        t_allocationsBeforeFailure = -1;
        throw std::bad_alloc();
    }
    if (t_allocationsBeforeFailure > 0)
        --t_allocationsBeforeFailure;
    // malloc may return null for a size of zero, while operator new has to return a pointer that
    // is not null, so an empty request takes one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
// Going through the throwing form keeps the countdown in one place: a nothrow allocation is
// counted once, and a failure chosen for it comes out as null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
// The aligned forms, which memory resources ask for.
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t alignment) {
    if (t_allocationsBeforeFailure == 0) {
        t_allocationsBeforeFailure = -1;
        throw std::bad_alloc();
    }
    if (t_allocationsBeforeFailure > 0)
        --t_allocationsBeforeFailure;
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up.
    // At alignment 16, 20 bytes become (20 + 15) / 16 * 16 = 32, and an empty request, raised to
    // one byte first, becomes 16.
    if (void* memory =
            std::aligned_alloc(align, (std::max<std::size_t>(size, 1) + align - 1) / align * align))
        return memory;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return operator new(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return operator new(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t& nothrow) noexcept {
    return operator new(size, alignment, nothrow);
}
// Memory from aligned_alloc is given back with free just as that from malloc is, so the alignment
// and the size that the aligned forms receive can be ignored.
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept {
    return operator new(size, nothrow);
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    operator delete(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    operator delete(memory);
}
void operator delete[](void* memory) noexcept {
    operator delete(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    operator delete(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    operator delete(memory);
}

namespace {

using namespace text;
using testing::ElementsAre;

constexpr bool kUrgent = true;
constexpr bool kBackground = false;

/// A cache with one worker and made-up fields, which notes what it builds.
class GlyphCacheTest : public testing::Test {
protected:
    // The budget given to the fixture's cache is eight times this, 6400 bytes, and the eviction
    // tests count in whole fields against it. Changing the size of a built field without changing
    // this would shift which glyphs they expect to be evicted.
    static constexpr std::uint64_t kFieldBytes = 800;
    static constexpr unsigned kBlockingGlyph = 100;
    static constexpr unsigned kThrowingGlyph = 101;

    // Runs on the worker's thread. The glyph is noted before anything can throw or block, so
    // failed and broken-off builds show up in the record as well.
    GlyphCache::Bitmap build(unsigned glyph, const std::atomic<bool>& stop) {
        built.push_back(glyph);
        if (glyph == kThrowingGlyph)
            throw std::bad_alloc();
        if (glyph == kBlockingGlyph) {
            // A promise can be set only once, so the blocking glyph may be built once for each
            // promise; startAfresh supplies a new one.
            blocked.set_value();
            // The stop flag has to be watched too: a cache destroyed while the worker is held here
            // would otherwise wait for a release that never comes.
            while (!released && !stop)
                std::this_thread::yield();
        }
        const auto bitmap = std::make_shared<GlyphBitmap>();
        bitmap->pixels.resize(kFieldBytes / 2);
        bitmap->empty = false;
        return bitmap;
    }

    // Returns only when the worker is inside the builder. Without that wait the worker could take
    // some of a test's requests before the later ones had been queued, and the order of builds
    // would depend on timing. The blocking glyph is therefore the first one recorded after this
    // call.
    void blockTheWorker() {
        cache->get(face, kBlockingGlyph, 0, kBackground);
        blocked.get_future().wait();
    }

    /// As if nothing had been asked for yet, with the worker free.
    void startAfresh() {
        // The old cache goes first, because its worker may still be using the record, the promise
        // and the flag that are reset next. The new one comes last, when all of them are ready for
        // its worker.
        cache.reset();
        built.clear();
        blocked = {};
        released = false;
        cache.emplace(1, 8 * kFieldBytes, builder());
    }

    // The builder holds a pointer to the fixture, so a cache made with it must not outlive the
    // fixture's other members.
    GlyphCache::Builder builder() {
        return [this](const GlyphCache::Face&, unsigned glyph, int, const auto& stop) {
            return build(glyph, stop);
        };
    }

    // The first call queues the field if it is missing, and the second fetches it once the worker
    // is done. Both count as uses, so awaiting a field that is already held makes it the most
    // recently used.
    GlyphCache::Bitmap await(unsigned glyph, int level = 0) {
        cache->get(face, glyph, level, kUrgent);
        cache->waitIdle();
        return cache->get(face, glyph, level, kUrgent);
    }

    std::shared_ptr<FontFace> face = measured::faceOf(support::kCantarell);
    std::vector<unsigned> built;
    std::promise<void> blocked;
    std::atomic<bool> released = false;
    // Declared last so that it is constructed after, and destroyed before, the members that its
    // worker reaches through the builder.
    std::optional<GlyphCache> cache{std::in_place, 1, 8 * kFieldBytes, builder()};
};

TEST_F(GlyphCacheTest, UrgentJobsGoFirstAndBackgroundJobsArePromoted) {
    blockTheWorker();
    // Glyph 2 is promoted by its urgent request and takes its place behind 4, which was urgent
    // earlier. Asking again for 4 and 2 adds no job, the background request for 5 does not demote
    // it, and the blocking glyph, already in hand, is not queued a second time. That leaves 4, 2,
    // 5 and then the background jobs 1 and 3.
    const std::pair<unsigned, bool> requests[] = {
        {1, kBackground}, {2, kBackground}, {3, kBackground}, {4, kUrgent},     {2, kUrgent},
        {5, kUrgent},     {4, kUrgent},     {2, kUrgent},     {5, kBackground}, {kBlockingGlyph, kUrgent},
    };
    for (const auto& [glyph, urgent] : requests)
        EXPECT_EQ(cache->get(face, glyph, 0, urgent), nullptr);
    released = true;
    cache->waitIdle();

    EXPECT_THAT(built, ElementsAre(kBlockingGlyph, 4, 2, 5, 1, 3));
    // Ten requests and the one that blocked the worker come to six distinct fields, each built
    // once.
    EXPECT_EQ(cache->completed(), 6);
    EXPECT_NE(cache->get(face, 3, 0, kUrgent), nullptr);
}

TEST_F(GlyphCacheTest, JobsSetAsideWaitBehindTheNewUrgentOnes) {
    blockTheWorker();
    for (const unsigned glyph : {1, 2, 3, 4})
        cache->get(face, glyph, 0, kUrgent);
    cache->get(face, 5, 0, kBackground);
    // Neither a field being built, nor one that was never asked for, nor a background one is moved.
    const std::uint64_t keys[] = {glyphKey(face->id(), 0, 1),  glyphKey(face->id(), 0, 2),
                                  glyphKey(face->id(), 0, 4),  glyphKey(face->id(), 0, 5),
                                  glyphKey(face->id(), 0, 77), glyphKey(face->id(), 0, kBlockingGlyph)};
    // Of the urgent 1, 2, 3 and 4, only 3 keeps its place. Jobs set aside go behind even the
    // background job 5, which is why 1 and 4 are built last.
    cache->setAside(keys);
    cache->get(face, 6, 0, kUrgent);
    // Asking for a job that was set aside makes it urgent again, but at the end of the line: 2 now
    // follows 6, although it was first asked for earlier.
    cache->get(face, 2, 0, kUrgent);
    released = true;
    cache->waitIdle();
    EXPECT_THAT(built, ElementsAre(kBlockingGlyph, 3, 6, 2, 5, 1, 4));
}

TEST_F(GlyphCacheTest, AskersAreServedInTurnSoThatAFewFieldsNeverWaitForThousands) {
    // The two askers take turns, one field each, in the order in which they first asked: 1, 51, 2,
    // 52, 3 and so on. The title's fields are all done after six builds, although six of the
    // page's were queued ahead of them.
    const GlyphCache::Asker page = cache->join(), title = cache->join();
    blockTheWorker();
    for (unsigned glyph = 1; glyph <= 6; ++glyph)
        cache->get(face, glyph, 0, kUrgent, page);
    cache->get(face, 50, 0, kBackground, title);
    for (const unsigned glyph : {51, 52, 5})
        cache->get(face, glyph, 0, kUrgent, title);
    cache->get(face, 52, 0, kUrgent, title);
    cache->get(face, 50, 0, kUrgent, page);
    released = true;
    cache->waitIdle();
    // The page's fifth, which the title asked for too, takes the title's earlier place; the background job
    // that the page asked for at last comes after its others.
    EXPECT_THAT(built, ElementsAre(kBlockingGlyph, 1, 51, 2, 52, 3, 5, 4, 6, 50));
}

TEST_F(GlyphCacheTest, ANewcomerStartsWhereTheWorkersAreNotBehindAllThatWasAskedBefore) {
    const GlyphCache::Asker page = cache->join();
    for (unsigned glyph = 1; glyph <= 10; ++glyph)
        cache->get(face, glyph, 0, kUrgent, page);
    cache->waitIdle();
    blockTheWorker();
    for (unsigned glyph = 11; glyph <= 14; ++glyph)
        cache->get(face, glyph, 0, kUrgent, page);
    // This asker joins after the page has had ten fields made and has four more waiting. If its
    // turns were counted from behind all fourteen, 60 would be built last; instead it comes right
    // after the field in hand, ahead of 11.
    const GlyphCache::Asker late = cache->join();
    cache->get(face, 60, 0, kUrgent, late);
    released = true;
    cache->waitIdle();
    EXPECT_THAT(built, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, kBlockingGlyph, 60, 11, 12, 13, 14));
}

TEST_F(GlyphCacheTest, WhatAnAskerSetAsideOrHadMadeNoLongerHoldsBackItsNextFields) {
    // A page of the title's asker, another asker's page, the title, and a second page of the title's asker.
    using Glyphs = std::vector<unsigned>;
    // Each case queues some of these groups and lists the whole order of builds expected. The
    // first three cases expect the title's glyphs to alternate with the other asker's from the
    // start, so pages set aside cost their asker no turns, whether that happens before or after
    // the title is asked for.
    const Glyphs page{1, 2, 3, 4}, other{11, 12, 13, 14}, title{21, 22}, second{31, 32, 33, 34};
    const auto ask = [this](GlyphCache::Asker asker, const Glyphs& glyphs) {
        for (const unsigned glyph : glyphs)
            cache->get(face, glyph, 0, kUrgent, asker);
    };
    const auto setAside = [this](GlyphCache::Asker asker, const Glyphs& glyphs) {
        std::vector<std::uint64_t> keys;
        for (const unsigned glyph : glyphs)
            keys.push_back(glyphKey(face->id(), 0, glyph));
        cache->setAside(keys, asker);
    };
    struct Case {
        const char* what;
        std::function<void(GlyphCache::Asker own, GlyphCache::Asker another)> steps;
        Glyphs built;
    };
    // In the fourth case 1 and 2 still wait and use up two turns, so 21 has the third and comes
    // beside 13. In the last case the page was really built, so those turns count: 21 follows two
    // of the other asker's fields instead of one.
    const Case cases[] = {
        {"its page set aside after the title was asked for, as a frame does",
         [&](auto own, auto another) {
             blockTheWorker();
             ask(own, page);
             ask(another, other);
             ask(own, title);
             setAside(own, page);
         },
         {kBlockingGlyph, 11, 21, 12, 22, 13, 14, 1, 2, 3, 4}},
        {"its page set aside before",
         [&](auto own, auto another) {
             blockTheWorker();
             ask(own, page);
             ask(another, other);
             setAside(own, page);
             ask(own, title);
         },
         {kBlockingGlyph, 11, 21, 12, 22, 13, 14, 1, 2, 3, 4}},
        {"two pages of its own",
         [&](auto own, auto another) {
             blockTheWorker();
             ask(own, page);
             ask(own, second);
             setAside(own, page);
             ask(another, other);
             ask(own, title);
             setAside(own, second);
         },
         {kBlockingGlyph, 11, 21, 12, 22, 13, 14, 1, 2, 3, 4, 31, 32, 33, 34}},
        {"a part of its page still waited for, which goes first",
         [&](auto own, auto another) {
             blockTheWorker();
             ask(own, page);
             ask(another, other);
             setAside(own, {3, 4});
             ask(own, {21});
         },
         {kBlockingGlyph, 1, 11, 2, 12, 13, 21, 14, 3, 4}},
        {"its page made, which had its turns",
         [&](auto own, auto another) {
             ask(own, page);
             cache->waitIdle();
             blockTheWorker();
             ask(another, other);
             ask(own, title);
         },
         {1, 2, 3, 4, kBlockingGlyph, 11, 12, 21, 13, 22, 14}},
    };
    for (const Case& test : cases) {
        // The askers are joined after this because they belong to the cache that it creates.
        startAfresh();
        const GlyphCache::Asker own = cache->join(), another = cache->join();
        test.steps(own, another);
        released = true;
        cache->waitIdle();
        EXPECT_EQ(built, test.built) << test.what;
    }
}

TEST_F(GlyphCacheTest, WhatOnlyAnAskerThatLeavesWaitedForIsNotMade) {
    const GlyphCache::Asker gone = cache->join(), staying = cache->join();
    blockTheWorker();
    for (unsigned glyph = 1; glyph <= 4; ++glyph)
        cache->get(face, glyph, 0, kUrgent, gone);
    cache->get(face, 3, 0, kUrgent, staying);
    cache->get(face, 7, 0, kUrgent, gone);
    const std::uint64_t setAside[] = {glyphKey(face->id(), 0, 7)};
    cache->setAside(setAside, gone);
    cache->get(face, 8, 0, kBackground);
    // Fields 1, 2 and 4 had no other asker and are dropped, and so is 7, although it had been set
    // aside. Field 3 stays because another asker wants it too, and the background job 8 was not
    // asked for by the one that leaves.
    cache->leave(gone);
    released = true;
    cache->waitIdle();
    EXPECT_THAT(built, ElementsAre(kBlockingGlyph, 3, 8));
    EXPECT_FALSE(cache->holds(face, 1, 0));
    EXPECT_NE(await(1), nullptr) << "asked for again, it is made";
}

TEST_F(GlyphCacheTest, AFieldStaysUntilItsAskerHasHadIt) {
    // The budget holds eight fields; twenty are made before the asker comes back for them.
    const GlyphCache::Asker asker = cache->join();
    for (unsigned glyph = 1; glyph <= 20; ++glyph)
        cache->get(face, glyph, 0, kUrgent, asker);
    cache->waitIdle();
    // Twenty fields are two and a half times the budget, so plain eviction would have dropped the
    // early ones. The count of builds after this loop shows that none had to be made twice.
    for (unsigned glyph = 1; glyph <= 20; ++glyph)
        EXPECT_NE(cache->get(face, glyph, 0, kUrgent, asker), nullptr) << glyph;
    EXPECT_EQ(built.size(), 20u);

    // Once had, they are evicted as any other.
    for (unsigned glyph = 21; glyph <= 40; ++glyph)
        await(glyph);
    EXPECT_FALSE(cache->holds(face, 1, 0));
}

TEST_F(GlyphCacheTest, AFieldIsNotKeptForAnAskerThatLeftOrSetItAsideWhileItWasBuilt) {
    for (const bool leaves : {true, false}) {
        const GlyphCache::Asker asker = cache->join();
        // The second pass needs an ordinary glyph, since the blocking one would set the promise
        // again. 30 also lies outside the 1 to 20 asked for below, which would otherwise bring it
        // back into use.
        const unsigned glyph = leaves ? kBlockingGlyph : 30;
        if (leaves) {
            blockTheWorker();
            cache->get(face, glyph, 0, kUrgent, asker);
            cache->leave(asker);
            released = true;
        } else {
            cache->get(face, glyph, 0, kUrgent, asker);
            // In this pass the field is finished before it is set aside, but its asker has not
            // fetched it yet, so up to that call it is still being kept for that asker.
            cache->waitIdle();
            const std::uint64_t keys[] = {glyphKey(face->id(), 0, glyph)};
            cache->setAside(keys, asker);
        }
        cache->waitIdle();
        // Twenty more fields overrun the budget of eight. A field still kept for its asker would
        // survive them, as the test before this one shows; this one must not.
        for (unsigned other = 1; other <= 20; ++other)
            await(other);
        EXPECT_FALSE(cache->holds(face, glyph, 0)) << (leaves ? "left" : "set aside");
    }
}

TEST_F(GlyphCacheTest, AnExtentIsFoundFromTheOutlineWithoutMakingTheField) {
    struct Case {
        const char* font;
        char32_t character;
    };
    const Case cases[] = {{support::kCantarell, U'A'},  {support::kCantarell, U' '},
                          {support::kMicroHei, U'龍'},  {support::kMicroHei, U'\u200B'},
                          {support::kDejaVuSans, U'%'}, {support::kInterVariable, U'@'}};
    ThreadFreeType freeType;
    for (const Case& test : cases)
        for (int level = 0; level <= kLastLevel; ++level) {
            const auto font = measured::faceOf(test.font);
            const unsigned glyph = font->nominalGlyph(test.character);
            // The first call finds nothing but queues the search on the worker, so the same call
            // answers once the cache is idle. The blank characters among the cases make sure that
            // a glyph with nothing to draw gets an answer as well.
            EXPECT_EQ(cache->extent(font, glyph, level), std::nullopt);
            cache->waitIdle();
            const GlyphExtent expected = extentOf(*generateGlyphBitmap(freeType, font, glyph, level));
            EXPECT_EQ(cache->extent(font, glyph, level), expected)
                << test.font << " " << static_cast<std::uint32_t>(test.character) << " at level " << level;
        }
    EXPECT_THAT(built, testing::IsEmpty());
    EXPECT_EQ(cache->extent(nullptr, 1, 0), std::nullopt);

    // A field that has been made answers for its extent.
    const auto made = await(7, 1);
    EXPECT_EQ(cache->extent(face, 7, 1), extentOf(*made));
}

TEST_F(GlyphCacheTest, TellsEachExtentFoundAfterItsMarkOnceInTheOrderFound) {
    const auto ask = [&](unsigned glyph, int level) { return ExtentAsk{face.get(), glyph, level, {}}; };
    std::vector<ExtentAsk> asks{ask(3, 0), ask(4, 0), ask(5, 2)};
    std::vector<ExtentAsk*> pointers;
    // These point into the vector, so it must not grow from here on.
    for (ExtentAsk& each : asks)
        pointers.push_back(&each);
    // The mark stands for the moment of this call: what is found later is told to whoever holds
    // it, whichever asker caused the search.
    GlyphCache::ExtentMark mark = cache->findExtents(pointers);
    cache->waitIdle();
    // Made for another asker after the mark, a field tells its extent too.
    const auto made = await(7, 1);

    std::vector<GlyphCache::FoundExtent> news;
    ASSERT_TRUE(cache->extentsFoundSince(mark, news));
    std::vector<std::pair<std::uint64_t, GlyphExtent>> told;
    for (const GlyphCache::FoundExtent& each : news)
        told.emplace_back(each.key, each.extent);
    const auto expected = [&](unsigned glyph, int level) {
        return std::pair{glyphKey(face->id(), level, glyph), *cache->extent(face, glyph, level)};
    };
    EXPECT_THAT(told, ElementsAre(expected(3, 0), expected(4, 0), expected(5, 2),
                                  std::pair{glyphKey(face->id(), 1, 7), extentOf(*made)}));

    news.clear();
    // The successful call before this moved the mark past all that it told, so asking again with
    // the same mark brings nothing.
    ASSERT_TRUE(cache->extentsFoundSince(mark, news));
    EXPECT_THAT(news, testing::IsEmpty());
    // What was found before the mark, the look that gave it saw.
    for (ExtentAsk& each : asks)
        each.extent.reset();
    // The extents are known by now, so the call fills them into the asks at once. The new mark
    // therefore starts behind them, and they are not told a second time.
    mark = cache->findExtents(pointers);
    EXPECT_TRUE(
        std::all_of(asks.begin(), asks.end(), [](const ExtentAsk& each) { return each.extent.has_value(); }));
    ASSERT_TRUE(cache->extentsFoundSince(mark, news));
    EXPECT_THAT(news, testing::IsEmpty());
}

TEST(GlyphCache, AMarkBehindAllThatIsToldIsRefusedAndLeftAsItWas) {
    // The measurer takes the place of reading outlines, which makes it cheap to find as many
    // extents as the cache can tell. The glyph number goes into the third bound so that the end of
    // the test can recognise whose extent came back.
    const GlyphCache::Measurer measurer = [](const GlyphCache::Face&, unsigned glyph, int level,
                                             const auto&) {
        return GlyphExtent{{0, 0, static_cast<float>(glyph), 1}, level, false};
    };
    GlyphCache cache(1, std::uint64_t{1} << 30, nullptr, measurer);
    const auto face = measured::faceOf(support::kCantarell);
    // Asks for a run of consecutive glyphs, waits until they are found and returns the mark from
    // before they were. With a count of zero it just gives the current mark.
    const auto findFrom = [&](unsigned first, std::size_t count) {
        std::vector<ExtentAsk> asks;
        for (std::size_t i = 0; i < count; ++i)
            asks.push_back({face.get(), first + static_cast<unsigned>(i), 0, {}});
        std::vector<ExtentAsk*> pointers;
        for (ExtentAsk& each : asks)
            pointers.push_back(&each);
        const GlyphCache::ExtentMark mark = cache.findExtents(pointers);
        cache.waitIdle();
        return mark;
    };
    GlyphCache::ExtentMark mark = findFrom(0, GlyphCache::kExtentsTold);
    std::vector<GlyphCache::FoundExtent> news;
    GlyphCache::ExtentMark behind = mark;
    // One extent more than the cache keeps for telling pushes out the oldest, so a holder of the
    // first mark has missed one. The call must then refuse and leave both the mark and the list
    // alone, rather than tell an incomplete run as if it were whole.
    findFrom(GlyphCache::kExtentsTold, 1);
    // All that was told since the first mark but the first of them.
    ASSERT_FALSE(cache.extentsFoundSince(behind, news));
    EXPECT_EQ(behind, mark);
    EXPECT_THAT(news, testing::IsEmpty());

    GlyphCache::ExtentMark last = findFrom(GlyphCache::kExtentsTold + 1, 0);
    ASSERT_TRUE(cache.extentsFoundSince(last, news));
    EXPECT_THAT(news, testing::IsEmpty());
    mark = findFrom(GlyphCache::kExtentsTold + 1, 2);
    ASSERT_TRUE(cache.extentsFoundSince(mark, news));
    ASSERT_EQ(news.size(), 2u);
    EXPECT_EQ(news.back().key, glyphKey(face->id(), 0, GlyphCache::kExtentsTold + 2));
    EXPECT_EQ(news.back().extent.bounds[2], static_cast<float>(GlyphCache::kExtentsTold + 2));
}

TEST_F(GlyphCacheTest, EvictsTheLeastRecentlyUsedDownToThreeQuartersOfTheBudget) {
    for (unsigned glyph = 1; glyph <= 8; ++glyph)
        await(glyph);
    // After this use, 2 is the oldest and 1 the newest. The ninth field overruns the budget of
    // eight, and eviction goes down to six fields, three quarters of it: 2, 3 and 4 are dropped,
    // while 5 to 8, 1 and 9 stay.
    const auto oldest = await(1);
    await(9);

    built.clear();
    EXPECT_EQ(await(1), oldest);
    // Going down from 9 uses the fields that are still held before any missing one is built. Going
    // up would build 2, 3 and 4 first, and the third of them would overrun the budget and evict
    // fields not yet looked at.
    for (unsigned glyph = 9; glyph >= 2; --glyph)
        EXPECT_NE(await(glyph), nullptr);
    EXPECT_THAT(built, ElementsAre(4, 3, 2));
}

TEST_F(GlyphCacheTest, EvictionSparesPendingJobs) {
    blockTheWorker();
    // This is the oldest request, yet as a background job it is built after the twenty urgent
    // ones. Their fields overrun the budget while it is still waiting, and its entry must not be
    // evicted as the least recently used.
    cache->get(face, 0, 0, kBackground);
    for (unsigned glyph = 1; glyph <= 20; ++glyph)
        cache->get(face, glyph, 0, kUrgent);
    released = true;
    cache->waitIdle();
    EXPECT_NE(cache->get(face, 0, 0, kUrgent), nullptr);
}

TEST_F(GlyphCacheTest, AFailedJobLeavesAnEmptyFieldAndTheWorkerAlive) {
    // A builder that throws must neither end the worker nor leave its asker waiting. The empty
    // field is stored like any other at the level asked for, so the second request gets the same
    // object and the builder is not tried again.
    const auto failed = await(kThrowingGlyph, 2);
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(failed->empty);
    EXPECT_EQ(failed->level, 2);
    EXPECT_EQ(await(kThrowingGlyph, 2), failed);
    EXPECT_FALSE(await(1)->empty);
    EXPECT_THAT(built, ElementsAre(kThrowingGlyph, 1));
}

TEST_F(GlyphCacheTest, AnAskThatFailsToAllocateLeavesNothingPendingSoThatTheNextOneIsServed) {
    // Room for all that is made, so that each field is still there at the end.
    cache.reset();
    cache.emplace(1, std::uint64_t{1} << 30, builder());
    const GlyphCache::Asker asker = cache->join();
    blockTheWorker();
    std::vector<unsigned> failedGlyphs;
    int failedInBackground = 0;
    // Well clear of the blocking and the throwing glyph, which must not be asked for here by
    // accident.
    unsigned glyph = 1000;
    // Over enough asks that the cache's own store of nodes has to grow too.
    constexpr int kAsks = 512;
    for (int ask = 0; ask < 2 * kAsks; ++ask, ++glyph) {
        const bool urgent = ask < kAsks;
        // Each allocation that the ask makes fails in turn, until one asks with none failing.
        for (int succeeding = 0;; ++succeeding, ++glyph) {
            bool failed = false;
            t_allocationsBeforeFailure = succeeding;
            try {
                cache->get(face, glyph, 0, urgent, asker);
            } catch (const std::bad_alloc&) {
                failed = true;
            }
            // An ask that allocates less than the countdown leaves it armed, and the next
            // allocation of the test itself could then fail.
            t_allocationsBeforeFailure = -1;
            if (!failed)
                break;
            EXPECT_FALSE(cache->holds(face, glyph, 0))
                << "allocation " << succeeding + 1 << " of glyph " << glyph;
            failedGlyphs.push_back(glyph);
            failedInBackground += urgent ? 0 : 1;
            // Asked again with nothing failing. A leftover of the failed attempt that looked like
            // a pending job would keep this one from being queued, and the field would be missing
            // at the end.
            cache->get(face, glyph, 0, urgent, asker);
        }
    }
    EXPECT_GE(failedGlyphs.size(), 4u);
    // Shows that the background half met failures too, and did not merely run on memory that the
    // urgent half had already made the cache acquire.
    EXPECT_GT(failedInBackground, 0);
    released = true;
    cache->waitIdle();
    for (const unsigned each : failedGlyphs)
        EXPECT_NE(cache->get(face, each, 0, kUrgent, asker), nullptr) << "glyph " << each;
}

TEST_F(GlyphCacheTest, StoppingBreaksOffTheJobInHandAndDropsTheRest) {
    blockTheWorker();
    for (unsigned glyph = 1; glyph <= 50; ++glyph)
        cache->get(face, glyph, 0, glyph % 2 == 0);
    // The worker is never released in this test, so destroying the cache can return only because
    // the stop flag ends the build in hand. A use count of one afterwards shows that the fifty
    // dropped jobs gave up their references to the face.
    cache.reset();
    EXPECT_THAT(built, ElementsAre(kBlockingGlyph));
    EXPECT_EQ(face.use_count(), 1);
}

TEST(GlyphCache, TakesHalfTheHardwareThreadsUpToFour) {
    // Zero is what the standard library reports when the number of hardware threads is unknown,
    // and it still has to give one worker. Half of 3 rounds down to 1, and half of 16 is cut from
    // 8 to 4.
    const std::pair<unsigned, int> cases[] = {{0, 1}, {1, 1}, {3, 1}, {6, 3}, {16, 4}};
    for (const auto& [threads, workers] : cases)
        EXPECT_EQ(GlyphCache::workersFor(threads), workers);
}

TEST(GlyphCache, KeysPackFaceLevelAndGlyph) {
    // The glyph takes the low 32 bits, the level the next 8 and the face the bits above. A
    // negative level must be cut to its one byte, -2 to FE, or its sign bits would run into the
    // face and make the keys of different faces collide.
    EXPECT_EQ(glyphKey(0x123, 3, 0x89ABCDEF), 0x123'03'89ABCDEFu);
    EXPECT_EQ(glyphKey(2, -2, 1), 0x2'FE'00000001u);
}

TEST(GlyphCache, BuildsEachRealFieldOnceForManyAskers) {
    const std::array faces{measured::faceOf(support::kDejaVuSans), measured::faceOf(support::kCantarell)};
    const auto forEachField = [&](auto visit) {
        for (const auto& face : faces)
            for (const int level : {0, 3})
                for (const char character : std::string_view("Live show"))
                    visit(face, face->nominalGlyph(character), level);
    };
    GlyphCache cache(4);
    EXPECT_EQ(cache.get(nullptr, 1, 0, kUrgent), nullptr);

    std::vector<std::thread> askers;
    for (const bool urgent : {kBackground, kUrgent, kUrgent})
        askers.emplace_back([&, urgent] {
            forEachField(
                [&](const auto& face, unsigned glyph, int level) { cache.get(face, glyph, level, urgent); });
        });
    for (std::thread& asker : askers)
        asker.join();
    cache.waitIdle();

    ThreadFreeType freeType;
    forEachField([&](const auto& face, unsigned glyph, int level) {
        const auto bitmap = cache.get(face, glyph, level, kUrgent);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->empty, glyph == face->nominalGlyph(' '));
        EXPECT_EQ(bitmap->pixels, generateGlyphBitmap(freeType, face, glyph, level)->pixels);
    });
    cache.waitIdle();
    // Two faces, two levels and nine different characters, the space included, make 36 fields.
    // Three threads asked for all of them, so a higher count would mean that some field was built
    // twice; the request with a null face adds none.
    EXPECT_EQ(cache.completed(), 2 * 2 * 9);
}

} // namespace
