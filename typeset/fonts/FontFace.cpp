/*
 * Loads a face of a font file into an immutable HarfBuzz font and shares it among all who ask for
 * the same entry. FontFace::get looks for a living object in the registry and otherwise has load
 * read the file, check the index, set scale and instance, and take the metrics. After that the
 * object is only read, so its queries need no lock.
 */
#include "typeset/fonts/FontFace.h"

#include "base/ShutDown.h"
#include "textinput/Files.h"
#include "typeset/fonts/FontFile.h"
#include "typeset/fonts/HarfBuzz.h"

#include <hb-ot.h>

#include <map>
#include <mutex>

namespace text {
namespace {

struct Registry {
    /// Held through a whole load, so that two threads asking for one face get the same object.
    std::mutex mutex;
    // Weak, so the registry keeps no face alive. An expired pointer stays until the same face is
    // loaded again and replaces it.
    std::map<std::string, std::weak_ptr<FontFace>> faces;
    int nextId = 1;
};

// Dividing by the em is right only because load has set the font's scale to that em: 750 units of
// 1000 give 0.75.
FontMetrics readMetrics(hb_font_t* font, int unitsPerEm) {
    const auto inEm = [unitsPerEm](hb_position_t units) {
        return static_cast<float>(units) / static_cast<float>(unitsPerEm);
    };
    // A missing or non-positive height gives way to the estimate. With an ascender of 0.8 the
    // capitals become 0.68 and the x-height 0.476.
    const auto heightOr = [&](hb_ot_metrics_tag_t tag, float estimate) {
        hb_position_t height = 0;
        return hb_ot_metrics_get_position(font, tag, &height) && height > 0 ? inEm(height) : estimate;
    };

    FontMetrics metrics;
    if (hb_font_extents_t extents; hb_font_get_h_extents(font, &extents)) {
        metrics.ascender = inEm(extents.ascender);
        metrics.descender = inEm(extents.descender);
        metrics.lineGap = inEm(extents.line_gap);
    }
    metrics.capHeight = heightOr(HB_OT_METRICS_TAG_CAP_HEIGHT, metrics.ascender * 0.85f);
    metrics.xHeight = heightOr(HB_OT_METRICS_TAG_X_HEIGHT, metrics.capHeight * 0.7f);
    return metrics;
}

} // namespace

std::shared_ptr<FontFace> FontFace::get(const FontEntry& entry) {
    static Registry registry;
    static const base::ShutDownNotice notice;
    const std::string key = entry.key();
    const std::lock_guard lock(registry.mutex);
    if (const auto known = registry.faces.find(key); known != registry.faces.end())
        if (std::shared_ptr<FontFace> face = known->second.lock())
            return face;

    std::shared_ptr<FontFace> face(new FontFace);
    // A failed load is not recorded and uses up no number, so the next request tries again.
    if (!face->load(entry))
        return nullptr;
    face->serial = registry.nextId++;
    registry.faces[key] = face;
    return face;
}

bool FontFace::load(const FontEntry& entry) {
    source = entry;
    if (!readFileBytes(entry.path, file, kMaxFontFileBytes))
        return false;

    // The blob refers to the bytes in `file` without copying them, so `file` must not change while
    // the font lives. The local blob and face may go at the end, because the font holds its own
    // references.
    const HbBlob blob(hb_blob_create(reinterpret_cast<const char*>(file.data()),
                                     static_cast<unsigned>(file.size()), HB_MEMORY_MODE_READONLY, nullptr,
                                     nullptr));
    // For a file of one face HarfBuzz would take any index.
    const auto faceIndex = static_cast<unsigned>(entry.faceIndex);
    if (faceIndex >= hb_face_count(blob.get()))
        return false;
    const HbFace face(hb_face_create(blob.get(), faceIndex));
    if (hb_face_get_glyph_count(face.get()) == 0)
        return false;

    if (const unsigned stated = hb_face_get_upem(face.get()); stated >= 1)
        upem = static_cast<int>(stated);
    font.reset(hb_font_create(face.get()));
    hb_font_set_scale(font.get(), upem, upem);
    // Entries count instances from 1, HarfBuzz from 0: instance 3 is its number 2.
    if (entry.instance > 0)
        hb_font_set_var_named_instance(font.get(), entry.instance - 1);
    // Setters have no effect from here on, so scale and instance must be set before.
    hb_font_make_immutable(font.get());
    vertical = readMetrics(font.get(), upem);
    return true;
}

std::uint32_t FontFace::nominalGlyph(std::uint32_t codePoint) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(font.get(), codePoint, &glyph) ? glyph : 0;
}

int FontFace::glyphAdvance(std::uint32_t glyph) const {
    return hb_font_get_glyph_h_advance(font.get(), glyph);
}

void FontFace::FontDeleter::operator()(hb_font_t* owned) const {
    hb_font_destroy(owned);
}

} // namespace text
