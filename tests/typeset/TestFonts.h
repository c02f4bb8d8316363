#pragma once

#include "tests/support/Fonts.h"
#include "typeset/layout/Layout.h"

#include <gmock/gmock.h>

// In a program that links this file the system seems to have exactly these fonts: Liberation Sans, DejaVu
// Sans, Micro Hei and a bitmap font.
namespace support {

/// A character that of the installed fonts only Micro Hei and the bitmap font have.
inline constexpr std::uint32_t kIdeograph = 0x6F22;
/// A character that no font has.
inline constexpr std::uint32_t kUnassigned = 0x0378;
/// A character that only the bitmap font has.
inline constexpr std::uint32_t kOnlyAsBitmap = 0xA000;

/// The path of the bitmap font, of the family "Dots".
std::string bitmapFont();

/// The first face of a file, kept for the rest of the process.
const text::FontFace& faceOf(const std::string& path);

/// The bytes of a file.

/// Every character of Liberation Mono is `kMonoAdvance` px wide at the size that `plainParams` sets.
inline constexpr float kMonoAdvance = 60;
/// Its size, ascent and descent then, in px. The font's tables say 1229, 1705 and 615 units of 2048.
inline constexpr float kMonoSize = kMonoAdvance * 2048 / 1229;
inline constexpr float kMonoAscent = kMonoSize * 1705 / 2048;
inline constexpr float kMonoDescent = kMonoSize * 615 / 2048;

/// Flush left, with the origin at the start of the first baseline, and baselines one size apart.
text::LayoutParams plainParams(std::string content);

/// The laid glyphs of each line as ASCII, so without spaces.
std::vector<std::string> linesOf(const text::LayoutResult& layout, const text::FontFace& face);

/// One member of every glyph or line.
template <class Record, class Member>
std::vector<Member> each(const std::vector<Record>& records, Member Record::*member) {
    std::vector<Member> values;
    for (const Record& record : records)
        values.push_back(record.*member);
    return values;
}

/// How far two positions may differ, in px.
inline constexpr float kPxTolerance = 0.01f;

/// Matches a list of positions.
inline auto areAt(std::vector<float> positions) {
    return testing::Pointwise(testing::FloatNear(kPxTolerance), std::move(positions));
}

} // namespace support
