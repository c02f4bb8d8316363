#pragma once

#include "plugin/frame/FieldLevels.h"
#include "plugin/layout/TextBlock.h"
#include "render/Atlas.h"

#include <memory>

namespace text {

class TextFonts;

/// The field of every kind of glyph in a text, at the levels that the frame picks, as far as the glyph cache
/// has made them. A glyph without an outline (a space, a zero-width character) has an empty field and draws
/// nothing; neither it nor a glyph whose field is still being made may narrow the effects that the fields
/// carry, since a frame that drew every glyph would not count them either.
class GlyphInk {
public:
    struct Field {
        const FontFace* face = nullptr;
        std::uint32_t glyph = 0;
        int level = 0;
        /// Null while it is being made.
        std::shared_ptr<const GlyphBitmap> bitmap;
        /// What its slot draws.
        sdfkit::AtlasSlot frame;

        bool inked() const { return bitmap && !bitmap->empty; }
    };

    /// Follows the text, its faces and its levels, and takes up the fields made since the last call; those
    /// still missing are asked for in the background.
    void update(const std::shared_ptr<const TextBlock>& block, const TextFonts& fonts,
                const FieldLevels& levels);
    /// Lets go of the text.
    void forget();

    /// Whether every field has been made.
    bool complete() const { return missing == 0; }
    /// The field of the layout's glyph `index`.
    const Field& fieldOf(std::size_t index) const { return fields[block->kindOfGlyph[index]]; }
    /// Notes in `levels` the field of each kind of glyph that draws.
    void useInked(FieldLevels& levels) const;

private:
    void collect();

    std::shared_ptr<const TextBlock> block;
    std::array<int, kLineStyleCount> faceIds{};
    std::optional<FieldLevels> levelsUsed;
    /// One for each of the block's kinds.
    std::vector<Field> fields;
    std::size_t missing = 0;
};

} // namespace text
