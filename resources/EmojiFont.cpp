#include "resources/EmojiFont.h"

#ifdef __APPLE__
#define READ_ONLY_SECTION "__TEXT,__const"
#define HIDE_SYMBOL ".private_extern"
#else
#define READ_ONLY_SECTION ".rodata"
#define HIDE_SYMBOL ".hidden"
#endif

// The assembler includes the file as it is, which is far quicker than compiling a million literals.
// clang-format off
__asm__(".pushsection " READ_ONLY_SECTION "\n"
        ".globl _letterpour_emoji_font\n"
        HIDE_SYMBOL " _letterpour_emoji_font\n"
        ".p2align 4\n"
        "_letterpour_emoji_font:\n"
        ".incbin \"" EMOJI_FONT_PATH "\"\n"
        ".popsection\n");
// clang-format on

const std::size_t text::NotoEmojiSize = EMOJI_FONT_SIZE;
