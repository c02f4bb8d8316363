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
};

/// The rectangle in em that a slot of `field` draws, with no place in the atlas.
AtlasSlot slotFrame(const FieldBitmapView& field);

/// The fields of the glyphs on screen, packed on shelves in one square texture that doubles when it is full.
/// Slots keep their address until `clear`, `init` or `release`. Every call leaves the GL state as it was.
class Atlas {
public:
    /// The field pass adds a slot's corner and a place within it to 1/1024 texel, which a float holds exactly
    /// only up to this side; a power of two, so that dividing by it is exact too.
    static constexpr int kMaxSize = 4096;

    /// Makes no GL call, since the context may be gone: `release` comes first.
    ~Atlas();

    /// Starts over with a new texture of `size` texels a side.
    bool init(int size);
    void release();
    /// Forgets the slots but keeps the texels, so that instances made before still draw.
    void clear();

    const AtlasSlot* find(std::uint64_t key) const;
    /// Copies a field in, unless its key is present. Null when it has no pixels or there is no room.
    const AtlasSlot* add(std::uint64_t key, const FieldBitmapView& field);

    std::uint32_t texture() const { return texels.get(); }
    int size() const { return side; }

private:
    /// A row of fields; `height` and `used` include a gutter of one texel.
    struct Shelf {
        int y = 0, height = 0, used = 0;
    };
    struct Place {
        int x = 0, y = 0;
    };

    std::optional<Place> allocate(int width, int height);
    bool grow();
    bool resize(int newSide);

    ffglkit::GlTexture texels;
    int side = 0;
    std::vector<Shelf> shelves;
    int nextShelfY = 0;
    std::unordered_map<std::uint64_t, AtlasSlot> slots;
};

} // namespace sdfkit
