#pragma once

#include "typeset/fields/Boundary.h"
#include "typeset/fields/Effort.h"
#include "typeset/fields/Grid.h"

#include <bit>
#include <cstdint>
#include <limits>

namespace text::field {

/// An unsigned distance and the segment from which it was measured. Floats without a sign sort like their
/// bits, so one integer holds both and the nearer of two is found without a branch.
class Nearest {
public:
    Nearest() = default;
    Nearest(double distance, int segment)
        : bits(std::uint64_t{std::bit_cast<std::uint32_t>(static_cast<float>(distance))} << 32 |
               static_cast<std::uint32_t>(segment)) {}

    float distance() const { return std::bit_cast<float>(static_cast<std::uint32_t>(bits >> 32)); }
    int segment() const { return static_cast<int>(bits); }

    void keepNearer(Nearest other) { bits = other.bits < bits ? other.bits : bits; }

private:
    std::uint64_t bits = std::uint64_t{std::bit_cast<std::uint32_t>(std::numeric_limits<float>::max())} << 32;
};

/// Where each texel centre stands in relation to a boundary.
struct Survey {
    /// 1 in the ink, -1 outside it.
    Grid<std::int8_t> sign;
    /// The true distance.
    Grid<Nearest> round;
    /// The true distance, or that of a mitre where it is less. Its contour lines are the shape's mitred
    /// offsets.
    Grid<Nearest> mitred;

    /// A segment can be nearest only to the texels abreast of it, and a joint only to those in the wedge
    /// between its two segments' strips. Each is tried there alone, which makes a few tries for each texel.
    Survey(const Boundary& boundary, int width, int height, Effort& effort);
};

} // namespace text::field
