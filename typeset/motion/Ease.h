#pragma once

namespace text {

enum class Ease { Linear, Smooth, Out, Overshoot, In, InOut, Bounce, Elastic };

/// The curve at `f` in 0 to 1. Each starts at exactly 0 and ends at exactly 1; some pass 1 on the way.
float eased(Ease ease, float f);

} // namespace text
