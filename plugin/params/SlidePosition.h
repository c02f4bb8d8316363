#pragma once

#include "base/Numeric.h"

// The "Slide" slider runs from 0 to 1 however many slides there are.
namespace text {

/// The slide that a position of the slider stands for.
constexpr int slideFromPosition(float position, int count) {
    return count < 2 ? 0 : base::toIntIn(static_cast<float>(count) * position, 0, count - 1);
}

/// The position in the middle of a slide's stretch of the slider.
constexpr float slidePosition(int index, int count) {
    return count < 2 ? 0 : (static_cast<float>(index) + 0.5f) / static_cast<float>(count);
}

} // namespace text
