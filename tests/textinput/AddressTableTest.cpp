#include "textinput/AddressTable.h"

#include <gtest/gtest.h>

namespace text {
namespace {

/// A table whose values are their own sizes.
struct Sizes : AddressTable<std::size_t> {
    using AddressTable::AddressTable;

    void put(const std::string& address, std::size_t size) {
        update(address, [&](std::size_t& value) { return value = size; });
    }

    std::string held() const {
        std::string addresses;
        for (const char* address : {"a", "b", "c", "d"})
            addresses += find(address) ? address : "";
        return addresses;
    }
};

TEST(AddressTable, OverItsBytesItForgetsTheLargestButNeverTheNewest) {
    Sizes table(10, 100);
    table.put("a", 9);
    table.put("b", 54);
    for (int repeat = 0; repeat < 5; ++repeat)
        table.put("c", 34);
    EXPECT_EQ(table.held(), "abc");
    table.put("d", 0);
    EXPECT_EQ(table.held(), "acd");
    table.put("a", 500);
    EXPECT_EQ(table.held(), "a");
    table.put("b", 9);
    table.put("c", 89);
    EXPECT_EQ(table.held(), "bc");
}

} // namespace
} // namespace text
