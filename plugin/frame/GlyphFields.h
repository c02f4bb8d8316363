#pragma once

#include "render/Atlas.h"
#include "typeset/fields/GlyphBitmap.h"
#include "typeset/fonts/FontFace.h"

#include <deque>

namespace text {

/// Carries distance fields from the process's glyph cache into the instance's atlas. It never waits for one.
class GlyphFields {
public:
    /// The glyph's field at `level`, or at another level while that one is being built. Null when there is
    /// none yet, or the glyph has no outline.
    const sdfkit::AtlasSlot* slotFor(const FontFace& face, std::uint32_t glyph, int level);
    /// The glyph's field at `level` if it has been made, else null, and then it is made in the background.
    /// It does not go into the atlas.
    static std::shared_ptr<const GlyphBitmap> madeField(const FontFace& face, std::uint32_t glyph, int level);
    /// What a slot of `field` would draw, with no place in the atlas.
    static sdfkit::AtlasSlot frameOf(const GlyphBitmap& field);
    /// Has the common characters built in the background, unless that was asked for lately.
    void prefetch(const FontFace& face, int level);
    /// Empties an atlas that ran full. Slots handed out so far still draw in this frame.
    void endFrame();

    sdfkit::Atlas atlas;

private:
    bool atlasFull = false;
    /// Faces and levels, oldest first.
    std::deque<std::uint64_t> prefetched;
};

} // namespace text
