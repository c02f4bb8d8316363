#include "plugin/frame/GlyphInk.h"

#include "plugin/TextFonts.h"
#include "plugin/frame/GlyphFields.h"
#include "plugin/frame/GlyphInstances.h"

namespace text {

void GlyphInk::update(const std::shared_ptr<const TextBlock>& text, const TextFonts& fonts,
                      const FieldLevels& levels) {
    std::array<int, kLineStyleCount> ids{};
    for (int style = 0; style < kLineStyleCount; ++style)
        ids[style] = fonts.styleFace(style).id();
    if (text != block || ids != faceIds || !levelsUsed || !levelsUsed->picksAlike(levels)) {
        block = text;
        faceIds = ids;
        levelsUsed = levels;
        fields.clear();
        fields.reserve(block->kinds.size());
        for (const LaidGlyph& kind : block->kinds) {
            const GlyphInstances::FaceGlyph own = GlyphInstances::faceGlyph(kind, fonts);
            fields.push_back({{own.face, own.glyph, levels.of(kind), {}}, {}});
        }
        missing = fields.size();
    }
    if (missing > 0)
        collect();
}

void GlyphInk::forget() {
    block.reset();
    levelsUsed.reset();
    fields.clear();
    missing = 0;
}

void GlyphInk::collect() {
    waiting.clear();
    asked.clear();
    for (Field& field : fields)
        if (!field.ask.extent) {
            waiting.push_back(&field);
            asked.push_back(&field.ask);
        }
    GlyphCache::instance().findExtents(asked);
    missing = 0;
    for (Field* const field : waiting)
        if (field->ask.extent)
            field->frame = GlyphFields::frameOf(*field->ask.extent);
        else
            ++missing;
}

void GlyphInk::useInked(FieldLevels& levels) const {
    for (std::size_t kind = 0; kind < fields.size(); ++kind)
        if (fields[kind].inked())
            levels.use(fields[kind].ask.level, block->kinds[kind].scale);
}

} // namespace text
