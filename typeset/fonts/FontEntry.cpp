/*
 * Reads weight and slant out of style names, and orders and picks faces by them. The name tests
 * expect keys made by normalizeFontName, because the words they look for are lower-case and
 * unseparated.
 */
#include "typeset/fonts/FontEntry.h"

#include "base/Ascii.h"

#include <algorithm>
#include <tuple>

namespace text {
namespace {

struct NamedWeight {
    std::string_view name;
    int weight;
};

// The first name found in a style decides, so "extrabold" must stand before "bold", and "ultra" last.
constexpr NamedWeight kNamedWeights[] = {
    {"hairline", 100}, {"thin", 100},     {"extralight", 200}, {"ultralight", 200}, {"light", 300},
    {"book", 400},     {"regular", 400},  {"normal", 400},     {"roman", 400},      {"medium", 500},
    {"semibold", 600}, {"demibold", 600}, {"demi", 600},       {"extrabold", 800},  {"ultrabold", 800},
    {"bold", 700},     {"heavy", 900},    {"black", 900},      {"ultra", 900},
};

// False sorts before true, so 400 upright precedes 400 italic, and both precede 700.
bool styleLess(const FontEntry& a, const FontEntry& b) {
    return std::tie(a.weight, a.italic, a.style) < std::tie(b.weight, b.italic, b.style);
}

} // namespace

// "Semi-Bold Italic" becomes "semibolditalic". Bytes outside ASCII letters and the four separators
// stay as they are.
std::string normalizeFontName(std::string_view name) {
    std::string key;
    for (const char c : name)
        if (c != ' ' && c != '-' && c != '_' && c != '\t')
            key += base::toLower(c);
    return key;
}

// "semibolditalic" meets "semibold" before "bold" and gives 600; "condensed" meets no row and
// gives 400.
int weightFromStyleName(std::string_view normalizedStyle) {
    for (const NamedWeight& row : kNamedWeights)
        if (normalizedStyle.find(row.name) != std::string_view::npos)
            return row.weight;
    return kRegularWeight;
}

// Tells a stated regular from a silent name: "regular" is true and "condensed" false, though both
// weigh 400.
bool saysWeightOrSlant(std::string_view normalizedStyle) {
    return isItalicStyleName(normalizedStyle) ||
           std::any_of(std::begin(kNamedWeights), std::end(kNamedWeights), [&](const NamedWeight& row) {
               return normalizedStyle.find(row.name) != std::string_view::npos;
           });
}

bool isItalicStyleName(std::string_view normalizedStyle) {
    return normalizedStyle.find("italic") != std::string_view::npos ||
           normalizedStyle.find("oblique") != std::string_view::npos;
}

void sortStyles(std::span<FontEntry> styles) {
    // Stable, so faces that compare equal keep the order in which they were found.
    std::stable_sort(styles.begin(), styles.end(), styleLess);
}

// The result refers into `styles` and lives no longer than the caller's storage.
const FontEntry& regularStyle(std::span<const FontEntry> styles) {
    for (const FontEntry& style : styles)
        if (style.isRegular())
            return style;
    return styles.front();
}

} // namespace text
