#pragma once

#include "plugin/frame/FieldLevels.h"
#include "plugin/layout/TextBlock.h"
#include "render/Atlas.h"
#include "typeset/fields/GlyphCache.h"

#include <memory>

namespace text {

class TextFonts;

/// Where the field of every kind of glyph in a text lies, at the levels that the frame picks, and whether it
/// has ink, as far as the glyph cache has found that from the outlines; the fields themselves are made only
/// for glyphs in sight. A glyph without an outline (a space, a zero-width character) has an empty field and
/// draws nothing; neither it nor a glyph whose extent is still being found may narrow the effects that the
/// fields carry, since a frame that drew every glyph would not count them either.
class GlyphInk {
public:
    struct Field {
        ExtentAsk ask;
        /// What its slot draws, once its extent is known.
        sdfkit::AtlasSlot frame;

        bool inked() const { return ask.extent && !ask.extent->empty; }
    };

    /// Follows the text, its faces and its levels, and takes up the extents found since the last call; those
    /// still missing are asked for in the background.
    void update(const std::shared_ptr<const TextBlock>& block, const TextFonts& fonts,
                const FieldLevels& levels);
    /// Lets go of the text.
    void forget();

    /// Whether every extent has been found.
    bool complete() const { return missing == 0; }
    /// The extent of the layout's glyph `index`.
    const Field& fieldOf(std::size_t index) const { return fields[block->kindOfGlyph[index]]; }
    /// Notes in `levels`, which pick as those that the ink follows, the field of each kind of glyph that
    /// draws.
    void useInked(FieldLevels& levels) const;

private:
    /// Looks up every extent still missing, and asks for those not being found.
    void lookAll();
    /// Takes up the extents found since the last look.
    void collect();
    /// The field of `kind` has been given its extent.
    void noteFound(std::size_t kind);

    std::shared_ptr<const TextBlock> block;
    std::array<int, kLineStyleCount> faceIds{};
    std::optional<FieldLevels> levelsUsed;
    /// Those levels, with the field of each kind whose extent has ink noted as it comes.
    std::optional<FieldLevels> inkedLevels;
    /// One for each of the block's kinds.
    std::vector<Field> fields;
    std::size_t missing = 0;
    /// Where the cache's news of extents found were read up to, since the last look at all.
    std::optional<GlyphCache::ExtentMark> mark;
    /// The key of each field still missing at the last look, with its place in `fields`, in order of key.
    std::vector<std::pair<std::uint64_t, std::size_t>> awaited;
    std::vector<GlyphCache::FoundExtent> news;
    std::vector<ExtentAsk*> asked;
};

} // namespace text
