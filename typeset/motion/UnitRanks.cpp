/*
 * Decides which units an animator affects and when their turns come. `assign` must run first: it
 * fixes the range and either fills `ranks` or leaves them to a formula. Then `positionOf` maps an
 * item to its place in the range, and `rankAt` maps that place to a rank. `scratch` is working
 * space for both ways of filling `ranks`.
 */
#include "typeset/motion/UnitRanks.h"

#include "base/Numeric.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace text {
namespace {

/// How many of the units 0 to `count` - 1 have a middle that `isBefore` accepts. Those that do come first.
template <class Predicate>
int countLeadingUnits(int count, Predicate isBefore) {
    int low = 0;
    // A binary search, possible because the middles rise with the unit. Of 10 units, a limit below
    // 0.3 accepts the middles 0.05, 0.15 and 0.25, which gives 3.
    for (int high = count; low < high;) {
        const int unit = std::midpoint(low, high);
        if (isBefore((static_cast<float>(unit) + 0.5f) / static_cast<float>(count)))
            low = unit + 1;
        else
            high = unit;
    }
    return low;
}

} // namespace

void UnitRanks::assign(std::span<const AnimItem> items, const UnitCounts& counts,
                       const AnimatorParams& params) {
    unit = params.unit;
    order = params.order;
    unitCount = std::max(byUnit(unit, counts.characters, counts.words, counts.lines), 1);

    const float start = base::clampSafe(params.rangeStart, 0.0f, 1.0f);
    const float end = base::clampSafe(params.rangeEnd, 0.0f, 1.0f);
    // Of 10 units, a range of 0.2 to 0.5 takes units 2, 3 and 4: two middles lie below 0.2 and
    // five up to 0.5.
    firstInRange = countLeadingUnits(unitCount, [&](float at) { return at < std::min(start, end); });
    countInRange =
        countLeadingUnits(unitCount, [&](float at) { return at <= std::max(start, end); }) - firstInRange;

    // Has to be reset here, since `rankByPosition` only raises it.
    highest = 0;
    if (countInRange == 0)
        return;
    if (ranksByPosition(order)) {
        rankByPosition(items);
    } else if (order == AnimOrder::Random) {
        // The keys depend on the position within the range, so a range that slides along without
        // changing its count keeps its shuffle.
        if (shuffledWith != params.seed || std::ssize(ranks) != countInRange)
            rankRandomly(params.seed);
        highest = static_cast<float>(countInRange - 1);
    } else {
        // The formulas all peak at an end or in the middle.
        highest = std::max({rankAt(0), rankAt(countInRange / 2), rankAt(countInRange - 1)});
    }
}

int UnitRanks::positionOf(const AnimItem& item) const {
    const int index = byUnit(unit, item.charIndex, item.wordIndex, item.lineIndex);
    // An index beyond the counts falls to the nearest unit.
    const int position = std::clamp(index, 0, unitCount - 1) - firstInRange;
    return position >= 0 && position < countInRange ? position : -1;
}

float UnitRanks::rankAt(int position) const {
    const auto forward = static_cast<float>(position);
    const float middle = static_cast<float>(countInRange - 1) * 0.5f;
    switch (order) {
    case AnimOrder::Forward: return forward;
    case AnimOrder::Reverse: return static_cast<float>(countInRange - 1 - position);
    // Units equally far from the middle share a rank: four units get 1.5, 0.5, 0.5 and 1.5.
    case AnimOrder::FromCenter: return std::abs(forward - middle);
    case AnimOrder::FromEdges: return middle - std::abs(forward - middle);
    case AnimOrder::Random:
    case AnimOrder::LeftToRight:
    case AnimOrder::TopToBottom: return ranks[position];
    }
    return 0;
}

// A unit's rank is the number of smaller hash keys. The keys are distinct and evenly spread, so dealing them
// into as many buckets as there are units leaves only one or two to compare each with, and no sort is needed.
void UnitRanks::rankRandomly(std::uint32_t seed) {
    const auto count = static_cast<std::uint32_t>(countInRange);
    const auto keyOf = [seed](std::uint32_t position) { return base::mix32(position * 0x9E3779B1u + seed); };
    const auto bucketOf = [count](std::uint32_t key) { return std::uint64_t{key} * count >> 32; };

    // The first `count` slots take the keys, the rest the bucket starts, with one extra to mark
    // the end of the last bucket.
    scratch.assign(2 * std::size_t{count} + 1, 0);
    const std::span<std::uint32_t> dealtKeys = std::span(scratch).first(count);
    const std::span<std::uint32_t> bucketStarts = std::span(scratch).subspan(count);
    for (std::uint32_t position = 0; position < count; ++position)
        ++bucketStarts[bucketOf(keyOf(position))];
    // The sums make each entry the end of its bucket, and dealing counts it down to the start.
    // Bucket sizes 1, 0 and 2 give 1, 1, 3, 3 and then 0, 1, 1, 3.
    std::partial_sum(bucketStarts.begin(), bucketStarts.end(), bucketStarts.begin());
    for (std::uint32_t position = 0; position < count; ++position) {
        const std::uint32_t key = keyOf(position);
        dealtKeys[--bucketStarts[bucketOf(key)]] = key;
    }

    ranks.resize(count);
    for (std::uint32_t position = 0; position < count; ++position) {
        const std::uint32_t key = keyOf(position);
        const std::size_t bucket = bucketOf(key);
        // A larger key never gets a lower bucket, so all keys in the buckets before this one are
        // smaller. Only its own bucket needs comparing.
        std::uint32_t smaller = bucketStarts[bucket];
        for (std::uint32_t i = bucketStarts[bucket]; i < bucketStarts[bucket + 1]; ++i)
            smaller += dealtKeys[i] < key;
        ranks[position] = static_cast<float>(smaller);
    }
    shuffledWith = seed;
}

void UnitRanks::rankByPosition(std::span<const AnimItem> items) {
    constexpr float kLeastMeanWidth = 0.001f;
    const bool across = order == AnimOrder::LeftToRight;

    // The shuffle is about to be overwritten. Without this, a return to the random order with the
    // same seed and count would take these ranks for it.
    shuffledWith.reset();
    ranks.assign(countInRange, 0);
    std::vector<std::uint32_t>& seen = scratch;
    seen.assign(countInRange, false);
    double widthSum = 0;
    for (const AnimItem& item : items) {
        const int position = positionOf(item);
        if (position < 0 || seen[position])
            continue;
        seen[position] = true;
        const Box& box = unitBox(item, unit);
        ranks[position] = across ? (box.x0 + box.x1) * 0.5f : static_cast<float>(item.lineIndex);
        widthSum += box.x1 - box.x0;
    }

    float least = std::numeric_limits<float>::max();
    for (const float place : ranks)
        least = std::min(least, place);
    // Across, ranks count in mean unit widths: middles at 10, 50 and 130 with a mean width of 40
    // become 0, 1 and 3. The least width avoids a division by 0 when the boxes have none.
    const float step = across ? std::max(kLeastMeanWidth, static_cast<float>(widthSum / countInRange)) : 1;
    for (float& rank : ranks) {
        rank = (rank - least) / step;
        highest = std::max(highest, rank);
    }
}

} // namespace text
