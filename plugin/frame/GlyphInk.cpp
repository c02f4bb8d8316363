/*
 * Finds, for each kind of glyph in a text, the extent of its field and the frame that its slot
 * would draw, little by little as the cache comes to know them. `update` builds one field per kind
 * whenever the text, its style faces or the levels picked change, and collects as long as extents
 * are missing. The first collecting looks every field up and takes a mark; later ones read just
 * the news since that mark, and look all up again when the cache cannot tell it. Each extent that
 * arrives also adds to `inkedLevels`, which `useInked` passes on.
 */
#include "plugin/frame/GlyphInk.h"

#include "plugin/TextFonts.h"
#include "plugin/frame/GlyphFields.h"
#include "plugin/frame/GlyphInstances.h"

#include <algorithm>

namespace text {

void GlyphInk::update(const std::shared_ptr<const TextBlock>& text, const TextFonts& fonts,
                      const FieldLevels& levels) {
    std::array<int, kLineStyleCount> ids{};
    for (int style = 0; style < kLineStyleCount; ++style)
        ids[style] = fonts.styleFace(style).id();
    // Texts are compared by pointer, not by content. `text` must not be null, since its kinds are
    // read here.
    if (text != block || ids != faceIds || !levelsUsed || !levelsUsed->picksAlike(levels)) {
        block = text;
        faceIds = ids;
        levelsUsed = levels;
        inkedLevels = levels;
        fields.clear();
        fields.reserve(block->kinds.size());
        for (const LaidGlyph& kind : block->kinds) {
            const GlyphInstances::FaceGlyph own = GlyphInstances::faceGlyph(kind, fonts);
            fields.push_back({{own.face, own.glyph, levels.of(kind), {}}, {}});
        }
        missing = fields.size();
        // The keys still in `awaited` belong to the old fields; with no mark, `collect` looks all
        // up and rebuilds them before it matches any news.
        mark.reset();
    }
    if (missing > 0)
        collect();
}

void GlyphInk::forget() {
    block.reset();
    levelsUsed.reset();
    inkedLevels.reset();
    fields.clear();
    missing = 0;
    mark.reset();
}

void GlyphInk::lookAll() {
    awaited.clear();
    asked.clear();
    for (std::size_t kind = 0; kind < fields.size(); ++kind)
        if (const ExtentAsk& ask = fields[kind].ask; !ask.extent)
            awaited.emplace_back(ask.face ? glyphKey(ask.face->id(), ask.level, ask.glyph) : 0, kind);
    for (const auto& [key, kind] : awaited)
        asked.push_back(&fields[kind].ask);
    mark = GlyphCache::instance().findExtents(asked);
    // What is still missing is awaited from the news.
    missing = 0;
    std::erase_if(awaited, [&](const std::pair<std::uint64_t, std::size_t>& waiting) {
        const ExtentAsk& ask = fields[waiting.second].ask;
        if (ask.extent) {
            noteFound(waiting.second);
            return true;
        }
        ++missing;
        return !ask.face;
    });
    std::sort(awaited.begin(), awaited.end());
}

void GlyphInk::collect() {
    news.clear();
    if (!mark || !GlyphCache::instance().extentsFoundSince(*mark, news)) {
        lookAll();
        return;
    }
    for (const GlyphCache::FoundExtent& told : news) {
        const auto first =
            std::lower_bound(awaited.begin(), awaited.end(), std::pair{told.key, std::size_t{0}});
        for (auto at = first; at != awaited.end() && at->first == told.key; ++at) {
            ExtentAsk& ask = fields[at->second].ask;
            // Entries stay in `awaited` once found, so without this test an extent told twice
            // would lower `missing` twice.
            if (ask.extent)
                continue;
            ask.extent = told.extent;
            noteFound(at->second);
            --missing;
        }
    }
}

void GlyphInk::noteFound(std::size_t kind) {
    Field& field = fields[kind];
    field.frame = GlyphFields::frameOf(*field.ask.extent);
    if (field.inked())
        inkedLevels->use(field.ask.level, block->kinds[kind].scale);
}

void GlyphInk::useInked(FieldLevels& levels) const {
    if (inkedLevels)
        levels.use(*inkedLevels);
}

} // namespace text
