/*
 * Shapes paragraphs with HarfBuzz, switching to an emoji or fallback face where a character needs
 * one. `shape` cuts the text into runs of one face, and `shapeRun` appends each run's glyphs with
 * lengths in em and flags for spaces and line breaks. The runs share one HarfBuzz buffer, and the
 * width given to digits is remembered for the face last measured, so a Shaper handles one call at
 * a time.
 */
#include "typeset/layout/Shaper.h"

#include "textinput/Utf8.h"
#include "typeset/fonts/FontFallback.h"

#include <hb-ot.h>

#include <algorithm>

namespace text {
namespace {

constexpr std::uint32_t kEmojiSelector = 0xFE0F;
constexpr std::uint32_t kKeycap = 0x20E3;

// These count as spaces when a line is trimmed or justified, but no line may break after them.
bool isNoBreakSpace(std::uint32_t codePoint) {
    return codePoint == 0x00A0 || codePoint == 0x202F;
}

/// Hyphens, dashes and the zero width space.
bool invitesBreak(std::uint32_t codePoint) {
    return codePoint == '-' || codePoint == 0x2010 || codePoint == 0x2013 || codePoint == 0x2014 ||
           codePoint == 0x200B;
}

std::vector<hb_feature_t> featuresOf(const LayoutParams& params) {
    std::vector<hb_feature_t> features;
    const auto add = [&features](const Features& more) {
        features.insert(features.end(), more.list.begin(), more.list.end());
    };
    if (!params.kerning)
        add(readFeatures("kern=0").features);
    if (params.tabularDigits)
        add(readFeatures("tnum=1").features);
    if (!params.ligatures)
        add(readFeatures("liga=0 clig=0 dlig=0").features);
    // Comes last because HarfBuzz lets the later of two settings for the same feature win: a
    // layout that names `kern` itself overrides the switch above.
    add(params.features);
    return features;
}

// Reads the tags in pages of 64. HarfBuzz sets `count` to the number it wrote, so a full page
// means there may be more and a shorter one ends the loop: 70 tags take two rounds, of 64 and 6.
bool hasTabularFeature(const FontFace& face) {
    hb_face_t* tables = hb_font_get_face(face.hbFont());
    std::array<hb_tag_t, 64> tags{};
    unsigned count = tags.size();
    for (unsigned start = 0; count == tags.size(); start += count) {
        hb_ot_layout_table_get_feature_tags(tables, HB_OT_TAG_GSUB, start, &count, tags.data());
        if (std::count(tags.begin(), tags.begin() + count, HB_TAG('t', 'n', 'u', 'm')) > 0)
            return true;
    }
    return false;
}

/// In font units; 0 when a digit is missing.
int widestDigit(const FontFace& face) {
    int widest = 0;
    for (std::uint32_t digit = '0'; digit <= '9'; ++digit) {
        const std::uint32_t glyph = face.nominalGlyph(digit);
        if (glyph == 0)
            return 0;
        widest = std::max(widest, face.glyphAdvance(glyph));
    }
    return widest;
}

// `following` is the text right after the character. A digit 1 with the emoji selector alone stays
// text, with the selector and the keycap mark it is an emoji, and the keycap mark directly after
// it is enough too.
bool asksForEmoji(std::uint32_t codePoint, std::string_view following) {
    if (isEmojiPresentation(codePoint))
        return true;
    std::size_t length = 0;
    const std::uint32_t next = decodeUtf8At(following, 0, &length);
    // An ASCII character turns into an emoji only as part of a keycap.
    if (next == kEmojiSelector)
        return codePoint > 0x7F || decodeUtf8At(following, length) == kKeycap;
    return next == kKeycap;
}

const FontFace& faceFor(std::uint32_t codePoint, std::string_view following, const FontFace& own) {
    // Spaces and control characters stay in the paragraph's face, whether or not it has glyphs for
    // them, so they never call for a fallback.
    if (codePoint < ' ' || isBreakingSpace(codePoint))
        return own;
    // Asked before the paragraph's own face, which may well have a plain glyph for the same
    // character, such as a digit.
    if (asksForEmoji(codePoint, following) && emojiFace() && emojiFace()->hasGlyph(codePoint))
        return *emojiFace();
    if (own.hasGlyph(codePoint))
        return own;
    const FontFace* fallback = fallbackFaceFor(codePoint, own).get();
    // With no fallback the own face is used after all and shows its glyph for missing characters.
    return fallback ? *fallback : own;
}

} // namespace

// Left to guess the language, HarfBuzz would take that of the host's locale and pick its local letter forms.
Shaper::Shaper(const LayoutParams& params)
    : buffer(hb_buffer_create()), language(hb_language_from_string("und", -1)), features(featuresOf(params)),
      tabularDigits(params.tabularDigits) {}

std::vector<ShapedGlyph> Shaper::shape(const MarkedParagraph& paragraph, const FontFace& face) {
    const std::string_view content = paragraph.content;
    std::vector<ShapedGlyph> glyphs;
    glyphs.reserve(content.size());

    const FontFace* runFace = nullptr;
    std::size_t runStart = 0;
    const auto closeRun = [&](std::size_t end) {
        if (runFace)
            shapeRun(paragraph, runStart, end, *runFace, runFace == &face, glyphs);
        runStart = end;
    };
    for (std::size_t at = 0, length = 0; at < content.size(); at += length) {
        const std::uint32_t codePoint = decodeUtf8At(content, at, &length);
        // Marks and joiners that continue a cluster stay in the face of their base, as a run
        // border between them would keep HarfBuzz from combining them. At the very start there is
        // no run yet, so even such a character picks a face.
        if (runFace && continuesCluster(codePoint))
            continue;
        const FontFace* chosen = &faceFor(codePoint, content.substr(at + length), face);
        if (chosen != runFace) {
            // Must come before `runFace` changes, since the closing run is shaped with the old
            // face.
            closeRun(at);
            runFace = chosen;
        }
    }
    closeRun(content.size());
    return glyphs;
}

void Shaper::shapeRun(const MarkedParagraph& paragraph, std::size_t start, std::size_t end,
                      const FontFace& face, bool isOwnFace, std::vector<ShapedGlyph>& glyphs) {
    // The buffer still holds the glyphs of the run before. Clearing also resets the language,
    // which is why it is set again for each run, and before the guess, which fills in only what is
    // unset.
    hb_buffer_clear_contents(buffer.get());
    hb_buffer_pre_allocate(buffer.get(), static_cast<unsigned>(end - start));
    // The whole paragraph goes in, as the context that decides how the run's ends join.
    hb_buffer_add_utf8(buffer.get(), paragraph.content.data(), static_cast<int>(paragraph.content.size()),
                       static_cast<unsigned>(start), static_cast<int>(end - start));
    hb_buffer_set_language(buffer.get(), language);
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(face.hbFont(), buffer.get(), features.data(), static_cast<unsigned>(features.size()));

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    const auto unitsPerEm = static_cast<float>(face.unitsPerEm());
    const int digitWidth = commonDigitAdvance(face);

    for (unsigned i = 0; i < count; ++i) {
        const std::uint32_t glyph = infos[i].codepoint;
        // HarfBuzz numbers clusters by byte offset in the whole text passed in, not in the run, so
        // the value indexes both the content and its colours. A ligature has the cluster of its
        // first character and takes the colour from there.
        const std::size_t cluster = infos[i].cluster;
        const std::uint32_t codePoint = decodeUtf8At(paragraph.content, cluster);
        auto advance = static_cast<float>(positions[i].x_advance);
        auto xOffset = static_cast<float>(positions[i].x_offset);
        // Only the plain glyph of a digit is widened; one that a feature has replaced keeps its
        // own width. With a common width of 600, a digit of 400 moves right by 100 and advances by
        // 600, and any kerning in its advance is dropped.
        if (digitWidth > 0 && codePoint >= '0' && codePoint <= '9' && glyph == face.nominalGlyph(codePoint)) {
            xOffset += static_cast<float>(digitWidth - face.glyphAdvance(glyph)) * 0.5f;
            advance = static_cast<float>(digitWidth);
        }
        const bool breakingSpace = isBreakingSpace(codePoint);
        glyphs.push_back(
            {.glyph = glyph,
             .advance = advance / unitsPerEm,
             .xOffset = xOffset / unitsPerEm,
             .yOffset = static_cast<float>(positions[i].y_offset) / unitsPerEm,
             .space = breakingSpace || isNoBreakSpace(codePoint),
             .breakAfter = breakingSpace || invitesBreak(codePoint),
             .color = cluster < paragraph.colors.size() ? paragraph.colors[cluster] : kDefaultColor,
             .face = isOwnFace ? nullptr : &face});
    }
}

/// The advance in font units that we must give all digits ourselves; 0 when we need not or cannot.
int Shaper::commonDigitAdvance(const FontFace& face) {
    // Without tabular digits nothing is measured and the advance stays 0. A face with its own
    // `tnum` also gets 0, because the requested feature does the work there.
    if (tabularDigits && digitFace != &face) {
        digitFace = &face;
        digitAdvance = hasTabularFeature(face) ? 0 : widestDigit(face);
    }
    return digitAdvance;
}

} // namespace text
