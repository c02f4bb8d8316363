#pragma once

#include "typeset/layout/Block.h"

namespace text {

/// Places paragraphs as running text: wrapped, aligned, anchored, and fitted as `params` ask, starting from
/// `size`. Fitting each line rescales the paragraphs themselves.
LayoutResult placeLines(const LayoutParams& params, std::span<ShapedPara> paras, float size);

} // namespace text
