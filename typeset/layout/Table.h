#pragma once

#include "typeset/layout/Block.h"

namespace text {

/// Places cells in columns, one row for each paragraph; a paragraph without cells spans the table.
/// Nothing is wrapped or fitted.
LayoutResult placeColumns(const LayoutParams& params, std::span<const ShapedPara> paras, float size);

} // namespace text
