/*
 * Checks the base helpers at their limits: number conversions that saturate, text conversions that
 * ignore the host's locale, and a node store that recycles blocks. The store is tested first
 * through raw blocks and then through standard containers that share it, since these move nodes
 * between each other and so need allocators that compare equal.
 */
#include "base/Ascii.h"
#include "base/CLocale.h"
#include "base/NodeStore.h"
#include "base/Numeric.h"
#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <list>
#include <map>

namespace base {
namespace {

TEST(Numeric, ConversionsTruncateAndSaturate) {
    EXPECT_EQ(toInt(-2.9f), -2);
    EXPECT_EQ(toInt(NAN), 0);
    // This is 2^31, one more than the largest int.
    EXPECT_EQ(toInt(2147483648.0f), INT32_MAX);
    EXPECT_EQ(toInt(-INFINITY), INT32_MIN);
    EXPECT_EQ(toInt<std::int64_t>(9223372036854775808.0), INT64_MAX);
    EXPECT_EQ(toInt<std::uint32_t>(-1.0), 0u);
    EXPECT_EQ(toIntIn(1e30f, 1, 9), 9);
    // NaN gives the lower bound, where std::clamp would hand it back.
    EXPECT_EQ(clampSafe(NAN, 0.0f, 1.0f), 0.0f);
}

TEST(CLocale, IgnoresTheHostsLocaleAndLeavesItInForce) {
    // Must live until the end of the test, as the last check asks whether the comma locale still
    // holds.
    const support::CommaLocale locale;
    EXPECT_EQ(format("%.2f", 1.5), "1.50");
    // The 202 characters show that long output is not cut short.
    EXPECT_EQ(format("%.200f", 0.5), "0.5" + std::string(199, '0'));
    EXPECT_EQ(parseDouble("1.5"), 1.5);
    // In the comma locale "1,5" would be a number, and "1e999" is beyond the range of a double.
    for (const char* bad : {"", ".", "1,5", "1e999", "nan"})
        EXPECT_EQ(parseDouble(bad), std::nullopt) << bad;
    // The second byte is not ASCII and must pass through unchanged.
    EXPECT_EQ(lowered("A\xC4"), "a\xC4");
    EXPECT_TRUE(support::CommaLocale::inForce());
}

TEST(NodeStore, BlocksOfEachSizeAreAlignedApartAndTakenAgainOnceGivenBack) {
    NodeStore store;
    // More blocks of each size than one chunk holds, with a size beyond those that it keeps.
    std::map<std::size_t, std::vector<void*>> taken;
    for (const std::size_t bytes : {1u, 16u, 24u, 100u, 256u, 257u, 4000u})
        for (int i = 0; i < 3000; ++i) {
            void* const block = store.take(bytes);
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
            std::memset(block, 0xA5, bytes);
            taken[bytes].push_back(block);
        }
    std::map<std::uintptr_t, std::size_t> starts;
    for (const auto& [bytes, blocks] : taken)
        for (void* const block : blocks)
            starts.emplace(reinterpret_cast<std::uintptr_t>(block), bytes);
    // No block begins inside another.
    std::uintptr_t end = 0;
    // The map is sorted by address, so comparing a block with the end of the one before it is
    // enough.
    for (const auto& [start, bytes] : starts) {
        EXPECT_GE(start, end);
        end = start + bytes;
    }

    for (auto& [bytes, blocks] : taken)
        for (void* const block : blocks)
            store.give(block, bytes);
    // A block of a kept size comes back as one given back.
    for (const std::size_t bytes : {24u, 100u}) {
        void* const block = store.take(bytes);
        EXPECT_NE(std::find(taken[bytes].begin(), taken[bytes].end(), block), taken[bytes].end());
        store.give(block, bytes);
    }
}

TEST(NodeStore, ContainersShareOneStoreAndMoveNodesBetweenThem) {
    NodeStore store;
    using Numbers = std::list<int, StoreAllocator<int>>;
    Numbers from({1, 2, 3}, Numbers::allocator_type(store));
    Numbers to{Numbers::allocator_type(store)};
    // Moves the node that holds 2 without copying it; std::list allows this between two lists only
    // when their allocators are equal.
    to.splice(to.end(), from, std::next(from.begin()));
    EXPECT_EQ(to, Numbers({2}, Numbers::allocator_type(store)));
    using Map = std::map<int, int, std::less<>, StoreAllocator<std::pair<const int, int>>>;
    Map a{Map::allocator_type(store)}, b{Map::allocator_type(store)};
    a.emplace(1, 10);
    // The extracted node keeps its memory and is linked into the other map, which again requires
    // equal allocators.
    b.insert(a.extract(1));
    EXPECT_EQ(b.at(1), 10);
    EXPECT_TRUE(a.empty());
}

} // namespace
} // namespace base
