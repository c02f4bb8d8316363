#pragma once

#include <cstdint>

namespace bench {

/// What the plug-in's glyph atlases copied, seen from outside: the benchmark program puts its own
/// `glTexImage3D` and `glBlitFramebuffer` in front of the GL library's, which the plug-in then calls. A new
/// half-float texture array is an atlas that copies all its pages into a new texture: to open pages, or with
/// as many or fewer to pack its fields anew. Fields written into pages one by one are fields placed. Works
/// where the dynamic linker lets a program's symbols stand in for a library's, as on Linux; elsewhere `seen`
/// stays false. The figures hold for frames in which one instance alone makes its atlas anew.
struct AtlasCopies {
    /// Whether the plug-in's calls came through here at all.
    bool seen = false;
    /// Pages made larger or more, and the times that every page was copied.
    int opened = 0, packedAnew = 0;
    /// Pages copied in all, and texels copied by blits.
    std::int64_t pagesCopied = 0, blitTexels = 0;
    /// Fields written into a page.
    std::int64_t fieldsPlaced = 0;

    static AtlasCopies now();
    AtlasCopies operator-(const AtlasCopies& before) const;
};

} // namespace bench
