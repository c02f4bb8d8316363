#pragma once

#include "render/Atlas.h"
#include "typeset/fields/GlyphBitmap.h"
#include "typeset/fonts/FontFace.h"

#include <deque>
#include <optional>
#include <vector>

namespace text {

/// Carries distance fields from the process's glyph cache into the instance's atlas. It never waits for one.
class GlyphFields {
public:
    /// The glyph's field at `level`, or at another level while that one is being built. Null when there is
    /// none yet, or the glyph has no outline.
    const sdfkit::AtlasSlot* slotFor(const FontFace& face, std::uint32_t glyph, int level);
    /// Where the glyph's field at `level` lies and whether it has ink, if that is known, else nothing, and
    /// then it is found in the background. No field is made for that.
    static std::optional<GlyphExtent> extentOf(const FontFace& face, std::uint32_t glyph, int level);
    /// What a slot of a field of that extent would draw, with no place in the atlas.
    static sdfkit::AtlasSlot frameOf(const GlyphExtent& extent);
    /// Has the common characters built in the background, unless that was asked for lately.
    void prefetch(const FontFace& face, int level);
    /// Empties an atlas that ran full. Slots handed out so far still draw in this frame. The fields that the
    /// frame before waited for and this one no longer asks for wait behind those that it does.
    void endFrame();

    sdfkit::Atlas atlas;

private:
    bool atlasFull = false;
    /// The keys of the fields that this frame and the one before asked for and did not get yet.
    std::vector<std::uint64_t> awaited;
    std::vector<std::uint64_t> awaitedBefore;
    /// Faces and levels, oldest first.
    std::deque<std::uint64_t> prefetched;
};

} // namespace text
