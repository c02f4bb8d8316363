#pragma once

#include "kit/GlName.h"

#include <cstdint>
#include <optional>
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
/// array. The side doubles while there is one page; at the largest side a caller may open more pages. Slots
/// keep their address until `clear`, `init` or `release`. Every call leaves the GL state as it was.
class Atlas {
public:
    /// The field pass adds a slot's corner and a place within it to 1/1024 texel, which a float holds exactly
    /// only up to this side; a power of two, so that dividing by it is exact too.
    static constexpr int kMaxSize = 4096;
    /// A page of the largest side takes 128 MiB of GPU memory, and opening one copies all pages into a new
    /// texture. Eight, 1 GiB, hold some 6,000 of the largest fields of Chinese characters: 1920 x 1080 filled
    /// edge to edge with distinct characters of 20 px.
    static constexpr int kMaxPages = 8;

    /// A side that is a power of two of at most `kMaxSize`; a small one lets tests fill the pages.
    explicit Atlas(int largestSide = kMaxSize) : largest(largestSide) {}
    /// Makes no GL call, since the context may be gone: `release` comes first.
    ~Atlas();

    /// Starts over with a new texture of one page of `size` texels a side.
    bool init(int size);
    void release();
    /// Forgets the slots but keeps the texels, so that instances made before still draw. The pages stay too,
    /// and fill again from the first: giving one back would take a new texture, while the frame that cleared
    /// the atlas still draws from this one.
    void clear();

    /// Gives back the pages from `count` on, with the slots that lie on them, and keeps the others as they
    /// are. It takes a new texture that holds the pages kept: instances made before of those still draw.
    bool keepPages(int count);

    const AtlasSlot* find(std::uint64_t key) const;
    bool empty() const { return slots.empty(); }
    /// Copies a field in, unless its key is present, growing the side when it is full. At the largest side,
    /// with `mayOpenPage`, it then opens another page, up to `kMaxPages`. Null when the field has no pixels
    /// or there is no room.
    const AtlasSlot* add(std::uint64_t key, const FieldBitmapView& field, bool mayOpenPage = false);

    /// A GL_TEXTURE_2D_ARRAY, one layer a page.
    std::uint32_t texture() const { return texels.get(); }
    int size() const { return side; }
    int pages() const { return static_cast<int>(nextShelfY.size()); }

private:
    /// A row of fields; `height` and `used` include a gutter of one texel.
    struct Shelf {
        int page = 0, y = 0, height = 0, used = 0;
    };
    struct Place {
        int page = 0, x = 0, y = 0;
    };

    std::optional<Place> allocate(int width, int height);
    bool grow();
    /// A new texture of `newSide` with `newPages` layers, holding the texels of the old one.
    bool resize(int newSide, int newPages);

    ffglkit::GlTexture texels;
    int largest;
    int side = 0;
    std::vector<Shelf> shelves;
    /// For each page, the first row not yet given to a shelf.
    std::vector<int> nextShelfY;
    std::unordered_map<std::uint64_t, AtlasSlot> slots;
};

} // namespace sdfkit
