/*
 * Checks that `Growing` enlarges its targets as needed and remembers sizes that failed, using a
 * fake target that counts attempts and refuses large sizes.
 */
#include "render/Targets.h"

#include "tests/support/HostLogCapture.h"

#include <gmock/gmock.h>

namespace sdfkit {
namespace {

/// Targets on a device that runs out of memory beyond a million pixels.
struct Scarce {
    static constexpr const char* kFailure = "no room";
    // Shared by the tests, so each sets it to zero first.
    static inline int attempts = 0;

    Size size;

    static std::optional<Scarce> make(Size size) {
        ++attempts;
        return size.width * size.height <= 1'000'000 ? std::optional(Scarce{size}) : std::nullopt;
    }
};

TEST(TargetsTest, EachSideOnlyGrows) {
    Scarce::attempts = 0;
    Growing<Scarce> targets(4096);
    for (const Size size : {Size{800, 600}, {640, 900}, {800, 900}, {10, 10}})
        EXPECT_TRUE(targets.ensure(size));
    EXPECT_EQ(targets.get().size, (Size{800, 900}));
    // 800 × 600 is made first; 640 × 900 then makes 800 × 900, which holds the other two sizes.
    EXPECT_EQ(Scarce::attempts, 2);
}

TEST(TargetsTest, AFailureStaysAFailureAndHarmsNoOtherSize) {
    Scarce::attempts = 0;
    const support::HostLogCapture log;
    Growing<Scarce> targets(4096);
    ASSERT_TRUE(targets.ensure({800, 600}));
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(targets.ensure({2000, 600}));
        EXPECT_FALSE(targets.ensure({800, 2000}));
        EXPECT_TRUE(targets.ensure({800, 600}));
    }
    EXPECT_EQ(targets.get().size, (Size{800, 600}));
    // One success and two failures: later frames neither retry nor log the failed sizes again.
    EXPECT_EQ(Scarce::attempts, 3);
    EXPECT_THAT(log.lines(), testing::ElementsAre("no room", "no room"));
    // Exactly a million pixels still fit, and the earlier failures do not block this size.
    EXPECT_TRUE(targets.ensure({1000, 1000}));
}

} // namespace
} // namespace sdfkit
