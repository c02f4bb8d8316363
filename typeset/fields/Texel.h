#pragma once

#include "typeset/fields/Grid.h"

#include <array>

namespace text::field {

/// Distances in pixels, inside positive. The median of the first three is the distance with mitred corners,
/// and keeps them sharp when texels are interpolated. The fourth is the true distance.
using Texel = std::array<float, 4>;
/// Where a `Texel` holds the true distance.
inline constexpr int kTrueDistance = 3;

/// Four floats that are worked on at once, in whatever vector registers the processor has.
using Lanes [[gnu::vector_size(16)]] = float;
inline constexpr int kLaneCount = 4;

// These take a float or `Lanes` alike.

template <class Value>
Value lesser(Value a, Value b) {
    return a < b ? a : b;
}

template <class Value>
Value greater(Value a, Value b) {
    return a > b ? a : b;
}

template <class Value>
Value median(Value red, Value green, Value blue) {
    return greater(lesser(red, green), lesser(greater(red, green), blue));
}

/// The shares of the lower left, lower right, upper left and upper right texel in the point (u, v) between
/// them.
template <class Value>
std::array<Value, 4> sharesAt(Value u, Value v) {
    return {(1 - u) * (1 - v), u * (1 - v), (1 - u) * v, u * v};
}

/// The red, green and blue that a GPU would read, given the `sharesAt` a point of `cell`.
template <class Value>
std::array<Value, 3> interpolate(const Grid<Texel>& texels, Cell cell, const std::array<Value, 4>& shares) {
    const Texel* below = &texels.at(cell.x, cell.y);
    const Texel* above = below + texels.width;
    const auto mixed = [&](int channel) {
        return shares[0] * below[0][channel] + shares[1] * below[1][channel] + shares[2] * above[0][channel] +
               shares[3] * above[1][channel];
    };
    return {mixed(0), mixed(1), mixed(2)};
}

} // namespace text::field
