#pragma once

#include <cstddef>

namespace text {

/// The bytes of the built-in emoji font. The label gives them one symbol name in ELF and Mach-O alike.
extern const unsigned char NotoEmoji[] __asm__("_letterpour_emoji_font");

/// How many bytes `NotoEmoji` holds.
extern const std::size_t NotoEmojiSize;

} // namespace text
