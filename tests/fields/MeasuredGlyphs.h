/*
 * Lists fonts with a range of code points each, and turns such a range into glyph indices through
 * the face loaded from the font's path.
 */
#pragma once

#include "tests/support/Fonts.h"
#include "textinput/Files.h"
#include "typeset/fonts/FontFace.h"

#include <array>
#include <stdexcept>

// The glyphs on which the accuracy and the speed of fields are measured.
namespace measured {

struct GlyphSet {
    const char* name;
    std::string_view path;
    std::uint32_t firstCodePoint;
    std::uint32_t lastCodePoint;
};

inline constexpr std::array<GlyphSet, 5> kAll{{
    {"DejaVuSans", support::kDejaVuSans, '!', '~'},
    {"LiberationSerif", support::kLiberationSerif, '!', '~'},
    {"Cantarell", support::kCantarell, '!', '~'},
    {"InterItalic", support::kInterVariableItalic, '!', '~'},
    {"NotoEmoji", text::kEmojiFontPath, 0x1F600, 0x1F62F},
}};

inline std::shared_ptr<text::FontFace> faceOf(std::string_view path, int instance = 0) {
    text::FontEntry entry;
    entry.path = path;
    entry.instance = instance;
    if (auto face = text::FontFace::get(entry))
        return face;
    // Throwing here lets callers use the face without testing it for null.
    throw std::runtime_error("Cannot load " + entry.path);
}

inline std::vector<unsigned> glyphsOf(const GlyphSet& glyphSet) {
    const auto face = faceOf(glyphSet.path);
    std::vector<unsigned> glyphs;
    // The last code point is included, so '!' to '~' gives 94 glyphs. Nothing is skipped: entry i
    // belongs to firstCodePoint + i.
    for (std::uint32_t codePoint = glyphSet.firstCodePoint; codePoint <= glyphSet.lastCodePoint; ++codePoint)
        glyphs.push_back(face->nominalGlyph(codePoint));
    return glyphs;
}

} // namespace measured
