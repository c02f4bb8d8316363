/*
 * Holds the usable fonts and finds one for a name as a user types it. The constructor drops hidden
 * and repeated entries and derives the family list from those it keeps, so each listed family has
 * at least one face. `match` first picks the family whose key is most like the typed one, then a
 * style within it, by name if possible and otherwise by weight and slant.
 */
#include "typeset/fonts/FontCatalogue.h"

#include "base/Ascii.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <unordered_set>

namespace text {
namespace {

constexpr std::string_view kDefaultFamilies[] = {"Helvetica Neue", "Helvetica",       "Arial",
                                                 "DejaVu Sans",    "Liberation Sans", "Noto Sans"};

bool isHiddenFamily(std::string_view family) {
    return family.empty() || family.front() == '.' || family == "LastResort";
}

/// How well a family's key answers a typed key. Less is better: first by kind, then by the letters between.
struct Likeness {
    // The order is the ranking. `None` comes last and is the default, so a family without any
    // likeness never replaces the initial `best` in `match`.
    enum Kind { Equal, StartsTheTyped, StartsWithTheTyped, ContainsTheTyped, None } kind = None;
    std::size_t lettersApart = 0;

    bool operator<(const Likeness& other) const {
        return kind != other.kind ? kind < other.kind : lettersApart < other.lettersApart;
    }
};

Likeness likeness(std::string_view family, std::string_view typed) {
    if (family == typed)
        return {Likeness::Equal, 0};
    // Every string starts with an empty one, so an empty key would otherwise pass for a likeness.
    if (family.empty() || typed.empty())
        return {};
    // The longest such family wins: for "arialblackitalic", "arial" is 11 letters apart and
    // "arialblack" only 6. Those letters are the tail that `match` takes as the style.
    if (typed.starts_with(family))
        return {Likeness::StartsTheTyped, typed.size() - family.size()};
    if (family.starts_with(typed))
        return {Likeness::StartsWithTheTyped, family.size() - typed.size()};
    if (family.find(typed) != std::string_view::npos)
        return {Likeness::ContainsTheTyped, family.size() - typed.size()};
    return {};
}

// `styles` must not be empty, as the result of the search is dereferenced unchecked.
const FontEntry& nearestStyle(const std::vector<FontEntry>& styles, int weight, bool italic) {
    // Slant outweighs weight while weights differ by less than this. For italic 400, an upright
    // 400 scores 1000 and an italic 900 only 500.
    constexpr int kWrongSlantPenalty = 1000;
    const auto distance = [&](const FontEntry& style) {
        return std::abs(std::int64_t{style.weight} - weight) +
               (style.italic != italic ? kWrongSlantPenalty : 0);
    };
    return *std::min_element(styles.begin(), styles.end(), [&](const FontEntry& a, const FontEntry& b) {
        return distance(a) < distance(b);
    });
}

const FontEntry& chooseStyle(const std::vector<FontEntry>& styles, const std::string& key) {
    // Exact names are tried before partial ones, or "bold" could stop at a "semibold" listed
    // earlier. An empty key is contained in every name and would pick the first style, so it goes
    // straight to the nearest weight.
    if (!key.empty()) {
        for (const FontEntry& style : styles)
            if (normalizeFontName(style.style) == key)
                return style;
        for (const FontEntry& style : styles)
            if (normalizeFontName(style.style).find(key) != std::string::npos)
                return style;
    }
    return nearestStyle(styles, weightFromStyleName(key), isItalicStyleName(key));
}

std::string typedKey(std::string_view part) {
    return normalizeFontName(base::trimmed(part, base::kWhiteSpace));
}

} // namespace

FontCatalogue::FontCatalogue(std::vector<FontEntry> entries) {
    std::unordered_set<std::string> taken;
    std::map<std::string, std::string> spellings;
    for (FontEntry& entry : entries) {
        if (isHiddenFamily(entry.family) ||
            !taken.insert(normalizeFontName(entry.family) + '|' + normalizeFontName(entry.style)).second)
            continue;
        // The map leaves the families sorted without regard to case, each in the spelling met
        // first. The name is copied here because the next line moves the entry away.
        spellings.try_emplace(base::lowered(entry.family), entry.family);
        faces.push_back(std::move(entry));
    }
    for (auto& [key, spelling] : spellings)
        familyList.push_back(std::move(spelling));
}

std::vector<FontEntry> FontCatalogue::stylesOf(std::string_view family) const {
    std::vector<FontEntry> styles;
    for (const FontEntry& face : faces)
        if (face.family == family)
            styles.push_back(face);
    sortStyles(styles);
    return styles;
}

std::optional<FontEntry> FontCatalogue::defaultFont() const {
    for (const std::string_view family : kDefaultFamilies)
        if (const std::vector<FontEntry> styles = stylesOf(family); !styles.empty())
            return regularStyle(styles);
    if (faces.empty())
        return std::nullopt;
    return faces.front();
}

std::optional<FontEntry> FontCatalogue::match(std::string_view name) const {
    if (base::trimmed(name, base::kWhiteSpace).empty())
        return std::nullopt;
    const std::size_t slash = name.find('/');
    const std::string familyKey = typedKey(name.substr(0, slash));
    std::string styleKey = slash == std::string_view::npos ? "" : typedKey(name.substr(slash + 1));

    const std::string* found = nullptr;
    Likeness best;
    for (const std::string& family : familyList) {
        // Being strict, the comparison leaves a tie with the family listed first.
        if (const Likeness next = likeness(normalizeFontName(family), familyKey); next < best) {
            best = next;
            found = &family;
        }
    }
    if (!found)
        return std::nullopt;
    // What follows the family in "Helvetica Neue Bold" is the style.
    if (best.kind == Likeness::StartsTheTyped)
        styleKey = familyKey.substr(familyKey.size() - best.lettersApart) + styleKey;
    // The chosen style is a reference into the temporary list, which lives until the result has
    // been copied from it.
    return chooseStyle(stylesOf(*found), styleKey);
}

} // namespace text
