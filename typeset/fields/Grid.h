#pragma once

#include "typeset/fields/Vec2.h"

#include <vector>

namespace text::field {

/// One value for each texel of a field, bottom row first. The centre of texel (x, y) is the point (x, y).
template <class Value>
struct Grid {
    int width = 0;
    int height = 0;
    std::vector<Value> values;

    Grid(int columns, int rows, Value fill = {})
        : width(columns), height(rows), values(static_cast<std::size_t>(columns) * rows, fill) {}

    Value& at(int x, int y) { return values[static_cast<std::size_t>(y) * width + x]; }
    const Value& at(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x]; }
};

/// The square between four texel centres, named after the lower left one.
struct Cell {
    int x;
    int y;
};

constexpr Vec2 centreOf(int x, int y) {
    return {static_cast<double>(x), static_cast<double>(y)};
}

} // namespace text::field
