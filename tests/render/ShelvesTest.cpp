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

TEST(Shelves, AFieldLetGoOfLeavesAGapThatTheNextFieldNoLargerTakesWhereItLies) {
    Shelves shelves(100, 1);
    // A row 20 high: four fields of 19 and their gutters, and 20 texels to spare.
    for (int x = 0; x < 80; x += 20)
        EXPECT_EQ(at(shelves.allocate(19, 19)), std::tuple(0, x, 0));

    shelves.release({0, 20, 0}, 19);
    EXPECT_EQ(shelves.gapTexels(), 20 * 20);
    EXPECT_EQ(at(shelves.allocate(20, 19)), std::tuple(0, 0, 20)) << "too wide for the gap and the end";
    EXPECT_EQ(at(shelves.allocate(19, 20)), std::tuple(0, 0, 40)) << "too high for the rows";
    EXPECT_EQ(at(shelves.allocate(15, 19)), std::tuple(0, 20, 0)) << "narrower: into the gap";
    EXPECT_EQ(shelves.gapTexels(), 4 * 20);

    // Gaps side by side join.
    shelves.release({0, 40, 0}, 19);
    shelves.release({0, 0, 0}, 19);
    EXPECT_EQ(at(shelves.allocate(23, 19)), std::tuple(0, 36, 0)) << "into the gap joined from two";
    EXPECT_EQ(at(shelves.allocate(19, 19)), std::tuple(0, 0, 0)) << "on from there, round to the first";
    // A gap that reaches the end of the row is the end of the row.
    shelves.release({0, 60, 0}, 19);
    EXPECT_EQ(shelves.gapTexels(), 0);
    EXPECT_EQ(at(shelves.allocate(39, 19)), std::tuple(0, 60, 0));
}

TEST(Shelves, EmptyRowsJoinAndGoBackToThePageFromTheTop) {
    Shelves shelves(100, 2);
    EXPECT_EQ(at(shelves.allocate(40, 29)), std::tuple(0, 0, 0));
    EXPECT_EQ(at(shelves.allocate(40, 29)), std::tuple(0, 41, 0));
    EXPECT_EQ(at(shelves.allocate(90, 29)), std::tuple(0, 0, 30));
    EXPECT_EQ(at(shelves.allocate(90, 29)), std::tuple(0, 0, 60));
    EXPECT_EQ(at(shelves.allocate(50, 50)), std::tuple(1, 0, 0)) << "too high for what is left of page 0";

    // The two lower rows, emptied, make one row of 60 below the one that stays.
    shelves.release({0, 0, 0}, 40);
    shelves.release({0, 41, 0}, 40);
    shelves.release({0, 0, 30}, 90);
    EXPECT_EQ(shelves.gapTexels(), 60 * 100);
    EXPECT_EQ(at(shelves.allocate(50, 45)), std::tuple(0, 0, 0)) << "a row as high as the two";
    EXPECT_EQ(at(shelves.allocate(30, 10)), std::tuple(0, 0, 46)) << "and what is left of them above";

    // The top row, emptied, gives its rows back to the page, with the empty ones below it.
    shelves.release({0, 0, 0}, 50);
    shelves.release({0, 0, 46}, 30);
    shelves.release({0, 0, 60}, 90);
    EXPECT_EQ(shelves.gapTexels(), 0);
    EXPECT_EQ(at(shelves.allocate(98, 98)), std::tuple(0, 0, 0)) << "page 0 is whole again";
}

TEST(Shelves, FieldsComingAndGoingNeverOverlapAndLeaveThePagesWhole) {
    constexpr int kSide = 256, kPages = 3;
    Shelves shelves(kSide, kPages);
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
            shelves.release({page, x, y}, gone->second.width);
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
        shelves.release({page, x, y}, field.width);
    }
    EXPECT_EQ(shelves.gapTexels(), 0);
    for (int page = 0; page < kPages; ++page)
        EXPECT_EQ(at(shelves.allocate(kSide - 1, kSide - 1)), std::tuple(page, 0, 0));
}

} // namespace
} // namespace sdfkit
