#pragma once

#include "render/Atlas.h"
#include "typeset/fields/GlyphBitmap.h"
#include "typeset/fields/GlyphCache.h"
#include "typeset/fonts/FontFace.h"

#include <deque>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace text {

/// Carries distance fields from the process's glyph cache into the instance's atlas. It never waits for one.
///
/// A field stays in the atlas while frames draw from it, so it is made once however many fields the frames
/// need. When a field finds no room, the fields that the frame did not draw from make way where they lie, and
/// the frame's glyphs go in again: new fields take the gaps, and only where the gaps would hold them but not
/// where they lie are the others packed anew. Only when all the pages are full of what is in sight are glyphs
/// left out, the same ones frame after frame until the glyphs in sight change.
class GlyphFields {
public:
    /// Frames in a row in which the glyphs left out stay the same and no field is awaited before the log
    /// tells how many, so that a page is told once its picture stands still and not while it fills in: half
    /// a second at 60 frames a second, which rides over the few frames in which room is made and the fields
    /// left out are tried again, and is told soon enough to be read beside what is shown.
    static constexpr int kLeftOutSettleFrames = 30;
    /// Frames in a row that leave glyphs out without standing still, as a roll does, after which the log
    /// tells how many once.
    static constexpr int kLeftOutMovingFrames = 300;

    /// Fields come from the process's glyph cache unless another is given. A small side lets tests fill the
    /// atlas's pages.
    explicit GlyphFields(GlyphCache* cache = nullptr, int largestAtlasSide = sdfkit::Atlas::kMaxSize);
    ~GlyphFields();
    GlyphFields(const GlyphFields&) = delete;
    GlyphFields& operator=(const GlyphFields&) = delete;

    /// Starts a frame's glyphs.
    void beginFrame();
    /// The glyph's field at `level`, or at another level while that one is being built. Null when there is
    /// none yet, or the glyph has no outline, or there is no room for it. The fields that the frame still
    /// awaits are asked for at its end; `place` names the glyph to `orderAwaited`.
    const sdfkit::AtlasSlot* slotFor(const FontFace& face, std::uint32_t glyph, int level,
                                     std::uint32_t place = 0);
    /// Has the frame ask for the fields that it awaits nearest first, by how far beyond the picture their
    /// glyphs lie, `outside(place)` px for the glyph that `slotFor` was given `place`; else they are asked
    /// for in the order that the frame came to them. The cache makes an asker's fields in the order asked.
    void orderAwaited(const std::function<float(std::uint32_t place)>& outside);
    /// When some field of the frame found no room, makes what room it can: it lets go of the fields that the
    /// frame has not drawn from; else, where the free slots would hold the new fields, packs a band of rows
    /// anew; else opens pages; else, at the last page, packs all anew where that holds them, and so too once
    /// for the glyphs left out in frames before. The glyphs that found no room then have to go in again, and
    /// all of them where slots moved; true when that is so. Each way is taken once a frame.
    bool madeRoom();
    /// Whether the room that `madeRoom` made moved slots handed out before, so that all the frame's glyphs
    /// have to go in again, and not only those that found none.
    bool slotsMoved() const { return moved; }
    /// What a slot of a field of that extent would draw, with no place in the atlas.
    static sdfkit::AtlasSlot frameOf(const GlyphExtent& extent);
    /// Has the common characters built in the background, unless that was asked for lately.
    void prefetch(const FontFace& face, int level);
    /// Tells how many glyphs were left out once that stands still, and has the next frame give back the room
    /// that many frames have done without. The fields that the frame before waited for and this one no longer
    /// asks for wait behind those that it does.
    void endFrame();

    sdfkit::Atlas atlas;

private:
    const sdfkit::AtlasSlot* otherLevel(const FontFace& face, std::uint32_t glyph);
    GlyphCache& cache();
    GlyphCache::Asker asker();
    /// Keeps the fields in hand that found no room in this frame while pages could still open.
    void keepInHand();
    /// Notes the fields that found no room at the last page: they are not asked for again until room is made.
    void rememberNoRoom();
    void forgetNoRoom();
    /// Asks the cache for the fields that the frame awaits and has not asked for before, in the order of
    /// `asks`.
    void askForAwaited();
    /// Notes the fields left out, and tells how many once they stay the same.
    void tellLeftOut();
    void tell(const std::vector<std::uint64_t>& leftOutNow);
    void givePagesBack();
    void setAsideWhatIsNoLongerAwaited();
    /// Makes room for the fields that found none in a way that this frame has not taken yet.
    bool roomForWanted();
    /// Packs anew for the glyphs left out in frames before, once, where that would hold them.
    bool roomForLeftOut();
    /// The fields, and as many more of their mean size as the frame still awaits.
    std::vector<sdfkit::Atlas::FieldSize> withAwaited(std::vector<sdfkit::Atlas::FieldSize> fields);

    GlyphCache* ownCache;
    GlyphCache::Asker joined = 0;
    /// Whether a field found no room in this frame, whether one that found none before was passed over,
    /// and which ways of making room this frame has taken.
    bool wantedRoom = false;
    bool skipped = false;
    bool openedPages = false;
    bool packedBand = false;
    bool packedAnew = false;
    bool moved = false;
    /// The keys of the fields that found no room in this frame, and the sizes of those that found none in
    /// a frame that could not make room: they are not asked for again until room is made. The sizes of the
    /// fields of this frame that found no room, and the keys of those left out for which packing anew was
    /// tried.
    std::vector<std::uint64_t> leftOut;
    std::unordered_map<std::uint64_t, sdfkit::Atlas::FieldSize> noRoom;
    std::unordered_map<std::uint64_t, sdfkit::Atlas::FieldSize> sizeOfWanted;
    std::vector<std::uint64_t> triedForLeftOut;
    int roomyFrames = 0;
    /// Frames to go in which what a frame did not draw makes way at its end.
    int tightFrames = 0;
    /// Whether the next frame starts by giving back the room that the frames before did without.
    bool giveBack = false;
    /// The fields left out in the frame before, for how many frames in a row they have stayed so with none
    /// awaited, for how many frames in a row some have been left out, and those told last. Every text is
    /// told, however many came before: each line waits for its text to stand still, so none comes frame
    /// by frame.
    std::vector<std::uint64_t> leftOutBefore;
    int leftOutStill = 0;
    int leftOutFrames = 0;
    std::vector<std::uint64_t> leftOutTold;
    bool toldWhileLeftOut = false;
    /// Fields that found no room in a frame whose pages could still open, and those that came in between a
    /// frame's look and its ask: the next frame places them without asking the cache again, which may have
    /// let them go meanwhile.
    std::unordered_map<std::uint64_t, GlyphCache::Bitmap> inHand;
    /// A field that the frame awaits and that has not been asked for, for the glyph at `place`, and how far
    /// beyond the picture that lies; in the order that the frame came to them, until `orderAwaited`.
    struct Ask {
        float outside = 0;
        std::uint64_t key = 0;
        const FontFace* face = nullptr;
        std::uint32_t glyph = 0;
        int level = 0;
        std::uint32_t place = 0;
    };
    std::vector<Ask> asks;
    /// The keys of the fields that this frame and the one before asked for and did not get yet.
    std::vector<std::uint64_t> awaited;
    std::vector<std::uint64_t> awaitedBefore;
    /// Faces and levels, oldest first.
    std::deque<std::uint64_t> prefetched;
};

} // namespace text
