#include "plugin/frame/GlyphFields.h"

#include "typeset/fields/GlyphCache.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace text {
namespace {

/// A job has to keep its face alive.
std::shared_ptr<FontFace> shared(const FontFace& face) {
    return std::const_pointer_cast<FontFace>(face.shared_from_this());
}

sdfkit::FieldBitmapView viewOf(const GlyphBitmap& bitmap) {
    const auto [left, bottom, right, top] = bitmap.bounds;
    const auto emPx = static_cast<float>(spreadLevel(bitmap.level).emPx);
    return {bitmap.width, bitmap.height, bitmap.pixels.data(), left, bottom, right, top, emPx, bitmap.level};
}

/// Sorted, without repeats.
void tidy(std::vector<std::uint64_t>& keys) {
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}

} // namespace

const sdfkit::AtlasSlot* GlyphFields::slotFor(const FontFace& face, std::uint32_t glyph, int level) {
    const sdfkit::AtlasSlot* slot = findOrAdd(face, glyph, level);
    if (slot)
        pagesUsed = std::max(pagesUsed, slot->page + 1);
    return slot;
}

const sdfkit::AtlasSlot* GlyphFields::findOrAdd(const FontFace& face, std::uint32_t glyph, int level) {
    const std::uint64_t key = glyphKey(face.id(), level, glyph);
    if (const sdfkit::AtlasSlot* slot = atlas.find(key))
        return slot;
    emptied = false;
    if (const auto bitmap = GlyphCache::instance().get(shared(face), glyph, level, true)) {
        if (bitmap->empty)
            return nullptr;
        // Another page only for what this frame needs: fields of earlier frames make way first.
        if (const sdfkit::AtlasSlot* slot = atlas.add(key, viewOf(*bitmap), onlyThisFrame))
            return slot;
        if (!onlyThisFrame) {
            atlas.clear();
            onlyThisFrame = emptied = true;
            return nullptr;
        }
        atlasFull = true;
    } else {
        awaited.push_back(key);
    }
    for (int other = kLastLevel; other >= 0; --other)
        if (const sdfkit::AtlasSlot* slot = atlas.find(glyphKey(face.id(), other, glyph)))
            return slot;
    return nullptr;
}

sdfkit::AtlasSlot GlyphFields::frameOf(const GlyphExtent& extent) {
    const auto [left, bottom, right, top] = extent.bounds;
    const auto emPx = static_cast<float>(spreadLevel(extent.level).emPx);
    return sdfkit::slotFrame(
        {.left = left, .bottom = bottom, .right = right, .top = top, .emPx = emPx, .level = extent.level});
}

void GlyphFields::prefetch(const FontFace& face, int level) {
    constexpr std::size_t kRemembered = 16;
    const std::uint64_t key = glyphKey(face.id(), level, 0);
    if (std::find(prefetched.begin(), prefetched.end(), key) != prefetched.end())
        return;
    prefetched.push_back(key);
    if (prefetched.size() > kRemembered)
        prefetched.pop_front();

    const std::shared_ptr<FontFace> owner = shared(face);
    for (std::uint32_t codePoint = 0x21; codePoint <= 0xFF; ++codePoint) {
        const bool printable = codePoint < 0x7F || codePoint > 0xA0;
        if (const std::uint32_t glyph = printable ? face.nominalGlyph(codePoint) : 0)
            GlyphCache::instance().get(owner, glyph, level, false);
    }
}

void GlyphFields::endFrame() {
    emptied = false;
    if (std::exchange(atlasFull, false))
        atlas.clear();
    givePagesBack();
    onlyThisFrame = atlas.empty();

    // A cut to another text must not wait until the fields of the one before are made.
    tidy(awaited);
    std::vector<std::uint64_t> dropped;
    std::set_difference(awaitedBefore.begin(), awaitedBefore.end(), awaited.begin(), awaited.end(),
                        std::back_inserter(dropped));
    if (!dropped.empty())
        GlyphCache::instance().setAside(dropped);
    std::swap(awaitedBefore, awaited);
    awaited.clear();
}

void GlyphFields::givePagesBack() {
    // Pages go back once a while of frames has done without them, so that a text that comes back soon finds
    // them still there.
    constexpr int kFramesWithoutThem = 120;
    const int used = std::exchange(pagesUsed, 0);
    if (atlas.pages() == 1)
        return;
    pagesNeeded = std::max(pagesNeeded, used);
    if (pagesNeeded >= atlas.pages()) {
        pagesNeeded = 0;
        framesWithSparePages = 0;
    } else if (++framesWithSparePages >= kFramesWithoutThem) {
        atlas.keepPages(std::max(pagesNeeded, 1));
        pagesNeeded = 0;
        framesWithSparePages = 0;
    }
}

} // namespace text
