#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace text {

/// How far a field reaches beyond the outline, and how finely it is sampled.
struct FieldLevel {
    float spread; ///< em
    int emPx;     ///< field pixels per em
    int rangePx;  ///< `spread` in field pixels
};

inline constexpr std::array<FieldLevel, 4> kLevels{{
    {0.125f, 64, 8},
    {0.25f, 64, 16},
    {0.5f, 56, 28},
    {1.0f, 48, 48},
}};
inline constexpr int kLastLevel = static_cast<int>(kLevels.size()) - 1;

/// The row of `level`, or of the nearest level that exists.
constexpr const FieldLevel& spreadLevel(int level) {
    return kLevels[std::clamp(level, 0, kLastLevel)];
}

/// The lowest level that reaches `spread` em; the last one when none does.
constexpr int spreadLevelFor(float spread) {
    for (int level = 0; level < kLastLevel; ++level)
        if (spread <= kLevels[level].spread)
            return level;
    return kLastLevel;
}

/// The distance field of one glyph at one level.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    /// RGBA half floats, bottom row first, each 0.5 + distance / (2 * rangePx), inside positive and not
    /// clamped. The median of red, green and blue keeps corners sharp; alpha is the true distance.
    std::vector<std::uint16_t> pixels;
    /// Left, bottom, right and top of the pixel box, in em from the glyph's origin.
    std::array<float, 4> bounds{};
    /// The level that was asked for, whether or not it exists.
    int level = 0;
    /// Set for a glyph that has no outline or whose field cannot be built.
    bool empty = true;
};

/// Where a glyph's field lies and whether it has ink, which its outline tells without the field's texels.
struct GlyphExtent {
    /// As the field's `bounds`.
    std::array<float, 4> bounds{};
    int level = 0;
    bool empty = true;

    bool operator==(const GlyphExtent&) const = default;
};

/// What a field that has been made tells of its extent.
inline GlyphExtent extentOf(const GlyphBitmap& field) {
    return {field.bounds, field.level, field.empty};
}

} // namespace text
