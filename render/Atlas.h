#pragma once

#include "kit/GlName.h"
#include "render/Shelves.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace sdfkit {

/// A glyph's distance field, borrowed for one call.
struct FieldBitmapView {
    int width = 0, height = 0;
    const std::uint16_t* pixels = nullptr;          ///< RGBA half floats, bottom row first.
    float left = 0, bottom = 0, right = 0, top = 0; ///< Em, the field's margin included.
    float emPx = 1;                                 ///< Texels per em.
    int level = 0;
};

/// Where a field lies in the atlas. Both rectangles are inset by half a texel, so that no sample leaves the
/// field.
struct AtlasSlot {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;           ///< Texels.
    float left = 0, bottom = 0, right = 0, top = 0; ///< Em.
    int level = 0;
    int page = 0; ///< The layer of the texture array.
};

/// The rectangle in em that a slot of `field` draws, with no place in the atlas.
AtlasSlot slotFrame(const FieldBitmapView& field);

/// The fields of the glyphs on screen, packed on shelves in pages of one square side: the layers of a texture
/// array. The side doubles while there is one page; at the largest side a caller may open more pages. The
/// atlas knows which slots each frame draws from, so that it can let go of the others, moving the texels of
/// those it keeps: a field once in the atlas never has to be made again while frames draw from it. Slots keep
/// their address until they are let go of, or `clear`, `init` or `release`. Every call leaves the GL state as
/// it was.
class Atlas {
public:
    /// The field pass adds a slot's corner and a place within it to 1/1024 texel, which a float holds exactly
    /// only up to this side; a power of two, so that dividing by it is exact too.
    static constexpr int kMaxSize = 4096;
    /// A page of the largest side takes 128 MiB of GPU memory, and opening one copies all pages into a new
    /// texture. Eight, 1 GiB, hold 28 × 28 × 8 = 6,272 of the largest fields of Chinese characters, and some
    /// 20,000 of those that small characters without effects take.
    static constexpr int kMaxPages = 8;

    /// A side that is a power of two of at most `kMaxSize`; a small one lets tests fill the pages.
    explicit Atlas(int largestSide = kMaxSize) : largest(largestSide), layout(0, 0, largestSide) {}
    /// Makes no GL call, since the context may be gone: `release` comes first.
    ~Atlas();
    /// Its slots know their neighbours by address.
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    /// Starts over with a new texture of one page of `size` texels a side, the least side it ever shrinks to.
    bool init(int size);
    void release();
    /// Forgets the slots but keeps the texels, so that instances made before still draw. The pages stay too,
    /// and fill again from the first.
    void clear();

    /// From now on, the slots that `use` and `add` hand out are those that this frame draws from.
    void beginFrame();
    /// The slot stored under the key, or null.
    const AtlasSlot* find(std::uint64_t key) const;
    /// The same, noted as drawn from in this frame.
    const AtlasSlot* use(std::uint64_t key);
    /// Copies a field in, unless its key is present, growing the side when it is full; pages open only
    /// through `openPagesFor`. Null when the field has no pixels or there is no room. The slot is drawn from
    /// in this frame.
    const AtlasSlot* add(std::uint64_t key, const FieldBitmapView& field);

    /// Lets go of every slot that this frame has not drawn from, where it lies: the others keep their place,
    /// so that instances made from them still draw, and new fields may take the gaps. False when there was
    /// none.
    bool letGoOfTheRest();
    /// Texels of a field, without its gutters.
    struct FieldSize {
        int width = 0, height = 0;
    };
    /// Makes room for fields of the sizes `roomFor` by packing anew a band of a few rows of one page, which
    /// copies only the texels of the fields in it. False, with nothing changed, when no band of at most a
    /// quarter of a page would hold them.
    bool repackBand(std::span<const FieldSize> roomFor);
    /// At the largest side, opens at once as many pages as fields of the sizes `roomFor` need, up to
    /// `kMaxPages`, since each opening copies every page. False when none could open.
    bool openPagesFor(std::span<const FieldSize> roomFor);
    /// Lets go of every slot that this frame has not drawn from, and packs the others anew, copying their
    /// texels: into the least texture that holds them when `shrink` is set, else into one of the same size,
    /// and then only if fields of the sizes `roomFor` fit too, whose room is planned among them and left
    /// free for them to come in. Their slots keep their address and
    /// change their place, so instances made before from them no longer draw. False, with nothing changed,
    /// when that cannot be done.
    bool keepOnlyThisFrame(bool shrink, std::span<const FieldSize> roomFor = {});
    /// Whether the slots drawn from in this frame would fit an atlas of less memory, with room to spare.
    bool roomierThanNeeded() const;

    /// Texels: of all the pages, and of the fields that it holds, with their gutters; of those that this
    /// frame has drawn from, and of those that it or the frame before drew from; and of the gaps that fields
    /// let go of left between others.
    struct Room {
        std::int64_t pages = 0, held = 0, drawnNow = 0, drawnLately = 0, gaps = 0;
    };
    Room room() const;

    bool empty() const { return slots.empty(); }

    /// A GL_TEXTURE_2D_ARRAY, one layer a page.
    std::uint32_t texture() const { return texels.get(); }
    int size() const { return layout.side(); }
    int pages() const { return layout.pages(); }

private:
    using Place = Shelves::Place;
    struct Held {
        AtlasSlot slot;
        int width = 0, height = 0;
        std::uint64_t key = 0;
        /// The last frame that drew from it, and its neighbours in the order of the frames that drew from
        /// them last.
        std::uint64_t frame = 0;
        Held* older = nullptr;
        Held* newer = nullptr;

        Place place() const;
        void moveTo(const Place& to);
        std::int64_t area() const { return static_cast<std::int64_t>(width + 1) * (height + 1); }
    };
    /// A rectangle of texels to copy from the old texture into a new one.
    struct Move {
        Place from, to;
        int width = 0, height = 0;
    };

    void note(Held& held);
    void link(Held& held);
    void unlink(Held& held);
    /// Forgets the slots that this frame has not drawn from, giving their room back to the shelves where
    /// `release` is set; how many.
    std::size_t forgetNotDrawn(bool release);
    bool grow();
    /// A new texture of `newSide` with `newPages` layers, holding the texels of the old one as `moves` say.
    bool rebuild(int newSide, int newPages, std::span<const Move> moves);
    /// The same, each page where it was.
    bool resize(int newSide, int newPages);
    /// A rectangle of one page.
    struct Strip {
        int page = 0, x = 0, y = 0, width = 0, height = 0;
    };
    /// Copies fields to other places within a strip of their page, through a texture of its own, as blits
    /// within one image must not overlap. The strip takes what the texture then holds, gutters cleared.
    bool moveThroughStrip(std::span<const Move> moves, const Strip& strip);
    static std::vector<FieldSize> tallestFirst(std::span<const FieldSize> fields);
    /// The fields of each row named, from left to right.
    void fieldsByRow(std::map<std::pair<int, int>, std::vector<Held*>>& rows);
    /// Packs `kept` on `trial`, as moves to its places lifted by `y`; true when they fit, and fields of the
    /// sizes `after` too after them.
    static bool pack(Shelves& trial, std::span<Held* const> kept, std::span<const FieldSize> after, int y,
                     std::vector<Move>& moves);
    /// A field to pack anew, kept or to come in, and what orders it among the others.
    struct Packed {
        int fieldsOfItsSizes = 0, rowHeight = 0, pitch = 0, height = 0, width = 0;
        std::uint64_t key = 0;
        /// None for one that is to come in.
        Held* held = nullptr;
    };
    /// Packs `fields` on `trial` in their order, as moves of those kept, and leaves the room of the others
    /// free; true when all fit.
    static bool planAnew(Shelves& trial, std::span<const Packed> fields, std::vector<Move>& moves,
                         std::vector<Held*>& kept);
    /// Each field to where its move goes.
    static void moveAll(std::span<Held* const> fields, std::span<const Move> moves);

    ffglkit::GlTexture texels;
    int largest;
    int least = 0;
    Shelves layout;
    std::unordered_map<std::uint64_t, Held> slots;
    /// The slots from the one drawn from longest ago to the one drawn from last.
    Held* oldest = nullptr;
    Held* newest = nullptr;
    std::uint64_t frame = 1;
    /// Texels of the slots held, of those that this frame has drawn from, and of those that the frame before
    /// drew from and this one has not yet.
    std::int64_t areaHeld = 0;
    std::int64_t areaNow = 0;
    std::int64_t areaBefore = 0;
};

} // namespace sdfkit
