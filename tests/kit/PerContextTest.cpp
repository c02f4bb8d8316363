/*
 * Acquires and releases objects under two GL contexts and counts the living ones through a shared
 * pointer. Which context is current decides which object acquire returns.
 */
#include "kit/PerContext.h"

#include "host/GlContext.h"

#include <gtest/gtest.h>

namespace ffglkit {
namespace {

/// The use count of `census` tells how many of these are alive.
using Member = std::shared_ptr<int>;

TEST(PerContextTest, EachContextHasOneObjectUntilItsLastShareGoes) {
    EXPECT_EQ(currentContextKey(), nullptr);
    const Member census = std::make_shared<int>();
    // One use belongs to census itself and is not counted.
    const auto alive = [&] { return census.use_count() - 1; };
    const auto make = [&] { return std::make_unique<Member>(census); };
    PerContext<Member> registry;

    const host::GlContext first;
    // A maker that returns null leaves no entry, so the next acquire makes an object after all.
    EXPECT_EQ(registry.acquire([] { return std::unique_ptr<Member>(); }), nullptr);
    const Member* ofFirst = registry.acquire(make);
    ASSERT_NE(ofFirst, nullptr) << "a failure is not remembered";
    const host::GlContext second;
    const Member* ofSecond = registry.acquire(make);
    first.makeCurrent();
    EXPECT_EQ(registry.acquire(make), ofFirst);
    EXPECT_EQ(alive(), 2);

    // Pointers that the registry did not hand out, null included, change nothing.
    for (const Member* stranger : {&census, static_cast<const Member*>(nullptr)})
        registry.release(stranger);
    // The first context acquired twice, so its object goes at the second release.
    registry.release(ofFirst);
    EXPECT_EQ(alive(), 2);
    registry.release(ofFirst);
    EXPECT_EQ(alive(), 1);
    second.makeCurrent();
    registry.release(ofSecond);
    EXPECT_EQ(alive(), 0);
}

TEST(PerContextTest, ObjectsStillHeldOutliveTheRegistry) {
    const Member census = std::make_shared<int>();
    // The temporary registry is gone after this statement, and the unique_ptr takes over the
    // object.
    const std::unique_ptr<Member> held(
        PerContext<Member>().acquire([&] { return std::make_unique<Member>(census); }));
    EXPECT_EQ(census.use_count(), 2);
}

} // namespace
} // namespace ffglkit
