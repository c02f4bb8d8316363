#pragma once

#include "typeset/fonts/FontEntry.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct hb_font_t;

namespace text {

/// Vertical metrics in em, y up from the baseline.
struct FontMetrics {
    float ascender = 0.8f;
    float descender = -0.2f;
    float lineGap = 0;
    float capHeight = 0.7f;
    float xHeight = 0.5f;
};

/// A loaded face, ready for shaping and for reading outlines. It never changes, so threads share it freely.
class FontFace : public std::enable_shared_from_this<FontFace> {
public:
    /// The face of `entry`: the same object for as long as anyone holds it. Null when it cannot be loaded.
    static std::shared_ptr<FontFace> get(const FontEntry& entry);

    const FontEntry& entry() const { return source; }
    /// Unique in the process, from 1. A face that is loaded again gets a new one.
    int id() const { return serial; }
    /// The whole font file.
    std::span<const std::uint8_t> bytes() const { return file; }
    /// Works in font units, with the named instance applied.
    hb_font_t* hbFont() const { return font.get(); }
    int unitsPerEm() const { return upem; }
    const FontMetrics& metrics() const { return vertical; }

    /// The glyph that the character map gives a code point; 0 when it has none.
    std::uint32_t nominalGlyph(std::uint32_t codePoint) const;
    bool hasGlyph(std::uint32_t codePoint) const { return nominalGlyph(codePoint) != 0; }
    /// A glyph's own advance in font units.
    int glyphAdvance(std::uint32_t glyph) const;

private:
    struct FontDeleter {
        void operator()(hb_font_t* owned) const;
    };

    FontFace() = default;
    bool load(const FontEntry& entry);

    FontEntry source;
    int serial = 0;
    std::vector<std::uint8_t> file;
    std::unique_ptr<hb_font_t, FontDeleter> font; // borrows `file`
    int upem = 1000;
    FontMetrics vertical;
};

} // namespace text
