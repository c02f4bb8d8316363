#include "typeset/motion/Scroll.h"

#include "base/Numeric.h"

#include <algorithm>
#include <cmath>

namespace text {

ScrollCopies scrollCopies(double travel, double length, double spacing, double extent, double margin,
                          bool repeat, std::int64_t lastCopy) {
    const auto hasLeft = [&](double offset) { return offset - length > extent + margin; };
    const auto isVisible = [&](double offset) {
        return offset >= -margin && offset - length <= extent + margin;
    };

    ScrollCopies copies;
    if (!repeat || spacing <= 0) {
        if (isVisible(travel))
            copies.offsets.push_back(travel);
        copies.finished = hasLeft(travel);
        return copies;
    }

    const double first = std::max(0.0, std::ceil((travel - length - extent - margin) / spacing));
    double last = std::floor((travel + margin) / spacing);
    if (lastCopy >= 0) {
        last = std::min(last, static_cast<double>(lastCopy));
        copies.finished = hasLeft(travel - static_cast<double>(lastCopy) * spacing);
    }

    // Rounding may put the first candidate just out of sight, hence one more than can be listed.
    const int candidates = base::toIntIn(last - first + 1, 0, kMaxScrollCopies + 1);
    for (int i = 0; i < candidates && std::ssize(copies.offsets) < kMaxScrollCopies; ++i) {
        const double offset = travel - (first + i) * spacing;
        if (isVisible(offset))
            copies.offsets.push_back(offset);
    }
    return copies;
}

std::int64_t enteringCopy(double travel, double spacing) {
    // Beyond this a double no longer counts in ones, and callers keep room to add to the number.
    constexpr double kLargestCopy = 0x1p53;
    if (!(travel > 0 && spacing > 0))
        return 0;
    return base::toInt<std::int64_t>(std::min(travel / spacing, kLargestCopy));
}

} // namespace text
