#pragma once

#include <cstdint>
#include <span>

namespace text {

/// What scrambled glyphs are replaced by.
enum class Charset { Letters, Digits, Symbols, Binary, SameAsText };

/// The alphabet's code points, valid for good. `SameAsText` has none: the caller draws on the text itself.
std::span<const std::uint32_t> charsetCodepoints(Charset charset);

} // namespace text
