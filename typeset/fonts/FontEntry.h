#pragma once

#include <span>
#include <string>
#include <string_view>

namespace text {

inline constexpr int kRegularWeight = 400;

/// One face of a font file, as the catalogue knows it.
struct FontEntry {
    std::string path;
    int faceIndex = 0;
    /// 0 is the face itself, k the k-th named instance of a variable face.
    int instance = 0;
    std::string family;
    std::string style;
    std::string postScriptName;
    int weight = kRegularWeight;
    bool italic = false;

    /// The form in which fonts are shown and typed.
    std::string displayName() const { return family + " / " + style; }
    /// Upright and of the regular weight.
    bool isRegular() const { return weight == kRegularWeight && !italic; }
    /// Whether both name the same outlines, whatever they call them.
    bool isSameFace(const FontEntry& other) const {
        return faceIndex == other.faceIndex && instance == other.instance && path == other.path;
    }
    /// A text that is equal exactly for the same face.
    std::string key() const {
        return path + '#' + std::to_string(faceIndex) + '#' + std::to_string(instance);
    }

    bool operator==(const FontEntry&) const = default;
};

/// The key by which names are matched: without spaces, hyphens, underscores and TABs, ASCII letters lowered.
std::string normalizeFontName(std::string_view name);

/// The weight that a normalised style name suggests.
int weightFromStyleName(std::string_view normalizedStyle);

/// Whether a normalised style name holds a word of weight, such as semibold, or of slant.
bool saysWeightOrSlant(std::string_view normalizedStyle);

/// Whether a normalised style name says italic or oblique.
bool isItalicStyleName(std::string_view normalizedStyle);

/// Puts styles in menu order: light to heavy, upright before italic, then by name.
void sortStyles(std::span<FontEntry> styles);

/// The first regular one of `styles`, else the first. There must be one.
const FontEntry& regularStyle(std::span<const FontEntry> styles);

} // namespace text
