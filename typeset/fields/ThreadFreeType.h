#pragma once

#include "typeset/fields/Outline.h"
#include "typeset/fonts/FontFace.h"
#include "typeset/fonts/FreeType.h"

#include <list>

namespace text {

/// One thread's access to glyph outlines: a FreeType library, and the faces it has used most recently.
class ThreadFreeType {
public:
    /// Each open face keeps its whole font file in memory.
    static constexpr std::size_t kMaxOpenFaces = 17;

    /// The unhinted outline of a glyph at `emPx` pixels to the em. Without contours when it cannot be read.
    field::Outline outlineOf(const std::shared_ptr<FontFace>& face, unsigned glyph, int emPx);

private:
    struct Face {
        std::shared_ptr<FontFace> owner;
        FtFace ftFace; ///< reads the owner's bytes; null when opening failed, which is then not tried again
    };

    FT_Face open(const std::shared_ptr<FontFace>& face);

    FtLibrary library = startFreeType();
    std::list<Face> faces; ///< the most recently used first
};

} // namespace text
