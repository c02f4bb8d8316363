#pragma once

#include <cstdint>
#include <vector>

// A block of text travels along one axis, and copy k of it follows k spacings behind. Lengths are px.
namespace text {

inline constexpr int kMaxScrollCopies = 400;

/// The copies of a scrolling block that can be seen.
struct ScrollCopies {
    /// How far the leading edge of each has travelled, earliest copy first; at most `kMaxScrollCopies`.
    std::vector<double> offsets;
    /// The last copy has left.
    bool finished = false;
};

/// The copies that overlap the span from `-margin` to `extent + margin`. A negative `lastCopy` means no end.
ScrollCopies scrollCopies(double travel, double length, double spacing, double extent, double margin,
                          bool repeat, std::int64_t lastCopy);

/// The number of the latest copy to have set out.
std::int64_t enteringCopy(double travel, double spacing);

} // namespace text
