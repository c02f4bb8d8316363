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
    /// none yet, or the glyph has no outline, or the atlas has just been emptied (see `startedOver`).
    const sdfkit::AtlasSlot* slotFor(const FontFace& face, std::uint32_t glyph, int level);
    /// Whether the last `slotFor` that found nothing in the atlas found no room there for a field while the
    /// atlas held fields of earlier frames, and so emptied it: the slots handed out before in this frame are
    /// gone, and the frame's glyphs have to go in again. On an atlas that holds only this frame's fields, a
    /// field that finds no room opens another page instead, and only at the last page is it left out.
    bool startedOver() const { return emptied; }
    /// What a slot of a field of that extent would draw, with no place in the atlas.
    static sdfkit::AtlasSlot frameOf(const GlyphExtent& extent);
    /// Has the common characters built in the background, unless that was asked for lately.
    void prefetch(const FontFace& face, int level);
    /// Empties an atlas that ran full even of this frame's fields, and gives back the pages that many frames
    /// have done without. Slots handed out so far still draw in this frame. The fields that the frame before
    /// waited for and this one no longer asks for wait behind those that it does.
    void endFrame();

    sdfkit::Atlas atlas;

private:
    const sdfkit::AtlasSlot* findOrAdd(const FontFace& face, std::uint32_t glyph, int level);
    void givePagesBack();

    bool atlasFull = false;
    /// Whether every field in the atlas is one of this frame's.
    bool onlyThisFrame = true;
    bool emptied = false;
    /// How many of the atlas's pages the slots handed out in this frame, and since the atlas last needed all
    /// of them, lie on.
    int pagesUsed = 0;
    int pagesNeeded = 0;
    int framesWithSparePages = 0;
    /// The keys of the fields that this frame and the one before asked for and did not get yet.
    std::vector<std::uint64_t> awaited;
    std::vector<std::uint64_t> awaitedBefore;
    /// Faces and levels, oldest first.
    std::deque<std::uint64_t> prefetched;
};

} // namespace text
