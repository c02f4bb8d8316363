/*
 * Checks the two limits of an address table, on entries and on bytes, with values that count for
 * as many bytes as they say.
 */
#include "textinput/AddressTable.h"

#include <gtest/gtest.h>

namespace text {
namespace {

/// A table whose values are their own sizes.
struct Sizes : AddressTable<std::size_t> {
    using AddressTable::AddressTable;

    void put(const std::string& address, std::size_t size) {
        update(
            address, [&](std::size_t) { return size; }, [&](std::size_t& value) { return value = size; });
    }

    std::string held() const {
        std::string addresses;
        for (const char* address : {"a", "b", "c", "d"})
            addresses += find(address) ? address : "";
        return addresses;
    }
};

TEST(AddressTable, WhatWouldGoOverItsBytesIsNotTakenAndNothingIsForgotten) {
    // Each entry holds its address's byte besides its value.
    Sizes table(10, 100);
    // With their address bytes these take 10 + 55 + 35 = 100, exactly the limit, so even an empty
    // d, at 1 byte, is refused.
    table.put("a", 9);
    table.put("b", 54);
    table.put("c", 34);
    EXPECT_EQ(table.held(), "abc");
    table.put("d", 0);
    EXPECT_EQ(table.held(), "abc") << "no room for a new address";
    table.put("a", 10);
    EXPECT_EQ(*table.find("a"), 9u) << "no room to grow";
    // Shrinking b by one leaves 99 bytes, just enough for a to grow to 10.
    table.put("b", 53);
    EXPECT_EQ(*table.find("b"), 53u);
    table.put("a", 10);
    EXPECT_EQ(*table.find("a"), 10u) << "the room that b left";
    table.put("c", 34);
    table.put("b", 0);
    table.put("d", 40);
    EXPECT_EQ(table.held(), "abcd");

    // Here two entries are the limit: c is refused with 4 bytes in use, while a, already held, may
    // still grow.
    Sizes few(2, 100);
    few.put("a", 1);
    few.put("b", 1);
    few.put("c", 1);
    EXPECT_EQ(few.held(), "ab");
    few.put("a", 90);
    EXPECT_EQ(*few.find("a"), 90u);
}

} // namespace
} // namespace text
