#include "render/Shelves.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <tuple>

namespace sdfkit {
namespace {

using Place = Shelves::Place;

std::tuple<int, int, int> at(const std::optional<Place>& place) {
    return place ? std::tuple(place->page, place->x, place->y) : std::tuple(-1, -1, -1);
}

TEST(Shelves, SetSizesAreWholePartsOfTheLargestSide) {
    const Shelves shelves(512, 1, 4096);
    // 4096 / 28 = 146.3 and 4096 / 29 = 141.2: 28 or 29 slots to a row, rows to a page.
    EXPECT_EQ(shelves.setSize(143), 146);
    EXPECT_EQ(shelves.setSize(146), 146);
    EXPECT_EQ(shelves.setSize(141), 141);
    EXPECT_EQ(shelves.setSize(147), 151);
    EXPECT_EQ(shelves.setSize(4096), 4096);
    EXPECT_EQ(shelves.setSize(2049), 4096);
    EXPECT_EQ(shelves.setSize(1), 1);
    // Small sizes keep apart by a few percent, so that small fields share a few sizes.
    EXPECT_EQ(shelves.setSize(74), 75);
}

TEST(Shelves, AnyFreeSlotOfARowHoldsAnyFieldOfItsSizesWhereItLies) {
    // A page of 128: 128 / 6 = 21, so fields 18 to 20 texels a side take slots of 21, six to a row and six
    // rows to the page.
    Shelves shelves(128, 1, 128);
    std::mt19937 random(3);
    const auto any = [&] { return 18 + static_cast<int>(random() % 3); };
    for (int y = 0; y < 126; y += 21)
        for (int x = 0; x < 126; x += 21)
            ASSERT_EQ(at(shelves.allocate(any(), any())), std::tuple(0, x, y));
    EXPECT_EQ(at(shelves.allocate(18, 18)), std::tuple(-1, -1, -1)) << "full";
    EXPECT_EQ(shelves.gapTexels(), 0);

    // Fields going out leave their slots, which those coming in take, whatever their size of the set.
    for (const Place& gone : {Place{0, 42, 63}, Place{0, 0, 0}, Place{0, 105, 105}})
        shelves.release(gone);
    EXPECT_EQ(shelves.gapTexels(), 3 * 21 * 21);
    EXPECT_EQ(at(shelves.allocate(20, 18)), std::tuple(0, 0, 0));
    EXPECT_EQ(at(shelves.allocate(18, 20)), std::tuple(0, 42, 63));
    // A smaller field takes the least slot that holds it when no row of its own can open.
    EXPECT_EQ(at(shelves.allocate(10, 12)), std::tuple(0, 105, 105));
    EXPECT_EQ(at(shelves.allocate(10, 12)), std::tuple(-1, -1, -1));

    // A larger one needs a row of its own.
    shelves.release({0, 0, 0});
    EXPECT_EQ(at(shelves.allocate(21, 18)), std::tuple(-1, -1, -1));
}

TEST(Shelves, EmptyRowsJoinAndGoBackToThePageFromTheTop) {
    // Pages of 100 whose set sizes are parts of 100: 50, 33, 25, 20, ...
    Shelves shelves(100, 2, 100);
    EXPECT_EQ(at(shelves.allocate(40, 29)), std::tuple(0, 0, 0)) << "a slot of 50 in a row of 33";
    EXPECT_EQ(at(shelves.allocate(45, 30)), std::tuple(0, 50, 0));
    EXPECT_EQ(at(shelves.allocate(90, 29)), std::tuple(0, 0, 33));
    EXPECT_EQ(at(shelves.allocate(90, 24)), std::tuple(0, 0, 66)) << "a row of 25";
    EXPECT_EQ(at(shelves.allocate(50, 49)), std::tuple(1, 0, 0)) << "too high for what is left of page 0";

    // The two lower rows, emptied, make one row of 66 below the one that stays.
    shelves.release({0, 0, 0});
    shelves.release({0, 50, 0});
    shelves.release({0, 0, 33});
    EXPECT_EQ(shelves.gapTexels(), 66 * 100);
    EXPECT_EQ(at(shelves.allocate(45, 45)), std::tuple(0, 0, 0)) << "a row of 50 in the two";
    EXPECT_EQ(at(shelves.allocate(30, 10)), std::tuple(0, 0, 50)) << "and one of 11 in what is left";

    // The top row, emptied, gives its rows back to the page, with the empty ones below it.
    shelves.release({0, 0, 0});
    shelves.release({0, 0, 50});
    shelves.release({0, 0, 66});
    EXPECT_EQ(shelves.gapTexels(), 0);
    EXPECT_EQ(at(shelves.allocate(98, 98)), std::tuple(0, 0, 0)) << "page 0 is whole again";
}

TEST(Shelves, FieldsComingAndGoingNeverOverlapAndLeaveThePagesWhole) {
    constexpr int kSide = 256, kPages = 3;
    Shelves shelves(kSide, kPages, kSide);
    struct Field {
        int width, height;
    };
    std::map<std::tuple<int, int, int>, Field> held;
    std::mt19937 random(7);
    const auto overlaps = [&](const Place& place, const Field& field) {
        for (const auto& [other, size] : held) {
            const auto [page, x, y] = other;
            if (page == place.page && x < place.x + field.width + 1 && place.x < x + size.width + 1 &&
                y < place.y + field.height + 1 && place.y < y + size.height + 1)
                return true;
        }
        return false;
    };
    for (int step = 0; step < 4000; ++step) {
        if (!held.empty() && random() % 3 == 0) {
            auto gone = held.begin();
            std::advance(gone, random() % held.size());
            const auto [page, x, y] = gone->first;
            shelves.release({page, x, y});
            held.erase(gone);
            continue;
        }
        // Fields of one font and level differ a little in size, and a few are much lower.
        const Field field{20 + static_cast<int>(random() % 12), random() % 8 == 0
                                                                    ? 6 + static_cast<int>(random() % 6)
                                                                    : 24 + static_cast<int>(random() % 8)};
        const std::optional<Place> place = shelves.allocate(field.width, field.height);
        if (!place)
            continue;
        ASSERT_LT(place->page, kPages);
        ASSERT_LE(place->x + field.width + 1, kSide);
        ASSERT_LE(place->y + field.height + 1, kSide);
        ASSERT_FALSE(overlaps(*place, field)) << "step " << step;
        held.emplace(at(place), field);
    }
    EXPECT_GT(held.size(), 100U);
    for (const auto& [place, field] : held) {
        const auto [page, x, y] = place;
        shelves.release({page, x, y});
    }
    EXPECT_EQ(shelves.gapTexels(), 0);
    for (int page = 0; page < kPages; ++page)
        EXPECT_EQ(at(shelves.allocate(kSide - 1, kSide - 1)), std::tuple(page, 0, 0));
}

} // namespace
} // namespace sdfkit
