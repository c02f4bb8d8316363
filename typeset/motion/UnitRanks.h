#pragma once

#include "typeset/motion/AnimItem.h"
#include "typeset/motion/AnimatorParams.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace text {

/// Whether the order goes by where the units stand, and so has to see the items.
constexpr bool ranksByPosition(AnimOrder order) {
    return order == AnimOrder::LeftToRight || order == AnimOrder::TopToBottom;
}

/// The one of three values that belongs to a kind of unit.
template <class T>
constexpr const T& byUnit(AnimUnit unit, const T& character, const T& word, const T& line) {
    return unit == AnimUnit::Character ? character : unit == AnimUnit::Word ? word : line;
}

/// The item's box for a kind of unit.
constexpr const Box& unitBox(const AnimItem& item, AnimUnit unit) {
    return byUnit(unit, item.charBox, item.wordBox, item.lineBox);
}

/// Which units an animator's range takes in, and when each has its turn.
class UnitRanks {
public:
    /// Ranks anew, in the memory of earlier calls. `items` is read only for orders that rank by position.
    void assign(std::span<const AnimItem> items, const UnitCounts& counts, const AnimatorParams& params);

    /// The place of the item's unit among those in range, from 0; -1 outside the range.
    int positionOf(const AnimItem& item) const;
    /// The turn of the unit at a position; the first to go has 0.
    float rankAt(int position) const;
    float maxRank() const { return highest; }

private:
    void rankRandomly(std::uint32_t seed);
    void rankByPosition(std::span<const AnimItem> items);

    AnimUnit unit = AnimUnit::Character;
    AnimOrder order = AnimOrder::Forward;
    int unitCount = 1;
    int firstInRange = 0;
    int countInRange = 0;
    float highest = 0;
    /// By position, for the orders that have no formula.
    std::vector<float> ranks;
    /// Set while `ranks` holds the random order of this seed, which then serves frame after frame.
    std::optional<std::uint32_t> shuffledWith;
    std::vector<std::uint32_t> scratch;
};

} // namespace text
